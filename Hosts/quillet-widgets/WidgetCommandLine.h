#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"

namespace quillet::hosts {

// The command line of quillet-widgets: the global options, `--config`, and one command (`list`, `placeholder`,
// `snapshot`, `timeline`, `perform` or `activity`) with its own options. Options are taken before and after the
// command.
class WidgetCommandLine {
public:
    WidgetCommandLine();
    WidgetCommandLine(const WidgetCommandLine&) = delete;
    WidgetCommandLine& operator=(const WidgetCommandLine&) = delete;

    // None when the command line can be run; else the status to exit with (see parseCommandLine).
    std::optional<int> parse(int argc, const char* const* argv);

    const HostOptions& options() const { return options_; }
    // The chosen command's name.
    std::string command() const;
    const std::string& kind() const { return kind_; }
    const std::string& renderingMode() const { return renderingMode_; }
    const std::optional<std::string>& configFile() const { return configFile_; }
    const std::string& intentName() const { return intentName_; }
    const std::vector<std::string>& intentParameters() const { return intentParameters_; }

    // Runs the parsed command on the environment the options filled; the document it prints.
    nlohmann::ordered_json run() const;

private:
    CLI::App app_{"the widget service for the widget extension", "quillet-widgets"};
    HostOptions options_;
    // The archive of the configuration intent handed to a widget's provider; `list` and `perform` ignore it.
    std::optional<std::string> configFile_;
    std::string kind_;
    std::string renderingMode_ = "fullColor";  // one of widgetRenderingMode's names (the option checks it)
    std::string intentName_;
    std::vector<std::string> intentParameters_;
    std::string stateFile_;
    std::optional<std::string> attributesFile_;
    CLI::App* list_ = nullptr;
    CLI::App* perform_ = nullptr;
    CLI::App* activity_ = nullptr;
    std::vector<std::pair<CLI::App*, ProviderRequest>> providerCommands_;
};

}  // namespace quillet::hosts
