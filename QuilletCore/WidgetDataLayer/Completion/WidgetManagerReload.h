#pragma once

#include <string>
#include <vector>

// Reload requests for the widget timelines.
namespace quillet::WidgetManager {

// The kinds whose widgets show tasks, in the order they are reloaded after a completion.
const std::vector<std::string>& taskDisplayWidgetKinds();
void reloadAllWidgets();
// A kind that no widget has is accepted and changes nothing visible.
void reloadWidgetWithKind(const std::string& kind);
// One request per kind of taskDisplayWidgetKinds(), in order.
void reloadTaskDisplayWidgets();

}  // namespace quillet::WidgetManager
