/*
 * Draws one task row of the decorated list: a check box or habit icon, the title over a coloured
 * band, and a time label. The body chooses among an interactive row, a row with no title, a habit
 * row and an ordinary row, then passes offsets and band colours to the shared title and check-box
 * builders. Images and colours depend on the skin, with a special style consulted before the
 * tables in most cases. The offsets of band and title are set in pairs, so a change to one usually
 * needs the same change to the other.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLargeCaiSeHuaXian2001Cell.h"

#include <map>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// The skins whose check boxes are their own pair of images; every other skin takes the pair of
// "caihongxiangrikui" ("yekongxingqiu" and "Galaxy" recolour the generic ones instead).
std::string checkBoxSkin(const std::string& skin) {
    // A skin missing from this list falls back without notice; "plainnotes" and "xiaokonglong" do
    // so. A skin added here needs both an undone and a done image under its own name.
    const bool own =
        isOneOf(skin, {"caisehuaxian", "jianyuebiji", "merrychrismas", "caihongxiangrikui", "NeonBorder", "StickyNotes",
                       "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer", "CozyChristmas"});
    return own ? skin : "caihongxiangrikui";
}

// Title hex (alpha 1) and secondary hex (alpha 0.38) of the skins with colours of their own.
struct RowColors {
    const char* title;
    const char* secondary;
};

// Unlisted skins get navy for both colours. "BakeryShop" is the one row whose two colours differ.
RowColors rowColors(const std::string& skin) {
    static const std::map<std::string, RowColors, std::less<>> table = {
        {"caisehuaxian", {"#121212", "#121212"}},    {"yekongxingqiu", {"#FFFFFF", "#FFFFFF"}},
        {"jianyuebiji", {"#121212", "#121212"}},     {"merrychrismas", {"#FFFFFF", "#FFFFFF"}},
        {"Galaxy", {"#FFFFFF", "#FFFFFF"}},          {"NeonBorder", {"#FFFFFF", "#FFFFFF"}},
        {"StickyNotes", {"#131140", "#131140"}},     {"HalloweenBat", {"#FFFFFF", "#FFFFFF"}},
        {"HalloweenCastle", {"#FFFFFF", "#FFFFFF"}}, {"BakeryShop", {"#8B3505", "#FFFFFF"}},
        {"ChristmasCheer", {"#FFFFFF", "#FFFFFF"}},  {"CozyChristmas", {"#EE607B", "#EE607B"}},
    };
    auto it = table.find(skin);
    return it == table.end() ? RowColors{"#031B38", "#031B38"} : it->second;
}

}  // namespace

std::optional<UI::Image> QuilletLargeCaiSeHuaXian2001Cell::undoneCheckboxImage() const {
    const std::string skin = widgetStyleModel.skinId.value_or("");
    std::string name = checkBoxSkin(skin) + "widgetundone";
    // Takes the row's index, so a special style's undone icon can depend on the row's place in the
    // list.
    if (auto special = specialStyleUndoneIconName(widgetStyleModel, cellIndex)) name = *special;
    // The tinted skins return here whatever name was chosen above, as they recolour a generic
    // image.
    if (skin == "yekongxingqiu") return rowImageTinted("widgetundone", UI::Color::white());
    if (skin == "Galaxy") return rowImageTinted("widgetundone", UIColor("#FFF0A4"));
    return rowImage(name);
}

std::optional<UI::Image> QuilletLargeCaiSeHuaXian2001Cell::doneCheckboxImage() const {
    const std::string skin = widgetStyleModel.skinId.value_or("");
    // "Galaxy" has a done image of its own, though its undone box is a tinted generic one. Through
    // checkBoxSkin alone it would get the "caihongxiangrikui" image.
    std::string name = (skin == "Galaxy" ? skin : checkBoxSkin(skin)) + "widgetdone";
    // A special style that names no done icon uses the skin's own name plus the suffix, not the
    // shared fallback pair.
    if (auto special = specialStyleForSkin(widgetStyleModel)) name = special->doneIcon.value_or(skin + "widgetdone");
    if (skin == "yekongxingqiu") return rowImageTinted("widgetdone", UI::Color::white());
    return rowImage(name);
}

UI::Color QuilletLargeCaiSeHuaXian2001Cell::titleColor() const {
    if (auto special = specialStyleForSkin(widgetStyleModel)) {
        // The special style brings its own alpha for this cell; the table colours below are always
        // opaque.
        return UIColor(special->mainHex).withAlpha(special->largeCellTextAlpha);
    }
    return UIColor(rowColors(widgetStyleModel.skinId.value_or("")).title).withAlpha(1);
}

// Serves the time label on every row, and on finished rows the title and, on some systems, the
// strike line.
UI::Color QuilletLargeCaiSeHuaXian2001Cell::secondaryColor() const {
    if (auto special = specialStyleColor(widgetStyleModel, SpecialStyleElement::completedText, true)) return *special;
    return UIColor(rowColors(widgetStyleModel.skinId.value_or("")).secondary).withAlpha(0.38);
}

UI::View QuilletLargeCaiSeHuaXian2001Cell::checkBox(double offsetX) const {
    // The image follows the task's state, while the size comes from iconWH whichever image is
    // chosen.
    return rowIcon(data.isFinish ? doneCheckboxImage() : undoneCheckboxImage(), UI::ContentMode::fill, iconWH)
        .offset(offsetX, 0);
}

// The finished state is a parameter and is not read from the task, because the habit row before
// iOS 17 asks for the open look in either state.
UI::View QuilletLargeCaiSeHuaXian2001Cell::titleBlock(const UI::EnvironmentValues& environment, bool finished,
                                                      const UI::Color& bandColor, UI::Point bandOffset,
                                                      double titleX) const {
    const std::string title = data.title.value_or("");
    DecoratedTitle look{.font = rowFont(fontSize),
                        .color = titleColor(),
                        .offset = UI::Point{titleX, 0},
                        .bandColor = bandColor,
                        .bandOffset = bandOffset};
    if (finished) {
        const auto secondary = secondaryColor();
        // From iOS 17 to 25 the strike line is black at 0.3; before 17 and from 26 it is the secondary colour.
        const bool blackStrike = rowsAreInteractive(environment) && !environment.systemVersion.isAtLeast(26);
        // Replaces the title colour set above, so a finished title loses its main colour and gains
        // the strike line together.
        look.color = secondary;
        look.strike = std::pair(true, blackStrike ? UI::Color::black().opacity(0.3) : secondary);
    }
    return decoratedTitleStack(title, scaleW, look);
}

UI::View QuilletLargeCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& environment) const {
    const auto& style = widgetStyleModel;
    const auto special = specialStyleForSkin(style);
    // A special style without a check-box size keeps the default offsets below.
    const bool setsIconSize = special && special->checkboxIconSize;
    const bool habit = isHabitTask(data);
    const double spacing = special && special->checkboxTextSpacing ? *special->checkboxTextSpacing : 8;
    const auto time = rowTimeLabel(rowTimeText(data, style), secondaryColor());
    const auto finishedBand = finishedBandColor(style);

    if (rowsAreInteractive(environment)) {
        // The title's offsets: the band's x (C) and the text's x (L).
        double bandX = 0, titleX = 6;
        // Habits are tested first, so a special style's text offset has no effect on their rows.
        if (habit) {
            titleX = 4;
        } else if (special && special->checkboxTextOffsetX) {
            // The title stays 6 to the right of the band, as in the default pair 0 and 6 and the
            // pair -10 and -4 below. An offset of 3 would give 3 and 9.
            bandX = *special->checkboxTextOffsetX;
            titleX = bandX + 6;
        } else if (setsIconSize) {
            bandX = -10;
            titleX = -4;
        }
        auto label = habit ? habitIcon(data).offset(3, 0) : checkBox(setsIconSize ? 0 : 4);
        auto block = data.isFinish ? titleBlock(environment, true, finishedBand, {bandX, 4}, titleX)
                                   : titleBlock(environment, false, RoundedRectangleColor, {bandX, 4}, titleX);
        // Only the icon goes inside the completion button; the title stands beside it, outside the
        // button.
        return rowStack(spacing, {rowCompletionButton(data, label), UI::ZStack(UI::Alignment::center, {block})}, false,
                        time);
    }

    // For this widget the row ends with the icon and the time, and no title is built. The check
    // comes after the interactive branch, so it applies only to rows without buttons.
    if (style.widgetid == "11001") {
        auto mark = habit ? habitIcon(data).offset(3, 0) : checkBox(setsIconSize ? 0 : 4);
        return rowStack(spacing, {mark}, false, time);
    }
    // Shifts the icon left by 5 for special styles with their own check-box size and for this
    // widget id. A habit icon goes 2 further, so it lands at -7, or at -2 without the shift.
    const double base = setsIconSize || style.widgetid == "12002" ? -5 : 0;
    if (habit) {
        return rowStack(
            spacing,
            {habitIcon(data).offset(base - 2, 0), titleBlock(environment, false, RoundedRectangleColor, {-6, 4}, 0)},
            false, time);
    }
    // Band at -3 and title at 3 keep the same distance of 6 as the habit row's -6 and 0. The
    // icon's shift does not move them.
    auto block = data.isFinish ? titleBlock(environment, true, finishedBand, {-3, 4}, 3)
                               : titleBlock(environment, false, RoundedRectangleColor, {-3, 4}, 3);
    return rowStack(spacing, {checkBox(base), block}, false, time);
}

}  // namespace quillet
