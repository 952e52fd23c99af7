#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace quillet::Platform {

// Cross-process notifications by name, without payload: a post reaches every process of this user that observes
// the name at that moment (the phone app learns that widget data changed). Each observer is a UNIX datagram
// socket in the user's private directory; a post sends one datagram to each socket registered for the name.
class DarwinNotificationCenter {
public:
    using Token = uint64_t;

    static DarwinNotificationCenter& shared();

    // Delivers at once and does not wait for observers; sockets of processes that are gone are removed.
    void post(const std::string& name);

    // The callback runs on a thread of the observer's own, once per post received. Returns 0 when the
    // observer could not be registered.
    Token addObserver(const std::string& name, std::function<void()> callback);
    void removeObserver(Token token);

    ~DarwinNotificationCenter();

private:
    struct Observer;
    std::mutex mutex_;
    std::map<Token, std::unique_ptr<Observer>> observers_;
    Token nextToken_ = 1;
};

}  // namespace quillet::Platform
