#pragma once

#include <nlohmann/json.hpp>

namespace quillet::hosts {

// `list`: the bundle's widgets in bundle order, each {"type", "kind", "family", "intent"}.
nlohmann::ordered_json widgetList();

}  // namespace quillet::hosts
