#pragma once

// A session delegate for tests: it records what arrives and lets a test wait for it.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Connectivity/Session.h"

namespace quillet::Platform::Connectivity::testing {

class RecordingDelegate : public SessionDelegate {
public:
    // Answer messages that ask for one with {"echo": the message's "text"}, unless told to stay silent.
    bool answers = true;

    void sessionDidReceiveMessage(Session&, const Dictionary& message, const ReplyHandler& reply) override {
        std::lock_guard lock(mutex_);
        messages_.push_back(message);
        if (reply && answers) {
            auto found = message.find("text");
            reply({{"echo", found == message.end() ? PropertyValue(std::string()) : found->second}});
        }
        changed_.notify_all();
    }
    void sessionDidReceiveUserInfo(Session&, const Dictionary& userInfo) override {
        std::lock_guard lock(mutex_);
        userInfos_.push_back(userInfo);
        changed_.notify_all();
    }
    void sessionReachabilityDidChange(Session& session) override {
        std::lock_guard lock(mutex_);
        reachability_.push_back(session.isReachable());
        changed_.notify_all();
    }
    void sessionLinkDidFail(Session&, const LinkFault& fault) override {
        std::lock_guard lock(mutex_);
        faults_.push_back(fault);
        changed_.notify_all();
    }

    // Waits until at least count transfers arrived; returns them.
    std::vector<Dictionary> waitForUserInfos(size_t count,
                                             std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return userInfos_.size() >= count; });
        return userInfos_;
    }
    std::vector<Dictionary> waitForMessages(size_t count,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return messages_.size() >= count; });
        return messages_;
    }
    // Waits until at least count faults were reported; returns them.
    std::vector<LinkFault> waitForFaults(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return faults_.size() >= count; });
        return faults_;
    }
    std::vector<bool> reachability() {
        std::lock_guard lock(mutex_);
        return reachability_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Dictionary> messages_;
    std::vector<Dictionary> userInfos_;
    std::vector<bool> reachability_;
    std::vector<LinkFault> faults_;
};

// The "n" values of a list of transfers.
inline std::vector<int64_t> numbers(const std::vector<Dictionary>& userInfos) {
    std::vector<int64_t> out;
    for (const auto& u : userInfos) {
        auto found = u.find("n");
        out.push_back(found != u.end() && found->second.is<int64_t>() ? *found->second.get<int64_t>() : -1);
    }
    return out;
}

// A result handed over from a session's queue.
template <typename T>
class Handoff {
public:
    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
        changed_.notify_all();
    }
    std::optional<T> wait(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, timeout, [&] { return value_.has_value(); });
        return value_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<T> value_;
};

}  // namespace quillet::Platform::Connectivity::testing
