#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "Platform/Foundation/Error.h"
#include "Platform/ShareKit/ItemProvider.h"

namespace quillet::Platform::ShareKit {

// One item the sharing app hands over, with its attachments in order.
struct ExtensionItem {
    std::vector<std::shared_ptr<ItemProvider>> attachments;
};

// The extension's request: the input items, and its end, either completed (the share sheet closes) or
// cancelled with an error passed to the host app. The first end counts; later ones are ignored.
class ExtensionContext {
public:
    enum class State { pending, completed, cancelled };

    explicit ExtensionContext(std::vector<ExtensionItem> inputItems) : inputItems_(std::move(inputItems)) {}

    const std::vector<ExtensionItem>& inputItems() const { return inputItems_; }

    // Ends the request successfully, handing back the items; the handler, if any, runs when the host is done.
    void completeRequestReturningItems(std::vector<ExtensionItem> items, std::function<void(bool)> completionHandler);
    // Ends the request as cancelled with the error.
    void cancelRequestWithError(const Error& error);

    // What the host sees.
    State state() const;
    std::optional<Error> cancellationError() const;
    size_t returnedItemCount() const;
    // How often the extension asked to end the request (complete or cancel), the ignored calls included.
    int endRequests() const;
    // Waits until the loads started on the input items' providers have ended or the deadline has passed; the
    // number of loads still running.
    size_t waitForLoads(std::chrono::steady_clock::time_point deadline) const;

private:
    std::vector<ExtensionItem> inputItems_;
    mutable std::mutex mutex_;
    State state_ = State::pending;
    std::optional<Error> error_;
    size_t returnedItems_ = 0;
    int endRequests_ = 0;
};

}  // namespace quillet::Platform::ShareKit
