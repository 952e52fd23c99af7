#include "Platform/ShareKit/ItemProvider.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/ShareKit/TypeIdentifiers.h"

namespace quillet::Platform::ShareKit {

// The loads of one provider that have started and not yet ended. Shared with each load's completion, so a
// completion that runs after the provider is gone still counts down safely.
struct ItemProvider::LoadCounter {
    std::mutex mutex;
    std::condition_variable changed;
    size_t running = 0;

    void started() {
        std::lock_guard lock(mutex);
        ++running;
    }
    void ended() {
        {
            std::lock_guard lock(mutex);
            --running;
        }
        changed.notify_all();
    }
};

ItemProvider::ItemProvider() : running_(std::make_shared<LoadCounter>()) {}

std::shared_ptr<ItemProvider> ItemProvider::withItem(std::string typeIdentifier, LoadedItem item) {
    auto provider = std::make_shared<ItemProvider>();
    provider->registerItem(std::move(typeIdentifier), [item = std::move(item)](const LoadCompletion& completion) {
        completion(item, std::nullopt);
    });
    return provider;
}

void ItemProvider::registerItem(std::string typeIdentifier, ItemLoader loader) {
    registrations_.push_back({std::move(typeIdentifier), std::move(loader)});
}

bool ItemProvider::hasItemConformingToTypeIdentifier(std::string_view typeIdentifier) const {
    for (const auto& r : registrations_) {
        if (TypeIdentifiers::conforms(r.typeIdentifier, typeIdentifier)) return true;
    }
    return false;
}

void ItemProvider::loadItemForTypeIdentifier(const std::string& typeIdentifier, LoadCompletion completion) const {
    const Registration* found = nullptr;
    for (const auto& r : registrations_) {
        if (TypeIdentifiers::conforms(r.typeIdentifier, typeIdentifier)) {
            found = &r;
            break;
        }
    }
    running_->started();
    // The completion runs once, however often a loader calls it, and counts the load as ended once it has
    // returned, so whatever it posted is already queued.
    auto counter = running_;
    auto called = std::make_shared<std::atomic<bool>>(false);
    LoadCompletion counted = [counter, called, completion = std::move(completion)](LoadedItem item,
                                                                                   std::optional<Error> error) {
        if (called->exchange(true)) return;
        completion(std::move(item), std::move(error));
        counter->ended();
    };
    if (!found) {
        DispatchQueue::global().async([counted = std::move(counted), typeIdentifier] {
            counted(std::monostate{}, Error("ItemProviderError", -1000, "no item of type " + typeIdentifier));
        });
        return;
    }
    DispatchQueue::global().async([loader = found->loader, counted = std::move(counted)] { loader(counted); });
}

size_t ItemProvider::waitForLoads(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(running_->mutex);
    running_->changed.wait_until(lock, deadline, [this] { return running_->running == 0; });
    return running_->running;
}

}  // namespace quillet::Platform::ShareKit
