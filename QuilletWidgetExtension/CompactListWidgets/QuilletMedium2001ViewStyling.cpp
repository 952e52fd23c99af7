// The medium list view's texts, colours and per-skin metrics.
#include <algorithm>
#include <array>
#include <map>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetStyle.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// One decorated skin's colours for the title, the task count, the add-task icon and the
// empty-state text. An entry written without an alpha is opaque.
struct DecoratedColors {
    SkinTableColor title, count, icon, empty;
};

constexpr double kFaded = kListFadedAlpha;

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid.
const std::map<std::string, DecoratedColors, std::less<>>& decoratedTable() {
    static const std::map<std::string, DecoratedColors, std::less<>> table = {
        {"caisehuaxian", {{"#121212"}, {"#121212", kFaded}, {"#FF5368"}, {"#031b38", kFaded}}},
        {"yekongxingqiu", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"jianyuebiji", {{"#FF8E09"}, {"#FF8E09"}, {"#FF8E09"}, {"#031b38", kFaded}}},
        {"xiaokonglong", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031b38", kFaded}}},
        {"plainnotes", {{"#031b38"}, {"#031b38", kFaded}, {"#031b38"}, {"#031b38", kFaded}}},
        // Its header draws its own white icon; the icon column is not used.
        {"merrychrismas", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"caihongxiangrikui", {{"#031B38", kFaded}, {"#031B38", kFaded}, {"#031B38", kFaded}, {"#031b38", kFaded}}},
        {"lansehuaduo", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031b38", kFaded}}},
        {"Galaxy", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"Blossom", {{"#031b38"}, {"#031b38", kFaded}, {"#031b38"}, {"#031b38", kFaded}}},
        {"FloralWhisper", {{"#70A864"}, {"#70A864", kFaded}, {"#70A864"}, {"#031b38", kFaded}}},
        // Its header draws its own icon image; the icon column is not used.
        {"NeonBorder", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"StickyNotes", {{"#131140"}, {"#131140", kFaded}, {"#131140"}, {"#031b38", kFaded}}},
        {"HalloweenBat", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"HalloweenCastle", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"BakeryShop", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#031b38", kFaded}}},
        {"ChristmasCheer", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF", kFaded}}},
        {"CozyChristmas", {{"#EE607B"}, {"#EE607B", kFaded}, {"#EE607B"}, {"#031b38", kFaded}}},
    };
    return table;
}

// A null result means the skin has no row here, and the colour methods then go on to their next
// rule.
const DecoratedColors* decoratedColors(const std::string& skin) {
    auto it = decoratedTable().find(skin);
    return it == decoratedTable().end() ? nullptr : &it->second;
}

}  // namespace

// These are the same 18 ids as the rows of decoratedTable, and a new skin belongs in both. If it
// is listed just here, it gets the decorated layout with fallback colours; if it is just in the
// table, it gets the table's colours but, without a special style, the plain layout.
bool isMediumDecoratedSkin(std::string_view skinId) {
    static constexpr std::array<std::string_view, 18> skins = {
        "caisehuaxian",      "yekongxingqiu", "jianyuebiji",     "xiaokonglong", "plainnotes",     "merrychrismas",
        "caihongxiangrikui", "lansehuaduo",   "Galaxy",          "Blossom",      "FloralWhisper",  "NeonBorder",
        "StickyNotes",       "HalloweenBat",  "HalloweenCastle", "BakeryShop",   "ChristmasCheer", "CozyChristmas"};
    return skinSetContains(skins, skinId);
}

// A null model is replaced by one static default style, so callers can read fields without a null
// check and the returned reference never points at a temporary.
const ZVWidgetStyleModel& QuilletMedium2001View::style() const {
    static const ZVWidgetStyleModel defaultRow;
    return widgetStyleModel ? *widgetStyleModel : defaultRow;
}

std::string QuilletMedium2001View::skin() const {
    return style().skinId.value_or("");
}

// The keys tie the stored flags to this view, and the limit is the same constant that taskRows
// applies, so selection and drawing agree on how many rows fit.
ListRowSelection QuilletMedium2001View::makeDisplayTasks() const {
    return selectListRows(style(), widgetModelArrModel, ListRowFlagKeys{"isAllTasksCompete12001", "12001"},
                          kMaximumRows);
}

std::string QuilletMedium2001View::taskCountText(const ListRowSelection& selection) const {
    return listTaskCountText(style(), selection);
}

UI::Font QuilletMedium2001View::titleFont() {
    return UI::Font::system(16, UI::Weight::semibold);
}

// The first match wins: decorated table, scene skin colour, special style, then the style's
// primary colour. The three excluded skins pass over the scene colour, so "goldengate" shows its
// title in the primary colour while its add-task button uses the scene's #5C8DFF.
UI::Color QuilletMedium2001View::titleColor() const {
    const auto id = skin();
    if (const auto* colors = decoratedColors(id)) return colors->title.color();
    if (!isOneOf(id, {"santa_claus", "goldengate", "lighthouse"})) {
        if (auto base = mediumSceneSkinBaseColor(id)) return UIColor(*base);
    }
    if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    return UIColor(style().chPrimary);
}

// "white" is tested first because the later rules would otherwise fade its primary colour instead.
// "santa_claus" is not excluded here as it is for the title, so its count takes the faded scene
// colour while its title uses the primary one.
UI::Color QuilletMedium2001View::countColor() const {
    const auto id = skin();
    if (id == "white") return UIColor("#031b38").withAlpha(kFaded);
    if (const auto* colors = decoratedColors(id)) return colors->count.color();
    if (!isOneOf(id, {"goldengate", "lighthouse"})) {
        if (auto base = mediumSceneSkinBaseColor(id)) return UIColor(*base).withAlpha(kFaded);
    }
    if (auto special = specialStyleColor(style(), SpecialStyleElement::number, false)) return *special;
    return UIColor(style().chPrimary).withAlpha(kFaded);
}

// Follows the title's order but without exclusions, so "santa_claus", "goldengate" and
// "lighthouse" take their scene colour here. The special style is asked for its title colour,
// which the button shares.
UI::Color QuilletMedium2001View::addTaskButtonColor() const {
    const auto id = skin();
    if (const auto* colors = decoratedColors(id)) return colors->icon.color();
    if (auto base = mediumSceneSkinBaseColor(id)) return UIColor(*base);
    if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    return UIColor(style().chPrimary);
}

// Scene colours play no part here, and the last fallback is the faded text colour rather than the
// primary one. "santa_claus" therefore has a count in its scene colour but an empty-state text
// based on chText.
UI::Color QuilletMedium2001View::emptyStateTextColor() const {
    const auto id = skin();
    if (const auto* colors = decoratedColors(id)) return colors->empty.color();
    if (id == "dark") return UIColor("#FFFFFF").withAlpha(kFaded);
    if (auto special = specialStyleColor(style(), SpecialStyleElement::empty, false)) return *special;
    return UIColor(style().chText).withAlpha(kFaded);
}

std::vector<UI::Color> QuilletMedium2001View::rowHighlightColors() {
    return listRowHighlightColors();
}

// Points taken from the decorated rows on top of the common 20. At width 329 the rows come out 284
// wide for "plainnotes", 303 for "Galaxy", 309 for "NeonBorder" and 294 for the rest.
double QuilletMedium2001View::rowsWidthInset() const {
    const auto id = skin();
    if (id == "plainnotes") return 25;
    if (id == "Galaxy") return 6;
    if (id == "NeonBorder") return 0;
    return 15;
}

// A special style overrides the skin names below and carries separate values for systems before
// and from version 17. Of the named skins, just the group starting with "NeonBorder" depends on
// the version, moving from -8 to -15; "Galaxy" stays at -8 on both.
double QuilletMedium2001View::rowsOffsetX(const UI::EnvironmentValues& environment) const {
    bool from17 = environment.systemVersion.isAtLeast(17);
    if (auto special = specialStyleForSkin(style())) return from17 ? special->mediumCellXIOS17 : special->mediumCellX;
    const auto id = skin();
    if (id == "plainnotes") return 0;
    if (id == "lansehuaduo") return -15;
    if (isOneOf(id, {"Galaxy", "FloralWhisper", "Blossom"})) return -8;
    if (isOneOf(id, {"NeonBorder", "StickyNotes", "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer",
                     "CozyChristmas"})) {
        return from17 ? -15 : -8;
    }
    return -5;
}

// The special style takes precedence here as well, so a skin's horizontal and vertical offsets
// come from the same source. Unlike the horizontal one, this offset does not depend on the system
// version.
double QuilletMedium2001View::rowsOffsetY() const {
    if (auto special = specialStyleForSkin(style())) return special->mediumCellY;
    const auto id = skin();
    if (isOneOf(id, {"FloralWhisper", "Blossom", "NeonBorder", "StickyNotes", "HalloweenBat", "HalloweenCastle",
                     "BakeryShop", "CozyChristmas"})) {
        return 4;
    }
    if (id == "ChristmasCheer") return -5;
    return 0;
}

// Negative values lift the picture in the plain layout. The named skins are tested before the
// general image-skin rule, so their own values win.
double QuilletMedium2001View::backgroundOffsetY() const {
    const auto id = skin();
    if (id == "autumn_puppy") return -85;
    if (isOneOf(id, {"yellowflower", "ski", "celebrate", "astronaut", "springouting"})) return -95;
    if (id == "campingnight") return -75;
    if (isMediumImageSkin(id)) {
        const auto& image = style().widgetThemeBgImage;
        // The condition covers both tests before the question mark: a missing image name, or one
        // containing "medium", needs no lift. "tennis_medium" gives 0 and "tennis_large" gives
        // -75.
        return !image || image->find("medium") != std::string::npos ? 0 : -75;
    }
    // Reached by the remaining skins and by a style without any skin.
    return -55;
}

}  // namespace quillet
