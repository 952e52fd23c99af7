/*
 * Guards two published texts and the observer list with one mutex, and hands full-sync text to a
 * background queue for merging. Setters notify first and store afterwards, so an observer that
 * reads the text still gets the old one.
 */
#include "ZuvoWatch/WatchDataSync/MessageManager.h"

#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"

namespace quillet {

// The constructor is private, which rules out make_shared; shared ownership is needed for
// shared_from_this below.
std::shared_ptr<MessageManager> MessageManager::make() {
    return std::shared_ptr<MessageManager>(new MessageManager());
}

std::string MessageManager::receivedMessage() const {
    std::lock_guard lock(mutex_);
    return receivedMessage_;
}

void MessageManager::setReceivedMessage(std::string text) {
    // Called before locking, as it takes the same non-recursive mutex.
    willChange();
    std::lock_guard lock(mutex_);
    receivedMessage_ = std::move(text);
}

std::string MessageManager::syncResponseJSON() const {
    std::lock_guard lock(mutex_);
    return syncResponseJSON_;
}

void MessageManager::setSyncResponseJSON(std::string text) {
    willChange();
    std::lock_guard lock(mutex_);
    syncResponseJSON_ = std::move(text);
}

void MessageManager::addWillChangeObserver(std::function<void()> observer) {
    std::lock_guard lock(mutex_);
    observers_.push_back(std::move(observer));
}

void MessageManager::willChange() {
    std::vector<std::function<void()>> observers;
    {
        std::lock_guard lock(mutex_);
        // Observers run on a copy, outside the lock, so they may call back into this object.
        observers = observers_;
    }
    for (const auto& observer : observers) observer();
}

void MessageManager::processFullSyncJSON(std::string json) {
    // The captured self keeps the manager alive until the merge has run.
    WatchWork::async(Platform::DispatchQueue::global(), [self = shared_from_this(), json = std::move(json)]() mutable {
        decodeAndMergeFullSync(std::move(json), *self);
    });
}

}  // namespace quillet
