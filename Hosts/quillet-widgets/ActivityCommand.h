#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet::hosts {

// `activity --state FILE [--attributes FILE]`: hands the bundle's live activity a content state (and attributes)
// as the phone app publishes them, and prints the presentations it builds, resolved on the device:
//   {"lockScreen": view,
//    "dynamicIsland": {"expanded": {"leading": view, "trailing": view, "bottom": view}, "compactLeading": view,
//                      "compactTrailing": view, "minimal": view, "keylineTint": colour or null},
//    "links": [every deep link a tap can open, in tree order, each once]}
// Throws std::invalid_argument (with the reason) when a file cannot be read, a value does not decode, or the
// bundle offers no live activity on the system version.
nlohmann::ordered_json activityPresentation(const std::string& stateFile,
                                            const std::optional<std::string>& attributesFile);

}  // namespace quillet::hosts
