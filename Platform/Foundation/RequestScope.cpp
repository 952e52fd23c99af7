/*
 * Keeps a nesting depth, the values and the queued actions in one thread-local record, so no
 * locking is needed and only the outermost scope's destructor drains and clears them.
 */
#include "Platform/Foundation/RequestScope.h"

#include <deque>
#include <map>

namespace quillet::Platform {

namespace {

struct ThreadRequest {
    int depth = 0;
    std::map<std::type_index, std::shared_ptr<void>> values;
    std::deque<std::function<void()>> atEnd;
};

ThreadRequest& threadRequest() {
    static thread_local ThreadRequest request;
    return request;
}

}  // namespace

RequestScope::RequestScope() {
    ++threadRequest().depth;
}

RequestScope::~RequestScope() {
    auto& request = threadRequest();
    if (request.depth == 1) {
        // Still inside the request: the actions see its values, and what they add runs in turn.
        while (!request.atEnd.empty()) {
            // Moved out and popped before it runs, since an action may push to this queue: with A
            // and B queued, one that A adds runs after B.
            auto action = std::move(request.atEnd.front());
            request.atEnd.pop_front();
            // Destructors are noexcept by default, so an exception escaping here would terminate
            // the process.
            try {
                action();
            } catch (...) {
            }
        }
    }
    if (--request.depth == 0) request.values.clear();
}

bool RequestScope::isActive() {
    return threadRequest().depth > 0;
}

void RequestScope::atEnd(std::function<void()> action) {
    if (!isActive()) {
        action();
        return;
    }
    threadRequest().atEnd.push_back(std::move(action));
}

std::shared_ptr<void>& RequestScope::slotFor(std::type_index type) {
    return threadRequest().values[type];
}

}  // namespace quillet::Platform
