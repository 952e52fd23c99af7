/*
 * Keeps observers by token under one mutex. Posting copies the matching callbacks under the lock
 * and then calls them in token order, so one removed in the meantime may still be called.
 */
#include "Platform/Foundation/NotificationCenter.h"

#include <vector>

namespace quillet::Platform {

NotificationCenter& NotificationCenter::defaultCenter() {
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static auto* center = new NotificationCenter();
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Observer observer) {
    std::lock_guard lock(mutex_);
    Token token = next_++;
    observers_.emplace(token, std::make_pair(name, std::move(observer)));
    return token;
}

void NotificationCenter::removeObserver(Token token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
}

void NotificationCenter::post(const std::string& name) {
    std::vector<Observer> toCall;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, entry] : observers_) {
            if (entry.first == name) toCall.push_back(entry.second);
        }
    }
    // Called without the lock, so an observer may add or remove observers.
    for (const auto& observer : toCall) observer();
}

}  // namespace quillet::Platform
