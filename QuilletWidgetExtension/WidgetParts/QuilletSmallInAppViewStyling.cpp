// The small list view's colours and offsets per skin and widget id.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

constexpr double kFaded = kListFadedAlpha;

// One skin's header colours: for the other widget ids, then for the 11003 group. A colour without a hex text
// leaves the choice to the later steps.
struct DecoratedColors {
    // The table below fills these by position, so adding or moving a field changes what its
    // entries mean. An entry written {} has no hex.
    SkinTableColor title, title11003, count, count11003, icon, icon11003;
};

// Turns an entry without a hex into no colour, so that the caller's test fails and its next step
// runs.
std::optional<UI::Color> colorOf(const SkinTableColor& entry) {
    if (!entry.hex) return std::nullopt;
    return entry.color();
}

const DecoratedColors* decoratedColors(const std::string& skin) {
    // From Blossom down, the second and sixth entries are {}: on 11003 these skins take title and
    // icon from the later steps, while their count colour is still set here. The map is built once
    // and not changed afterwards, so the pointer returned below stays valid.
    static const std::map<std::string, DecoratedColors, std::less<>> table = {
        {"caisehuaxian",
         {{"#121212"}, {"#121212"}, {"#121212", kFaded}, {"#121212", kFaded}, {"#FF5368"}, {"#FF5368"}}},
        {"yekongxingqiu", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"jianyuebiji", {{"#FF8E09"}, {"#FF8E09"}, {"#FF8E09"}, {"#FF8E09", kFaded}, {"#FF8E09"}, {"#FF8E09"}}},
        {"xiaokonglong", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"merrychrismas", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"lansehuaduo", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"Galaxy", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"caihongxiangrikui",
         {{"#031B38", kFaded},
          {"#031B38"},
          {"#031B38", kFaded},
          {"#031B38", kFaded},
          {"#031B38", kFaded},
          {"#031B38", kFaded}}},
        {"plainnotes", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"Blossom", {{"#031B38"}, {}, {"#031B38", kFaded}, {"#031B38", kFaded}, {"#031B38"}, {}}},
        {"NeonBorder", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"StickyNotes", {{"#131140"}, {}, {"#131140", kFaded}, {"#131140", kFaded}, {"#131140"}, {}}},
        {"FloralWhisper", {{"#70A864"}, {}, {"#70A864", kFaded}, {"#70A864", kFaded}, {"#70A864"}, {}}},
        {"HalloweenBat", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"HalloweenCastle", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"BakeryShop", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"ChristmasCheer", {{"#FFFFFF"}, {}, {"#FFFFFF", kFaded}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {}}},
        {"CozyChristmas", {{"#EE607B"}, {}, {"#EE607B", kFaded}, {"#EE607B", kFaded}, {"#EE607B"}, {}}},
    };
    auto it = table.find(skin);
    return it == table.end() ? nullptr : &it->second;
}

std::optional<UI::Color> sceneColor(const std::string& skin) {
    auto base = sceneSkinBaseColor(skin);
    if (!base) return std::nullopt;
    return UIColor(*base);
}

}  // namespace

bool isSmallDecoratedSkin(std::string_view skinId) {
    // The size must match the number of names: a spare element would be an empty view and would
    // match an empty skin id. Names compare exactly, including case.
    static constexpr std::array<std::string_view, 17> skins = {
        "caisehuaxian",      "yekongxingqiu",   "jianyuebiji", "xiaokonglong",   "plainnotes",   "merrychrismas",
        "caihongxiangrikui", "Galaxy",          "Blossom",     "FloralWhisper",  "NeonBorder",   "StickyNotes",
        "HalloweenBat",      "HalloweenCastle", "BakeryShop",  "ChristmasCheer", "CozyChristmas"};
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

bool QuilletSmallInAppView::in11001Group() const {
    return isOneOf(widgetId(), {"11001", "11001_App"});
}

bool QuilletSmallInAppView::in11003Group() const {
    return isOneOf(widgetId(), {"11003", "11003_App"});
}

// Tries the skin table, the special style, the scene colour and then a default; the first hit
// wins. On 11003 Blossom has no table colour and the special style is skipped, so without a scene
// colour it gets white, while on 11001 the table gives #031B38.
UI::Color QuilletSmallInAppView::titleColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = colorOf(group11003 ? colors->title11003 : colors->title)) return *color;
    }
    if (!group11003) {
        if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    }
    if (auto scene = sceneColor(skin())) return *scene;
    return group11003 ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
}

UI::Color QuilletSmallInAppView::countColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = colorOf(group11003 ? colors->count11003 : colors->count)) return *color;
    }
    // Unlike the title, the count takes the special style on the 11003 group too. Table and
    // special colours are used as they come; the colours below are faded here.
    if (auto special = specialStyleColor(style(), SpecialStyleElement::number, false)) return *special;
    if (auto scene = sceneColor(skin())) return scene->withAlpha(kFaded);
    // On 11003 the white skin gets this fixed colour in place of the style's chPrimary; on other
    // ids it falls through to the last line.
    if (group11003 && skin() == "white") return UIColor("#031B38").withAlpha(kFaded);
    return UIColor(style().chPrimary).withAlpha(kFaded);
}

// Follows the steps of titleColor, including the special style's title colour, but reads the icon
// entries: caisehuaxian has a #121212 title and a #FF5368 icon. Keep the two orders alike, or icon
// and title drift apart on skins without a table entry.
UI::Color QuilletSmallInAppView::addTaskButtonColor() const {
    const bool group11003 = in11003Group();
    if (const auto* colors = decoratedColors(skin())) {
        if (auto color = colorOf(group11003 ? colors->icon11003 : colors->icon)) return *color;
    }
    if (!group11003) {
        if (auto special = specialStyleColor(style(), SpecialStyleElement::title, false)) return *special;
    }
    if (auto scene = sceneColor(skin())) return *scene;
    return group11003 ? UIColor("#FFFFFF") : UIColor(style().chPrimary);
}

UI::Color QuilletSmallInAppView::emptyStateTextColor() const {
    // A special style wins over both lists below and brings its own colour and alpha.
    if (auto special = specialStyleForSkin(style())) return UIColor(special->emptyHex).withAlpha(special->emptyAlpha);
    const auto id = skin();
    if (isOneOf(id, {"dark", "yekongxingqiu", "merrychrismas", "Galaxy", "NeonBorder", "HalloweenBat",
                     "HalloweenCastle", "ChristmasCheer"})) {
        return UIColor("#FFFFFF").withAlpha(kFaded);
    }
    // These lists are separate from the header table and must be kept up by hand: BakeryShop has a
    // white title there but #031B38 text here.
    if (isOneOf(id, {"caisehuaxian", "jianyuebiji", "xiaokonglong", "caihongxiangrikui", "lansehuaduo", "plainnotes",
                     "Blossom", "FloralWhisper", "StickyNotes", "BakeryShop", "CozyChristmas"})) {
        return UIColor("#031B38").withAlpha(kFaded);
    }
    return UIColor(style().chText).withAlpha(kFaded);
}

std::vector<UI::Color> QuilletSmallInAppView::rowHighlightColors() {
    return listRowHighlightColors();
}

// Read by the decorated grid alone, and not scaled with the height.
double QuilletSmallInAppView::rowsOffsetX() const {
    if (auto special = specialStyleForSkin(style())) return special->cellX;
    const auto id = skin();
    if (isOneOf(id, {"Galaxy", "NeonBorder", "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer",
                     "CozyChristmas"})) {
        return -4;
    }
    // The shift depends on the exact id: 8 for 11002_App, where decoratedMetrics also narrows the
    // column by 10, -4 for 11001_App, and 0 for the rest.
    if (id == "plainnotes") {
        if (widgetId() == "11001_App") return -4;
        if (widgetId() == "11002_App") return 8;
    }
    return 0;
}

// Read by the standard grid alone. An unknown id gets -2, like 11001.
int64_t QuilletSmallInAppView::rowsOffsetY() const {
    return isOneOf(widgetId(), {"11002", "11002_App", "11003", "11003_App"}) ? -5 : -2;
}

// Used in both layouts. The 11003 group is not listed, so its text stays at 0 although its rows
// move by -5 in the standard layout.
double QuilletSmallInAppView::emptyStateOffsetY() const {
    return isOneOf(widgetId(), {"11002", "11002_App"}) ? -5 : 0;
}

}  // namespace quillet
