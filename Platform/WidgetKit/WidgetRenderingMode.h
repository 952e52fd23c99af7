#pragma once

#include <string_view>

namespace quillet::Platform::WidgetKit {

// How the widget service draws a widget: in full colour, tinted with the accent colour (accented), or as a
// monochrome vibrant layer (lock screen).
enum class WidgetRenderingMode { fullColor, accented, vibrant };

// How an image is drawn in the accented mode.
enum class AccentedRenderingMode { accented, desaturated, accentedDesaturated, fullColor };

std::string_view name(WidgetRenderingMode value);
std::string_view name(AccentedRenderingMode value);

}  // namespace quillet::Platform::WidgetKit
