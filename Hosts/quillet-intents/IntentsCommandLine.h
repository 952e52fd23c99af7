#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Hosts/common/HostOptions.h"

namespace quillet::hosts {

// The command line of quillet-intents: the global options and the command `options` with either `--intent` and
// `--parameter` or `--all`, and `--images`. Options are taken before and after the command.
class IntentsCommandLine {
public:
    IntentsCommandLine();
    IntentsCommandLine(const IntentsCommandLine&) = delete;
    IntentsCommandLine& operator=(const IntentsCommandLine&) = delete;

    // None when the command line can be run; else the status to exit with (see parseCommandLine).
    std::optional<int> parse(int argc, const char* const* argv);

    const HostOptions& options() const { return options_; }
    const std::string& intentType() const { return intentType_; }
    const std::string& parameter() const { return parameter_; }
    bool all() const { return all_; }
    const std::optional<std::string>& imagesDirectory() const { return imagesDirectory_; }

    // Runs the parsed command on the environment the options filled; the document it prints.
    nlohmann::ordered_json run() const;

private:
    CLI::App app_{"the intents service for the intents extension", "quillet-intents"};
    HostOptions options_;
    std::string intentType_;
    std::string parameter_;
    bool all_ = false;
    std::optional<std::string> imagesDirectory_;
};

}  // namespace quillet::hosts
