#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace quillet::hosts {

// The options every host takes; they fill the process's Platform::Environment.
struct HostOptions {
    std::optional<std::string> container;  // none: this user's copy of the bundled sample
    bool noContainer = false;
    std::optional<std::string> now;
    std::optional<std::string> timeZone;
    std::optional<std::string> locale;
    std::optional<std::string> systemVersion;
    std::optional<std::string> device;
    bool mac = false;
};

// The exit status of a host whose command line cannot be run (an unknown or bad option, a missing argument or
// command) or whose command fails.
inline constexpr int kErrorExitStatus = 2;

// Adds the global options to the host's command line. Call it before adding the commands: they then pass the
// global options they do not know on to the host, so the options are taken before and after the command.
void addGlobalOptions(CLI::App& app, HostOptions& options);

// Parses the command line. None when it can be run; else the status to exit with, after CLI11's message on
// stderr (or the help on stdout, status 0).
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv);

// Applies the options to the environment; throws std::invalid_argument with a readable message.
void applyHostOptions(const HostOptions& options, bool isExtension);

// Prints one JSON document on stdout.
void printJSON(const nlohmann::ordered_json& document);

}  // namespace quillet::hosts
