#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace quillet::Platform {

// The process's in-process notification centre: observers of a name are called, on the posting thread, each
// time that name is posted (no object, no user info).
class NotificationCenter {
public:
    using Observer = std::function<void()>;
    using Token = uint64_t;

    static NotificationCenter& defaultCenter();

    Token addObserver(const std::string& name, Observer observer);
    void removeObserver(Token token);
    void post(const std::string& name);

private:
    std::mutex mutex_;
    Token next_ = 1;
    std::map<Token, std::pair<std::string, Observer>> observers_;
};

}  // namespace quillet::Platform
