#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet::hosts {

// Registers every app intent of the widget extension by type name.
void registerWidgetExtensionAppIntents(Platform::AppIntents::IntentRegistry& registry);

// `perform`: makes the named intent of the shared registry from "key=value" parameters (typed by the intent's
// declared parameters: 64-bit integers, "true"/"false", texts) and performs it as the widget service does.
// Prints {"result": {} or {"openURL"} or null, "error": {"domain", "code"} or null, "reloads": [kind or null for
// all, in order]}. Throws std::invalid_argument for an unknown intent or parameter, or a value that does not
// parse.
nlohmann::ordered_json performIntent(const std::string& intentName, const std::vector<std::string>& parameters);

}  // namespace quillet::hosts
