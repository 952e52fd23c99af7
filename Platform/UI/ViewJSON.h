#pragma once

#include <nlohmann/json.hpp>

#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// The JSON of a tree: {"kind", "properties", "modifiers": [{"modifier": name, values...}], "children"}; empty
// parts are left out. A view type prints its own name as its kind and {"viewType": true} as its properties.
nlohmann::ordered_json toJSON(const View& view);

}  // namespace quillet::Platform::UI
