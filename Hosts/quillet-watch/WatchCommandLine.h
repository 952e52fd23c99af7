#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-watch/WatchScreenCommands.h"

namespace quillet::hosts {

// The command line of quillet-watch: the global options, `--store`, and one command: `sync`, `tasks`,
// `categories`, `events`, `edit`, `screen`, or one of the user's actions (`tap-checkbox`, `collapse`,
// `pick-category`, `new-task`, `check-in`, `toggle-done`, `toggle-subtask`), each with its own options. Options
// are taken before and after the command.
class WatchCommandLine {
public:
    WatchCommandLine();
    WatchCommandLine(const WatchCommandLine&) = delete;
    WatchCommandLine& operator=(const WatchCommandLine&) = delete;

    // None when the command line can be run; else the status to exit with (see parseCommandLine).
    std::optional<int> parse(int argc, const char* const* argv);

    const HostOptions& options() const { return options_; }
    // The chosen command's name.
    std::string command() const;
    const std::optional<std::string>& store() const { return store_; }
    // The phone's socket the command links to; none for a phone that is away.
    std::optional<std::string> phoneSocket() const;
    // The user's action, when the command is one.
    std::optional<WatchAction> action() const;

    // Runs the parsed command on the watch's store (linked to the phone when the command names one); the document
    // it prints. Throws WaitFailure when the phone does not answer in time or another process holds the store,
    // std::invalid_argument when the user could not do what the command asks.
    nlohmann::ordered_json run() const;

private:
    bool acting() const;

    CLI::App app_{"the watch app, its store and its link to the phone", "quillet-watch"};
    HostOptions options_;
    std::optional<std::string> store_;
    double timeoutSeconds_ = 60;

    CLI::App* sync_ = nullptr;
    std::string syncPhone_;
    CLI::App* tasks_ = nullptr;
    bool sorted_ = false;
    CLI::App* categories_ = nullptr;
    CLI::App* events_ = nullptr;
    CLI::App* edit_ = nullptr;
    int64_t editCreateTime_ = 0;
    std::optional<std::string> editTitle_;
    std::optional<bool> editFinished_;
    CLI::App* screen_ = nullptr;
    std::string screenName_;
    std::optional<int64_t> screenTask_;

    // The user's actions; each may link to the phone, which then takes what the action sent.
    std::vector<CLI::App*> actions_;
    WatchAction action_;
    std::optional<std::string> actionPhone_;
    std::string slots_;  // check-in: "1,0,1"
    bool save_ = false;
    bool cancel_ = false;
    bool all_ = false;
};

}  // namespace quillet::hosts
