/*
 * Names the widget families and declares their conversion to and from text.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet::Platform::WidgetKit {

enum class WidgetFamily {
    systemSmall,
    systemMedium,
    systemLarge,
    systemExtraLarge,
    accessoryCircular,
    accessoryRectangular,
    accessoryInline,
};

std::string_view name(WidgetFamily family);
// None for unknown text; a text made by name() gives its family back.
std::optional<WidgetFamily> widgetFamily(std::string_view name);

}  // namespace quillet::Platform::WidgetKit
