#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

// Texts, fonts, images and lengths that every list view of the extension shares.
namespace quillet {

// "Today" with the selected category, or the category alone (all tasks), cut to 20 characters and "...".
std::string listTitleText(const ZVWidgetStyleModel& style);
// The count beside a list's title: the open tasks of the selection for today's list (list type "0"; sample rows
// are no tasks and never count), else the phone app's stored number of all tasks.
std::string listTaskCountText(const ZVWidgetStyleModel& style, const ListRowSelection& selection);
// A row wrapped in its task link (the prefix and the task's createTime in decimal), as ZVWidgetIntentSafeLink
// gives it below iOS 17; a sample row stays unlinked.
Platform::UI::View listRowLink(const std::string& prefix, const ZVWidgetModel& task, const Platform::UI::View& row);
// The six highlight colours of the decorated rows of "caisehuaxian", by row position, each at alpha 0.3.
std::vector<Platform::UI::Color> listRowHighlightColors();
// The font size of a list's row titles for the style's font size choice.
double listRowFontSize(int64_t fontSizeType);
// The font size of rows that follow the style's font size choice: base (15 in size class 3) plus 2, 4 or 6 points
// for the choices 0, 1 and 2; base itself for any other choice. The week and month views' day lists use base 14.
double choiceRowFontSize(const ZVWidgetStyleModel& style, double base = 14);
// The font of the task count beside a list's title.
Platform::UI::Font listTitleFont(const ZVWidgetStyleModel& style);
// The title font of the large list view's decorated header and of the small list view's: system 16 semibold.
Platform::UI::Font largeListTitleFont();
// The style's background picture from the skin image service; an empty image when there is none.
Platform::UI::Image listBackgroundImage(const ZVWidgetStyleModel& style);
// The add-task icon; none when the asset is missing.
std::optional<Platform::UI::Image> addTaskButtonImage(const ZVWidgetStyleModel& style);

// A background picture stretched to fill the size, moved down by offsetY when given. With an accentedOpacity (drawn
// while the widget service tints widgets): desaturated, out of the accent group and at that opacity.
Platform::UI::View backgroundPicture(const Platform::UI::Image& picture, Platform::UI::Size size,
                                     std::optional<double> offsetY = std::nullopt,
                                     std::optional<double> accentedOpacity = std::nullopt);
// The list views' background picture from iOS 18: filled into the size, and in the accented rendering mode
// desaturated, not accentable and at opacity 0.3 (each form type-erased); below 18 the plain filled picture.
Platform::UI::View renderingModeBackground(const Platform::UI::Image& picture, Platform::UI::Size size,
                                           const Platform::UI::EnvironmentValues& environment);
// The decorated layouts' panel over the background: black for "NeonBorder", else clear, inset 4 points on every
// side, with rounded continuous corners of the device-relative 18; from iOS 26 accentable at opacity 0.6, from
// iOS 16 not accentable, below 16 unmarked.
Platform::UI::View decoratedListPanel(const ZVWidgetStyleModel& style, Platform::UI::Size size,
                                      const Platform::UI::EnvironmentValues& environment);
// A day of a month grid or week strip: a 20 × 20 rounded square (radius 10, continuous corners) in the fill with
// the label centred over it.
Platform::UI::View centeredDateButtonStack(const Platform::UI::Color& fill, const Platform::UI::View& label);

// A length fixed on an iPad and scaled by the main screen's width over 375 on other devices.
double deviceRelativeLength(double length);
// The plain empty-state text's horizontal shift, fixed for the process on first use.
double sharedNoTaskLabelX();

}  // namespace quillet
