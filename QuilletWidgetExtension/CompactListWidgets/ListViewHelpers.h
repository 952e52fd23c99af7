#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"

// Texts, fonts, images and lengths that every list view of the extension shares.
namespace quillet {

// "Today" with the selected category, or the category alone (all tasks), cut to 20 characters and "...".
std::string listTitleText(const ZVWidgetStyleModel& style);
// The font of the task count beside a list's title.
Platform::UI::Font listTitleFont(const ZVWidgetStyleModel& style);
// The style's background picture from the skin image service; an empty image when there is none.
Platform::UI::Image listBackgroundImage(const ZVWidgetStyleModel& style);
// The add-task icon; none when the asset is missing.
std::optional<Platform::UI::Image> addTaskButtonImage(const ZVWidgetStyleModel& style);

// A length fixed on an iPad and scaled by the main screen's width over 375 on other devices.
double deviceRelativeLength(double length);
// The plain empty-state text's horizontal shift, fixed for the process on first use.
double sharedNoTaskLabelX();

}  // namespace quillet
