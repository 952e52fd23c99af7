#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-share/ShareCommands.h"

namespace quillet::hosts {

// The command line of quillet-share: the global options, what is shared (`--text` or `--items`), the
// appearance and the load timeout, and one command (`show`, `post`, `note` or `cancel`). Options are taken
// before and after the command.
class ShareCommandLine {
public:
    ShareCommandLine();
    ShareCommandLine(const ShareCommandLine&) = delete;
    ShareCommandLine& operator=(const ShareCommandLine&) = delete;

    // None when the command line can be run; else the status to exit with (see parseCommandLine).
    std::optional<int> parse(int argc, const char* const* argv);

    const HostOptions& options() const { return options_; }
    // The chosen command's name.
    std::string command() const;
    const std::optional<std::string>& text() const { return text_; }
    const std::optional<std::string>& itemsFile() const { return itemsFile_; }

    // Runs the parsed command; the document it prints. Throws std::invalid_argument for an unusable items file.
    nlohmann::ordered_json run() const;

private:
    CLI::App app_{"the share sheet for the share extension", "quillet-share"};
    HostOptions options_;
    std::optional<std::string> text_;
    std::optional<std::string> itemsFile_;
    std::string appearance_ = "light";
    double loadTimeoutSeconds_ = 2;
    std::vector<std::pair<CLI::App*, ShareAction>> commands_;
};

}  // namespace quillet::hosts
