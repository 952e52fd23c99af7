/*
 * Turns a style row into the text and accent colours of the summary views. The four named colours
 * are thin calls that differ in the stored field they pass and in their three hex values, while
 * v394StyleColor holds the whole decision.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Colors.h"

#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {

namespace UI = Platform::UI;

bool isNonBlank(const std::optional<std::string>& text) {
    return text && !Platform::Text::trimmingWhitespaceAndNewlines(*text).empty();
}

bool isWhiteSkin(const ZVWidgetStyleModel& style) {
    return style.skinId == "white";
}

UI::Color v394StyleColor(const ZVWidgetStyleModel& style, const std::optional<std::string>& ownColor,
                         const char* onWhiteSkin, const char* whenLight, const char* whenDark) {
    // This test must stay first: a "white" row with chText "#FF0000" still gets the fixed colour.
    // The comparison is exact, so a row without a skin id falls through to the next rules.
    if (isWhiteSkin(style)) return UIColor(onWhiteSkin);
    if (isNonBlank(ownColor)) return UIColor(*ownColor);
    return UIColor(style.isLight ? whenLight : whenDark);
}

UI::Color v394PrimaryTextColor(const ZVWidgetStyleModel& style) {
    return v394StyleColor(style, style.chText, "#243952", "#243952", "#FFFFFF");
}

UI::Color todayNextSecondaryTextColor(const ZVWidgetStyleModel& style) {
    return v394StyleColor(style, style.chText, "#031B38", "#243952", "#FFFFFF");
}

UI::Color v394AccentColor(const ZVWidgetStyleModel& style) {
    return v394StyleColor(style, style.chPrimary, "#0091FF", "#0091FF", "#FFFFFF");
}

UI::Color weekViewAccentColor(const ZVWidgetStyleModel& style) {
    return v394StyleColor(style, style.chPrimary, "#0091FF", "#1479FF", "#FFFFFF");
}

}  // namespace quillet
