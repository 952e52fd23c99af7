#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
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

// The exit statuses of every host: 0 success (and --help); kErrorExitStatus for a command line it cannot run
// or input it cannot use (an unknown command or option, a bad value, an unknown kind, task or file); and
// kWaitExitStatus when a peer or a lock it waited for did not come.
inline constexpr int kErrorExitStatus = 2;
inline constexpr int kWaitExitStatus = 1;

// Thrown by a host's command when the peer or the lock it waited for did not come (exit status 1).
class WaitFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The global options a host offers beside the clock, zone, locale and system version: only those it reads.
struct GlobalOptionChoice {
    bool container = true;  // --container and --no-container
    bool device = true;     // --device
    bool mac = true;        // --mac
};

// Adds the global options to the host's command line. Call it before adding the commands: they then pass the
// global options they do not know on to the host, so the options are taken before and after the command.
void addGlobalOptions(CLI::App& app, HostOptions& options, GlobalOptionChoice choice = {});

// Parses the command line. None when it can be run; else the status to exit with, after a message on stderr
// (an unknown command or option is named, a command with the commands there are) or the help on stdout (status
// 0). Each command's help lists the global options too.
std::optional<int> parseCommandLine(CLI::App& app, int argc, const char* const* argv);

// What a host does with the app-group container when no --container is given.
enum class ContainerUse {
    userSampleCopy,  // works on this user's copy of the bundled sample, made on first use
    none,            // reads nothing there: no copy is made
};

// Applies the options to the environment; throws std::invalid_argument with a readable message. A --container
// must name an existing directory: nothing is created for it. Throws std::runtime_error naming the resource
// directory when it is missing or lacks the localisation tables (before any copy of the sample is made).
void applyHostOptions(const HostOptions& options, bool isExtension, ContainerUse use = ContainerUse::userSampleCopy);

// Runs a host's parsed command with the exit-status policy above: 0 when it returns; kWaitExitStatus for a
// WaitFailure and kErrorExitStatus for any other exception, each after "<program>: <message>" on stderr.
int runCommand(const char* program, const std::function<void()>& command);

// Prints one JSON document on stdout.
void printJSON(const nlohmann::ordered_json& document);

}  // namespace quillet::hosts
