#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quillet {

// Each session manager owns one: it merges the phone's full task lists into the store and keeps the last live
// message and the last full-sync reply as published texts (observers hear of a change before it happens).
class MessageManager : public std::enable_shared_from_this<MessageManager> {
public:
    static std::shared_ptr<MessageManager> make();

    std::string receivedMessage() const;  // "No messages yet" at first
    void setReceivedMessage(std::string text);
    std::string syncResponseJSON() const;  // the last full-sync reply; empty at first
    void setSyncResponseJSON(std::string text);
    void addWillChangeObserver(std::function<void()> observer);

    // Returns at once; the text is decoded and merged later on the shared concurrent queue, and the reply goes to
    // the phone from the main queue.
    void processFullSyncJSON(std::string json);

private:
    MessageManager() = default;
    void willChange();

    mutable std::mutex mutex_;
    std::string receivedMessage_ = "No messages yet";
    std::string syncResponseJSON_;
    std::vector<std::function<void()>> observers_;
};

}  // namespace quillet
