/*
 * Records how a request ended and lets other threads read the outcome. Completing and cancelling
 * both count the call first and then act only while the state is pending, all under one mutex.
 * After complete and then cancel, the count is 2, the state is completed and no error is stored.
 */
#include "Platform/ShareKit/ExtensionContext.h"

namespace quillet::Platform::ShareKit {

void ExtensionContext::completeRequestReturningItems(std::vector<ExtensionItem> items,
                                                     std::function<void(bool)> completionHandler) {
    {
        std::lock_guard lock(mutex_);
        ++endRequests_;
        // Returns from the whole method, so the handler of an ignored call never runs.
        if (state_ != State::pending) return;
        state_ = State::completed;
        returnedItems_ = items.size();
    }
    // Called after the lock is released: the mutex is not recursive, so a handler that reads
    // state() would otherwise deadlock.
    if (completionHandler) completionHandler(/*expired*/ false);
}

void ExtensionContext::cancelRequestWithError(const Error& error) {
    std::lock_guard lock(mutex_);
    ++endRequests_;
    if (state_ != State::pending) return;
    state_ = State::cancelled;
    error_ = error;
}

ExtensionContext::State ExtensionContext::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::optional<Error> ExtensionContext::cancellationError() const {
    std::lock_guard lock(mutex_);
    return error_;
}

size_t ExtensionContext::returnedItemCount() const {
    std::lock_guard lock(mutex_);
    return returnedItems_;
}

int ExtensionContext::endRequests() const {
    std::lock_guard lock(mutex_);
    return endRequests_;
}

size_t ExtensionContext::waitForLoads(std::chrono::steady_clock::time_point deadline) const {
    size_t running = 0;
    for (const auto& item : inputItems_) {
        for (const auto& provider : item.attachments) {
            // The deadline is a point in time shared by all providers, so three stalled ones wait
            // until that moment once, not three times over; those reached after it still add their
            // running loads.
            if (provider) running += provider->waitForLoads(deadline);
        }
    }
    return running;
}

}  // namespace quillet::Platform::ShareKit
