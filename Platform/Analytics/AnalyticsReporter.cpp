/*
 * Collects reported events in one process-wide list under a lock until a caller takes them.
 */
#include "Platform/Analytics/AnalyticsReporter.h"

#include <utility>

namespace quillet::Platform::Analytics {

Reporter& Reporter::shared() {
    static auto* reporter = new Reporter;
    return *reporter;
}

void Reporter::report(std::string name, std::map<std::string, std::string> parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::move(name), std::move(parameters)});
}

std::vector<Event> Reporter::takeEvents() {
    std::lock_guard lock(mutex_);
    // The swap happens under the lock, so a concurrent report lands in this batch or the next.
    return std::exchange(events_, {});
}

}  // namespace quillet::Platform::Analytics
