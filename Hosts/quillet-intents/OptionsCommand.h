#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet::hosts {

// `options --intent TYPE --parameter NAME [--images DIR]`: what the intents service gets from the extension's
// handler for one option query: {"intent", "parameter", "sections": [{"title", "items": [{"identifier",
// "displayString", "subtitle", "properties", "image"}]}]}. With a directory, each preview is written there as a
// PNG file. Throws std::invalid_argument for an intent the extension does not handle or a parameter without
// options, std::runtime_error when the directory cannot be written.
nlohmann::ordered_json optionQuery(const std::string& intentType, const std::string& parameter,
                                   const std::optional<std::filesystem::path>& imagesDirectory);

// `options --all [--images DIR]`: every option query of every intent the extension handles, all at once on
// threads of their own as the service may send them: {"queries": [the documents of optionQuery, in the order of
// the extension's supported intents and each intent's parameters]}.
nlohmann::ordered_json allOptionQueries(const std::optional<std::filesystem::path>& imagesDirectory);

}  // namespace quillet::hosts
