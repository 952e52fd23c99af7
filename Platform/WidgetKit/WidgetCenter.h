#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace quillet::Platform::WidgetKit {

// The widget service's reload entry point. Here it records each request in order so the host and the tests
// can see what was asked for.
class WidgetCenter {
public:
    struct ReloadRequest {
        std::optional<std::string> kind;  // none: reload all timelines
        bool operator==(const ReloadRequest&) const = default;
    };

    static WidgetCenter& shared();

    void reloadAllTimelines();
    void reloadTimelines(const std::string& ofKind);

    std::vector<ReloadRequest> requests() const;
    // Returns the recorded requests and forgets them.
    std::vector<ReloadRequest> takeRequests();

private:
    mutable std::mutex mutex_;
    std::vector<ReloadRequest> requests_;
};

}  // namespace quillet::Platform::WidgetKit
