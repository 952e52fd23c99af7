#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"

// Texts, fonts, images and lengths that every list view of the extension shares.
namespace quillet {

// "Today" with the selected category, or the category alone (all tasks), cut to 20 characters and "...".
std::string listTitleText(const ZVWidgetStyleModel& style);
// The count beside a list's title: its unfinished rows for today's list (list type "0"), else the phone app's
// stored number of all tasks.
std::string listTaskCountText(const ZVWidgetStyleModel& style, const std::vector<ZVWidgetModel>& rows);
// The font size of a list's row titles for the style's font size choice.
double listRowFontSize(int64_t fontSizeType);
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
