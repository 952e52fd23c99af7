/*
 * Supplies the text colours of the decorated rows and draws a title over its marker band. For
 * medium and small rows a skin's special style goes before the static colour table, which has a
 * fallback for other skins; the today rows choose from a short list and consult neither. A title
 * is laid out twice, once in clear to size the band and once visibly, so both layers take the same
 * text and leading inset.
 */
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"

#include "Platform/UI/View.h"

#include <map>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

struct TableEntry {
    const char* hex;
    double alpha;
};

// Per skin: medium primary, medium muted, small primary, small muted.
struct DecoratedColors {
    // The table below fills these by position, so reordering them would silently exchange colours
    // between rows.
    TableEntry mediumPrimary, mediumMuted, smallPrimary, smallMuted;
};

// Returns a reference to static data, which stays valid after the call. An absent skin and one
// without an entry both give the fallback.
const DecoratedColors& decoratedColors(const std::optional<std::string>& skin) {
    static const DecoratedColors fallback{{"#031B38", 1}, {"#031B38", 0.38}, {"#031B38", 1}, {"#031B38", 0.38}};
    static const std::map<std::string, DecoratedColors> table = {
        {"caisehuaxian", {{"#121212", 1}, {"#121212", 0.38}, {"#121212", 1}, {"#121212", 0.38}}},
        {"yekongxingqiu", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 1}, {"#FFFFFF", 0.38}}},
        {"jianyuebiji", {{"#121212", 1}, {"#121212", 0.38}, {"#121212", 1}, {"#121212", 0.38}}},
        {"merrychrismas", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 1}, {"#FFFFFF", 1}}},
        {"Galaxy", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 1}, {"#FFFFFF", 0.38}}},
        {"Blossom", {{"#031B38", 0.87}, {"#031B38", 0.38}, {"#031b38", 0.87}, {"#031b38", 0.38}}},
        {"FloralWhisper", {{"#031B38", 0.87}, {"#031B38", 0.38}, {"#031b38", 0.87}, {"#031b38", 0.38}}},
        {"NeonBorder", {{"#FFFFFF", 0.87}, {"#FFFFFF", 0.38}, {"#FFFFFF", 0.87}, {"#FFFFFF", 0.38}}},
        {"StickyNotes", {{"#131140", 0.87}, {"#131140", 0.38}, {"#131140", 0.87}, {"#131140", 0.38}}},
        {"HalloweenBat", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 1}, {"#FFFFFF", 0.38}}},
        {"HalloweenCastle", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 1}, {"#FFFFFF", 0.38}}},
        {"BakeryShop", {{"#8B3505", 1}, {"#FFFFFF", 0.38}, {"#8B3505", 0.87}, {"#8B3505", 0.87}}},
        {"ChristmasCheer", {{"#FFFFFF", 1}, {"#FFFFFF", 0.38}, {"#FFFFFF", 0.87}, {"#FFFFFF", 0.38}}},
        {"CozyChristmas", {{"#EE607B", 1}, {"#EE607B", 0.38}, {"#EE607B", 0.87}, {"#EE607B", 0.38}}},
    };
    // Has to precede the lookup, which reads the value of the optional.
    if (!skin) return fallback;
    auto it = table.find(*skin);
    return it == table.end() ? fallback : it->second;
}

UI::Color color(const TableEntry& entry) {
    return UIColor(entry.hex).withAlpha(entry.alpha);
}

// An absent skin compares unequal to each of these texts and so ends at the last colour.
const char* todayHex(const ZVWidgetStyleModel& style) {
    const auto& skin = style.skinId;
    if (skin == "caisehuaxian" || skin == "jianyuebiji") return "#121212";
    if (skin == "yekongxingqiu" || skin == "merrychrismas") return "#FFFFFF";
    return "#031B38";
}

}  // namespace

UI::Color decoratedPrimaryTextColor(const ZVWidgetStyleModel& style, DecoratedRow row) {
    // When a special style exists the table is not read at all, even if it has an entry for the
    // skin.
    if (auto special = specialStyleForSkin(style)) {
        return UIColor(special->mainHex)
            .withAlpha(row == DecoratedRow::medium ? special->largeCellTextAlpha : special->cellTextAlpha);
    }
    const auto& entry = decoratedColors(style.skinId);
    // For "BakeryShop" a medium row gets "#8B3505" at alpha 1 and a small row the same colour at
    // 0.87.
    return color(row == DecoratedRow::medium ? entry.mediumPrimary : entry.smallPrimary);
}

UI::Color decoratedMutedTextColor(const ZVWidgetStyleModel& style, DecoratedRow row) {
    if (auto special = specialStyleColor(style, SpecialStyleElement::completedText, false)) return *special;
    const auto& entry = decoratedColors(style.skinId);
    return color(row == DecoratedRow::medium ? entry.mediumMuted : entry.smallMuted);
}

UI::Color decoratedTodayPrimaryTextColor(const ZVWidgetStyleModel& style) {
    return UIColor(todayHex(style));
}

UI::Color decoratedTodayMutedTextColor(const ZVWidgetStyleModel& style) {
    return UIColor(todayHex(style)).withAlpha(0.38);
}

UI::Color finishedBandColor(const ZVWidgetStyleModel& style) {
    // A clear colour still yields a band view, so rows keep the same structure whether or not the
    // band is visible.
    return style.skinId == "caisehuaxian" ? UIColor("#774EFC").withAlpha(0.3) : UI::Color::clear();
}

UI::View markerBand(const std::string& title, const UI::Font& font, const UI::Color& bandColor, double scaleW,
                    double bandShiftX, UI::Point offset) {
    // Only the height is fixed. As a background the rectangle takes its width from the text, and
    // bandShiftX moves it without moving that text, whereas the outer offset moves the whole
    // layer.
    auto band = UI::RoundedRectangle(7.5, UI::RoundedCornerStyle::continuous)
                    .fill(bandColor)
                    .frame({.height = 10})
                    .offset(bandShiftX, 0);
    return UI::Text(title)
        .font(font)
        .foregroundColor(UI::Color::clear())
        .background(band)
        .padding(UI::Edges::leading, -scaleW)
        .frame({.alignment = UI::Alignment::leading})
        .offset(offset.x, offset.y);
}

UI::View titleStack(const UI::View& band, const UI::View& title) {
    // A ZStack draws later children on top, so the band must come first to stay behind the title.
    return UI::ZStack(UI::Alignment::center, {band, title});
}

UI::View decoratedTitleStack(const std::string& title, double scaleW, const DecoratedTitle& look) {
    auto text = UI::Text(title).font(look.textFont.value_or(look.font)).foregroundColor(look.color);
    // The finished look keeps one line even when the pair's first value hides the strike.
    if (look.strike) text = text.strikethrough(look.strike->first, look.strike->second).lineLimit(1);
    // Uses the same inset as the band, so both layers start at the same edge; a scaleW of 2 gives
    // a leading padding of -2.
    text = text.padding(UI::Edges::leading, -scaleW);
    if (look.leadingFrame) text = text.frame({.alignment = UI::Alignment::leading});
    if (look.offset) text = text.offset(look.offset->x, look.offset->y);
    // The band is measured with the row's font even when the text has its own, so its width
    // follows look.font and not textFont.
    return titleStack(markerBand(title, look.font, look.bandColor, scaleW, look.bandShiftX, look.bandOffset), text);
}

}  // namespace quillet
