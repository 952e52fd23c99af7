// The large list view's rows, count, colours and row metrics per skin.
#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListSkinColors.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Alpha of the faded header counts and of the empty-state text. The tests spell it out as 0.48, so
// changing the shared constant fails their colour checks.
constexpr double kFaded = kListFadedAlpha;

// The header's four colours, each asked for by its own operation.
enum class HeaderColor { title, count, decoratedTint, plainTint };

// One row of the table below. The rows are filled by position, so the order title, count,
// decorated tint, plain tint has to match the braces there. A column may carry its own alpha next
// to the hex.
struct SkinColors {
    SkinTableColor title, count, decoratedTint, plainTint;
};

// Returns null for a skin without a row, which headerColor takes as the sign to look further. The
// pointer leads into a static table, so it stays valid after the call.
const SkinColors* skinColors(const std::string& skin) {
    static const std::map<std::string, SkinColors, std::less<>> table = {
        {"caisehuaxian", {{"#121212"}, {"#121212", kFaded}, {"#FF5368"}, {"#121212"}}},
        {"yekongxingqiu", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"jianyuebiji", {{"#FF8E09"}, {"#FF8E09"}, {"#FF8E09"}, {"#FF8E09"}}},
        {"xiaokonglong", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031b38"}}},
        {"merrychrismas", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"lansehuaduo", {{"#031B38"}, {"#031B38"}, {"#031B38"}, {"#031B38"}}},
        {"Galaxy", {{"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"NeonBorder", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"StickyNotes", {{"#131140"}, {"#131140", kFaded}, {"#131140"}, {"#131140"}}},
        {"ChristmasCheer", {{"#FFFFFF"}, {"#FFFFFF", kFaded}, {"#FFFFFF"}, {"#FFFFFF"}}},
        {"CozyChristmas", {{"#EE607B"}, {"#EE607B", kFaded}, {"#EE607B"}, {"#EE607B"}}},
        {"caihongxiangrikui", {{"#031B38", kFaded}, {"#031B38", kFaded}, {"#031B38"}, {"#031B38"}}},
        {"plainnotes", {{"#031b38"}, {"#031b38", kFaded}, {"#031b38"}, {"#031b38"}}},
    };
    auto it = table.find(skin);
    return it == table.end() ? nullptr : &it->second;
}

// The plainTint case leaves the switch and meets the final return, so the function has a result on
// every path.
const SkinTableColor& column(const SkinColors& colors, HeaderColor which) {
    switch (which) {
        case HeaderColor::title:
            return colors.title;
        case HeaderColor::count:
            return colors.count;
        case HeaderColor::decoratedTint:
            return colors.decoratedTint;
        case HeaderColor::plainTint:
            break;
    }
    return colors.plainTint;
}

// Whether the skin's table row wins over its special style: the eleven decorated rows always; the
// "caihongxiangrikui" and "plainnotes" rows for the count, and "plainnotes" for the plain button tint.
bool precedesSpecialStyle(const std::string& skin, HeaderColor which) {
    // These skins skip the special style for all four colours. Each of them needs a row in the
    // table above, because headerColor applies this answer only when it has found one.
    if (isOneOf(skin, {"caisehuaxian", "yekongxingqiu", "jianyuebiji", "xiaokonglong", "merrychrismas", "lansehuaduo",
                       "Galaxy", "NeonBorder", "StickyNotes", "ChristmasCheer", "CozyChristmas"})) {
        return true;
    }
    if (which == HeaderColor::count) return isOneOf(skin, {"caihongxiangrikui", "plainnotes"});
    return which == HeaderColor::plainTint && skin == "plainnotes";
}

// The scene table's colour: opaque for the title and the tints, faded for the count; the tints have no row for
// "dark", and the plain tint of "cuteotter" is its own.
std::optional<UI::Color> sceneColor(const std::string& skin, HeaderColor which) {
    const bool tint = which == HeaderColor::decoratedTint || which == HeaderColor::plainTint;
    // No colour here sends headerColor on to chPrimary. A "dark" title is therefore white while
    // its add button takes the style's primary colour.
    if (tint && skin == "dark") return std::nullopt;
    // This has to come before the base colour lookup, which would otherwise give the plain button
    // the same navy as the title.
    if (which == HeaderColor::plainTint && skin == "cuteotter") return UIColor("#39B2FF");
    auto base = sceneSkinBaseColor(skin);
    if (!base) return std::nullopt;
    UI::Color color = UIColor(*base);
    return which == HeaderColor::count ? color.withAlpha(kFaded) : color;
}

// Tries the sources in a fixed order: a table row that outranks the special style, the special
// style, any other table row, the scene table, and last chPrimary. Moving a step changes which
// source wins for skins that appear in more than one.
UI::Color headerColor(const ZVWidgetStyleModel& style, HeaderColor which) {
    const std::string skin = style.skinId.value_or("");
    const auto* row = skinColors(skin);
    if (row && precedesSpecialStyle(skin, which)) return column(*row, which).color();
    // The special style is asked for two elements only, so both button tints share its title
    // colour.
    const auto element = which == HeaderColor::count ? SpecialStyleElement::number : SpecialStyleElement::title;
    if (auto special = specialStyleColor(style, element, false)) return *special;
    // Reached by "caihongxiangrikui" and "plainnotes" for the colours they do not claim first,
    // when the special style has none to offer.
    if (row) return column(*row, which).color();
    if (auto scene = sceneColor(skin, which)) return *scene;
    UI::Color primary = UIColor(style.chPrimary);
    // Unknown skins and a style without a skin end here. With chPrimary #112233 the title is that
    // colour and the count the same at the faded alpha.
    return which == HeaderColor::count ? primary.withAlpha(kFaded) : primary;
}

}  // namespace

bool isLargeDecoratedSkin(std::string_view skinId) {
    // The size must match the number of names. With fewer names the array would be padded with
    // empty views, and an empty skin id would then count as decorated. "lansehuaduo" has header
    // colours above but is not listed here.
    static constexpr std::array<std::string_view, 15> skins = {
        "caisehuaxian",  "yekongxingqiu",     "jianyuebiji", "xiaokonglong",   "plainnotes",
        "merrychrismas", "caihongxiangrikui", "Galaxy",      "NeonBorder",     "StickyNotes",
        "HalloweenBat",  "HalloweenCastle",   "BakeryShop",  "ChristmasCheer", "CozyChristmas"};
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

// Lets the other methods read the style without a null check. The fallback is static, so the
// returned reference outlives the call.
const ZVWidgetStyleModel& QuilletLarge3001View::style() const {
    static const ZVWidgetStyleModel defaultRow;
    return widgetStyleModel ? *widgetStyleModel : defaultRow;
}

std::string QuilletLarge3001View::skin() const {
    return style().skinId.value_or("");
}

ListRowSelection QuilletLarge3001View::makeDisplayTasks() const {
    // The limit applies to the rows kept for drawing; with twelve open tasks eight remain. The two
    // strings are keys into stored settings, and the tests use the same spelling, so both places
    // have to change together.
    return selectListRows(style(), widgetModelArrModel, ListRowFlagKeys{"isAllTasksCompete13001", "13001"},
                          kMaximumRows);
}

// Takes the whole selection, not its row count, because the rows are already cut to the maximum:
// eight drawn rows can go with the text "12".
std::string QuilletLarge3001View::taskCountText(const ListRowSelection& selection) const {
    return listTaskCountText(style(), selection);
}

UI::Color QuilletLarge3001View::titleColor() const {
    return headerColor(style(), HeaderColor::title);
}

UI::Color QuilletLarge3001View::countColor() const {
    // Checked before the shared lookup, so this skin's count is navy while its title still comes
    // from headerColor.
    if (skin() == "white") return UIColor("#031b38").withAlpha(kFaded);
    return headerColor(style(), HeaderColor::count);
}

UI::Color QuilletLarge3001View::decoratedAddTaskButtonColor() const {
    return headerColor(style(), HeaderColor::decoratedTint);
}

UI::Color QuilletLarge3001View::plainAddTaskButtonColor() const {
    return headerColor(style(), HeaderColor::plainTint);
}

UI::Color QuilletLarge3001View::emptyStateTextColor() const {
    // A special style without a check-box size is passed over here, although its header colours
    // still apply. "TextureGrid" is such a case and ends with the faded chText.
    if (auto special = specialStyleForSkin(style()); special && special->checkboxIconSize) {
        return UIColor(special->emptyHex).withAlpha(special->emptyAlpha);
    }
    const auto id = skin();
    if (isOneOf(id, {"dark", "yekongxingqiu", "merrychrismas", "Galaxy", "NeonBorder"})) {
        return UIColor("#FFFFFF").withAlpha(kFaded);
    }
    if (isOneOf(id, {"caisehuaxian", "jianyuebiji", "caihongxiangrikui", "lansehuaduo", "xiaokonglong", "StickyNotes",
                     "plainnotes"})) {
        return UIColor("#031b38").withAlpha(kFaded);
    }
    return UIColor(style().chText).withAlpha(kFaded);
}

std::vector<UI::Color> QuilletLarge3001View::rowHighlightColors() {
    return listRowHighlightColors();
}

double QuilletLarge3001View::rowsWidthInset() const {
    // The special style's width wins over the skin names; "DestressCube" gets 25 this way.
    if (auto special = specialStyleForSkin(style())) return special->largeCellWidth;
    const auto id = skin();
    if (id == "plainnotes") return 30;
    if (isOneOf(id, {"Galaxy", "NeonBorder", "StickyNotes"})) return 15;
    return 20;
}

double QuilletLarge3001View::rowsOffsetX(const UI::EnvironmentValues& environment) const {
    const bool from17 = environment.systemVersion.isAtLeast(17);
    // Special styles hold one x for iOS 17 and later and another for earlier systems:
    // "DestressCube" moves from -5 to -6.
    if (auto special = specialStyleForSkin(style())) return from17 ? special->largeCellXIOS17 : special->largeCellX;
    const auto id = skin();
    // Tested ahead of the version, so this skin stays at 0 on every system. "Galaxy" goes from -5
    // on iOS 16 to -15 on iOS 17.
    if (id == "plainnotes") return 0;
    if (from17 && isOneOf(id, {"Galaxy", "NeonBorder", "StickyNotes", "HalloweenBat", "HalloweenCastle", "BakeryShop",
                               "ChristmasCheer", "CozyChristmas"})) {
        return -15;
    }
    return -5;
}

double QuilletLarge3001View::rowsOffsetYFactor() const {
    // A factor and not a length: the decorated layout multiplies it by its vertical scale, so 9
    // becomes about 9.65 at a height of 370 against 345.
    return isOneOf(skin(), {"Galaxy", "NeonBorder", "StickyNotes"}) ? 1 : 9;
}

double QuilletLarge3001View::decoratedRowFontSize() const {
    // 12 is the size for an unknown font choice. The result also depends on the style's size
    // class: choice 0 gives 14 in class 1 and 17 in class 3.
    return choiceRowFontSize(style(), 12);
}

double QuilletLarge3001View::plainRowFontSize() const {
    switch (style().fontSizeType) {
        case 0:
            return 16;
        case 1:
            return 18;
        case 2:
            return 20;
        // Any value outside 0 to 2, negative ones included, gets the smallest size.
        default:
            return 14;
    }
}

}  // namespace quillet
