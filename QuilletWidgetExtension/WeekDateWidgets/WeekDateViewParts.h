#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"

// View pieces the week and date views share.
namespace quillet {

// The skins the week views draw in their decorated layout.
bool isWeekDecoratedSkin(const std::optional<std::string>& skinId);

// The deep link of a selected day: the prefix and the day text, or "quillet://" when that makes no valid URL.
std::string selectedDayLink(const std::string& prefix, const std::string& dayText);

// The layers under a solid-colour skin's background picture: from iOS 16 the solid colour background, below it
// the background colour with a 0.16 wash of the primary colour (of white for "white"). None for other skins.
std::vector<Platform::UI::View> solidColorLayers(const Platform::UI::EnvironmentValues& environment,
                                                 const std::shared_ptr<ZVWidgetStyleModel>& style);

// A background picture stretched to fill the size, moved down by offsetY.
Platform::UI::View filledBackgroundImage(const Platform::UI::Image& image, Platform::UI::Size size, double offsetY = 0);

// The background picture as the rendering-mode views draw it from iOS 18: desaturated at accentedOpacity and
// never accent-tinted while the widget service tints widgets, otherwise as filledBackgroundImage.
Platform::UI::View renderingModeBackgroundImage(const Platform::UI::EnvironmentValues& environment,
                                                const Platform::UI::Image& image, Platform::UI::Size size,
                                                double offsetY, double accentedOpacity);

// A named add-task icon drawn by its shape in the tint: side × side, moved right by offsetX.
Platform::UI::View addTaskIcon(const std::string& assetName, const Platform::UI::Color& tint, double side,
                               double offsetX);

// A strip day's button: a tap makes the day text the selected widget day and reloads every widget.
Platform::UI::View weekDayButton(const std::optional<std::string>& dayText, const Platform::UI::View& label);

// The week views' row font size: 14 (15 for size class 3) plus 2, 4 or 6 for the font size choices 0, 1 and 2;
// 14 for any other choice.
double weekRowFontSize(const ZVWidgetStyleModel& style);

}  // namespace quillet
