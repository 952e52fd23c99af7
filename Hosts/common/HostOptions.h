#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet::hosts {

// The options every host takes; they fill the process's Platform::Environment.
struct HostOptions {
    std::string container;
    bool noContainer = false;
    std::optional<std::string> now;
    std::optional<std::string> timeZone;
    std::optional<std::string> locale;
    std::optional<std::string> systemVersion;
    std::optional<std::string> device;
    bool mac = false;
};

void addGlobalOptions(CLI::App& app, HostOptions& options);

// Applies the options to the environment; throws std::invalid_argument with a readable message.
void applyHostOptions(const HostOptions& options, bool isExtension);

// Prints one JSON document on stdout.
void printJSON(const nlohmann::ordered_json& document);

}  // namespace quillet::hosts
