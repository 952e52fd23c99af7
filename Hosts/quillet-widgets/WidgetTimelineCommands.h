#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Platform/WidgetKit/WidgetRenderingMode.h"

namespace quillet::hosts {

// What the widget service asks a widget's provider for.
enum class ProviderRequest { placeholder, snapshot, timeline };

// `placeholder`, `snapshot`, `timeline`: asks the provider of the widget of that kind, with its configuration
// intent (new, or restored from the `--config` archive), for the device's size of the widget's family, and
// resolves each entry's view at that size in the rendering mode the system draws the widget in. Prints
//   {"entries": [{"date", "view"}], "policy": {"after": date or null}, "reloads": [kind or null ...],
//    "events": [usage events appended to the event log], "analytics": [{"name", "parameters"} reported]}
// with dates as ISO-8601 texts in the device time zone. Throws std::invalid_argument for an unknown kind or a
// widget without a provider here.
nlohmann::ordered_json widgetTimeline(
    ProviderRequest request, const std::string& kind, const std::optional<std::string>& configFile,
    Platform::WidgetKit::WidgetRenderingMode renderingMode = Platform::WidgetKit::WidgetRenderingMode::fullColor);

// The rendering mode of its printed name ("fullColor", "accented", "vibrant"); none for another text.
std::optional<Platform::WidgetKit::WidgetRenderingMode> widgetRenderingMode(const std::string& name);

}  // namespace quillet::hosts
