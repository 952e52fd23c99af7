#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Platform/Intents/Intent.h"

namespace quillet::hosts {

// `list`: the bundle's widgets in bundle order, each {"type", "kind", "family", "intent"}.
nlohmann::ordered_json widgetList();

// The configuration intent a widget's provider gets: a new intent of the widget's intent type, restored from
// the `--config` archive when one is given. None for an unknown intent type; throws std::invalid_argument
// when the archive cannot be used.
std::unique_ptr<Platform::Intents::Intent> configurationIntent(const std::string& intentType,
                                                               const std::optional<std::string>& configFile);

}  // namespace quillet::hosts
