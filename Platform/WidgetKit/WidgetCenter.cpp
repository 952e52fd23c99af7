/*
 * Records reload requests in call order behind a mutex, for a reader to look at or to take away.
 */
#include "Platform/WidgetKit/WidgetCenter.h"

#include <utility>

namespace quillet::Platform::WidgetKit {

WidgetCenter& WidgetCenter::shared() {
    static WidgetCenter center;
    return center;
}

void WidgetCenter::reloadAllTimelines() {
    std::lock_guard lock(mutex_);
    requests_.push_back({std::nullopt});
}

void WidgetCenter::reloadTimelines(const std::string& ofKind) {
    std::lock_guard lock(mutex_);
    // Repeated requests for one kind are kept as separate entries, not merged.
    requests_.push_back({ofKind});
}

std::vector<WidgetCenter::ReloadRequest> WidgetCenter::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<WidgetCenter::ReloadRequest> WidgetCenter::takeRequests() {
    std::lock_guard lock(mutex_);
    // Reading and emptying happen under one lock, so a request added by another thread is never
    // lost between them.
    return std::exchange(requests_, {});
}

}  // namespace quillet::Platform::WidgetKit
