#pragma once

#include <CLI/CLI.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "Hosts/common/HostOptions.h"
#include "Hosts/quillet-phone/PhoneHost.h"

namespace quillet::hosts {

// The command line of quillet-phone: the command `serve` with the socket and the plan of what to send the watch.
// The phone's end takes none of the other hosts' global options: it reads none of them.
class PhoneCommandLine {
public:
    PhoneCommandLine();
    PhoneCommandLine(const PhoneCommandLine&) = delete;
    PhoneCommandLine& operator=(const PhoneCommandLine&) = delete;

    // None when the command line can be run; else the status to exit with (see parseCommandLine).
    std::optional<int> parse(int argc, const char* const* argv);

    const std::string& socket() const { return socket_; }
    // What the phone sends the watch.
    PhonePlan plan() const;

    // Serves the watch on the socket, one JSON line per event on out (servePhone).
    void run(std::ostream& out) const;

private:
    CLI::App app_{"the phone's end of the watch link", "quillet-phone"};
    std::string socket_;
    PhonePlan plan_;
    std::optional<std::string> fullSync_, update_, categories_;
};

}  // namespace quillet::hosts
