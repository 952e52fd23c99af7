#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Color.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

// The colours of the summary views, each chosen from the style row by one rule: the skin "white" has a fixed
// colour; any other skin takes the row's own colour text when it is not blank (used as stored, blanks included),
// else a fixed colour for light rows and another for dark ones.
namespace quillet {

// A colour text that is not empty after trimming white space and line breaks.
bool isNonBlank(const std::optional<std::string>& text);

// The rule above with the three fixed hex colours.
Platform::UI::Color v394StyleColor(const ZVWidgetStyleModel& style, const std::optional<std::string>& ownColor,
                                   const char* onWhiteSkin, const char* whenLight, const char* whenDark);

// Text: "#243952" on white, chText, "#243952" light, "#FFFFFF" dark.
Platform::UI::Color v394PrimaryTextColor(const ZVWidgetStyleModel& style);
// Text: "#031B38" on white, chText, "#243952" light, "#FFFFFF" dark.
Platform::UI::Color todayNextSecondaryTextColor(const ZVWidgetStyleModel& style);
// Accent: "#0091FF" on white, chPrimary, "#0091FF" light, "#FFFFFF" dark.
Platform::UI::Color v394AccentColor(const ZVWidgetStyleModel& style);
// Accent: "#0091FF" on white, chPrimary, "#1479FF" light, "#FFFFFF" dark.
Platform::UI::Color weekViewAccentColor(const ZVWidgetStyleModel& style);

bool isWhiteSkin(const ZVWidgetStyleModel& style);

}  // namespace quillet
