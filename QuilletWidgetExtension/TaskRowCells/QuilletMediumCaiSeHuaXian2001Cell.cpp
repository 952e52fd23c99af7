/*
 * Builds one medium row in a decorated skin. The static helpers turn the skin into check box
 * images and text colours; body combines them with the skin's optional special style and passes
 * everything to decoratedMediumRow, which does the layout for each system version. Values set by a
 * special style win over the defaults here, except that a few skins always use a tinted stock
 * check box.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"

#include <algorithm>
#include <array>
#include <string>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedMediumRow.h"
#include "QuilletWidgetExtension/TaskRowCells/DecoratedRowStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace UI = Platform::UI;

namespace {

// Skins with both check boxes of their own; "caihongxiangrikui" has only its own open one, "Galaxy" and
// "lansehuaduo" only their own finished one.
constexpr std::array<std::string_view, 13> kOwnCheckBoxSkins = {
    "caisehuaxian", "jianyuebiji",  "merrychrismas",   "plainnotes", "Blossom",        "FloralWhisper", "NeonBorder",
    "StickyNotes",  "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer", "CozyChristmas"};

// The match is exact and case-sensitive: "Blossom" is found, "blossom" is not.
bool hasOwnCheckBox(const std::string& skin) {
    return std::find(kOwnCheckBoxSkins.begin(), kOwnCheckBoxSkins.end(), skin) != kOwnCheckBoxSkins.end();
}

}  // namespace

// Later rules override earlier ones: the stock name, then the skin's own image, then the special
// style's name for this cellIndex, and last the two tinted skins, which return whatever name was
// chosen before. So "caisehuaxian" gives "caisehuaxianwidgetundone" unless a special style names
// another image, and "Galaxy" gives the stock box tinted #FFF0A4.
std::optional<UI::Image> QuilletMediumCaiSeHuaXian2001Cell::openCheckBoxImage(const ZVWidgetStyleModel& style,
                                                                              int64_t cellIndex) {
    const std::string skin = style.skinId.value_or("");
    std::string name = "widgetundone";
    if (hasOwnCheckBox(skin) || skin == "caihongxiangrikui") name = skin + "widgetundone";
    if (auto special = specialStyleUndoneIconName(style, cellIndex)) name = *special;
    if (skin == "yekongxingqiu") return rowImageTinted("widgetundone", UI::Color::white());
    if (skin == "Galaxy") return rowImageTinted("widgetundone", UIColor("#FFF0A4"));
    return rowImage(name);
}

std::optional<UI::Image> QuilletMediumCaiSeHuaXian2001Cell::doneCheckBoxImage(const ZVWidgetStyleModel& style) {
    const std::string skin = style.skinId.value_or("");
    std::string name = "widgetdone";
    if (hasOwnCheckBox(skin) || skin == "Galaxy" || skin == "lansehuaduo") name = skin + "widgetdone";
    // A special style without a doneIcon falls back to the skin-prefixed name, even for a skin
    // outside the lists above, so that skin needs an image of that name.
    if (auto special = specialStyleForSkin(style)) name = special->doneIcon.value_or(skin + "widgetdone");
    // "Galaxy" has no tinted case here, unlike in openCheckBoxImage, because it has a finished
    // image of its own.
    if (skin == "yekongxingqiu") return rowImageTinted("widgetdone", UI::Color::white());
    return rowImage(name);
}

UI::Color QuilletMediumCaiSeHuaXian2001Cell::primaryTextColor(const ZVWidgetStyleModel& style) {
    return decoratedPrimaryTextColor(style, DecoratedRow::medium);
}

UI::Color QuilletMediumCaiSeHuaXian2001Cell::mutedTextColor(const ZVWidgetStyleModel& style) {
    return decoratedMutedTextColor(style, DecoratedRow::medium);
}

UI::View QuilletMediumCaiSeHuaXian2001Cell::body(const UI::EnvironmentValues& env) const {
    const auto& style = widgetStyleModel;
    auto special = specialStyleForSkin(style);
    // Only the presence of checkboxIconSize matters in this method: it changes offsets, while the
    // icon itself is still sized by iconWH.
    bool setsIconSize = special && special->checkboxIconSize;
    UI::View icon = isHabitTask(data)
                        ? habitIcon(data)
                        : rowIcon(data.isFinish ? doneCheckBoxImage(style) : openCheckBoxImage(style, cellIndex),
                                  UI::ContentMode::fill, iconWH);
    // A style without a skinId compares unequal here and leaves the time unshifted.
    auto time =
        rowTimeLabel(rowTimeText(data, style), mutedTextColor(style)).offset(style.skinId == "lansehuaduo" ? 10 : 0, 0);
    // For the title shift an explicit checkboxTextOffsetX wins; otherwise a style that sets the
    // icon size pulls the title 10 to the left, and any other leaves it alone. The same icon size
    // flag zeroes the check box offsets, and it is tested before the widget id below 17: a 12002
    // check box there sits at -5, or at 0 when the style sets the size.
    return decoratedMediumRow({.task = data,
                               .style = style,
                               .scaleW = scaleW,
                               .font = rowFont(fontSize),
                               .primary = primaryTextColor(style),
                               .muted = mutedTextColor(style),
                               .openBandColor = RoundedRectangleColor,
                               .bandShiftX = 5,
                               .struckFrom26 = true,
                               // The special style's shift of the title stacks (from version 17 only).
                               .titleShiftX = special && special->checkboxTextOffsetX ? *special->checkboxTextOffsetX
                                              : setsIconSize                          ? -10
                                                                                      : 0,
                               .spacing = special && special->checkboxTextSpacing ? *special->checkboxTextSpacing : 8,
                               .icon = icon,
                               .time = time,
                               .iconX = {.from17 = style.widgetid == "12002" || setsIconSize ? 0.0 : 5.0,
                                         .list11001 = setsIconSize ? 0.0 : 5.0,
                                         .habitBefore17 = 2,
                                         .otherBefore17 = setsIconSize                ? 0.0
                                                          : style.widgetid == "12002" ? -5.0
                                                                                      : 0.0}},
                              env);
}

}  // namespace quillet
