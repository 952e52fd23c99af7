#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillet::Platform::Analytics {

// One reported usage event: its name and its parameters (texts by name).
struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
    bool operator==(const Event&) const = default;
};

// The usage-analytics reporter the programs report named events to. Here it records each report in order, so the
// host and the tests can see what was reported.
class Reporter {
public:
    static Reporter& shared();

    void report(std::string name, std::map<std::string, std::string> parameters = {});

    // Returns the recorded events and forgets them.
    std::vector<Event> takeEvents();

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

}  // namespace quillet::Platform::Analytics
