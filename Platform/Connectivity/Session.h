#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "Platform/Connectivity/TransferQueue.h"
#include "Platform/Connectivity/Transport.h"
#include "Platform/Connectivity/WireFrame.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Error.h"

namespace quillet::Platform::Connectivity {

enum class ActivationState { notActivated, inactive, activated };

class Session;

// What a session tells its delegate, always on the session's own queue, one call at a time.
class SessionDelegate {
public:
    using ReplyHandler = std::function<void(Dictionary)>;

    virtual ~SessionDelegate() = default;
    virtual void sessionActivationDidComplete(Session&, ActivationState, const std::optional<Error>&) {}
    // reply is empty when the sender expects no reply; otherwise calling it once answers the sender.
    virtual void sessionDidReceiveMessage(Session&, const Dictionary&, const ReplyHandler&) {}
    virtual void sessionDidReceiveUserInfo(Session&, const Dictionary&) {}
    virtual void sessionReachabilityDidChange(Session&) {}
    virtual void sessionDidFinishUserInfoTransfer(Session&, const Dictionary&) {}
    // The transport dropped a peer for a fault (a frame it refused, a peer that stalled). Not a callback of the
    // platform's session, which absorbs such faults: the hosts report them.
    virtual void sessionLinkDidFail(Session&, const LinkFault&) {}
};

// One end of the watch link. Live messages go only to a reachable peer and can be answered; user-info transfers
// are queued, whatever the reachability, and delivered in order, each exactly once, whenever the peer is
// connected: a transfer stays queued until the peer confirms it was handed to its delegate. The peer is reachable
// while the link is up and both ends have greeted each other. The last reference to a session must not be
// released on its own queue.
class Session : public std::enable_shared_from_this<Session> {
public:
    struct Options {
        // Where queued transfers are kept across runs; in memory only without one.
        std::optional<std::filesystem::path> queueDirectory;
        double replyTimeoutSeconds = 10;
    };
    using ReplyHandler = std::function<void(Dictionary)>;
    using ErrorHandler = std::function<void(const Error&)>;

    static std::shared_ptr<Session> make(std::shared_ptr<Transport> transport, Options options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The process's session, set by whoever links the program to its peer; none on a device without one.
    static std::shared_ptr<Session> defaultSession();
    static void setDefaultSession(std::shared_ptr<Session> session);
    static bool isSupported() { return defaultSession() != nullptr; }

    void setDelegate(std::weak_ptr<SessionDelegate> delegate);
    std::shared_ptr<SessionDelegate> delegate() const;

    // Starts the link; the delegate learns the outcome on the session's queue. Activating again repeats that.
    void activate();
    ActivationState activationState() const;
    bool isReachable() const;

    // Sends a live message. With a reply handler the peer is asked to answer, and exactly one handler is called,
    // on the session's queue: replyHandler with the answer, or errorHandler when the session is not activated, the
    // peer is not reachable or did not answer in time. Without one, errorHandler alone tells of a failure.
    void sendMessage(Dictionary message, ReplyHandler replyHandler, ErrorHandler errorHandler);
    // Queues a transfer; false when it cannot be stored or does not fit in one frame. Transfers queued before
    // activation go out once the session is activated and the peer connected.
    bool transferUserInfo(Dictionary userInfo);
    std::vector<Dictionary> outstandingUserInfoTransfers() const;

    // The last fault the transport dropped a peer for, if any.
    std::optional<LinkFault> lastLinkFault() const;

    // Waits until the condition holds; false when the timeout passed first.
    bool waitUntilReachable(std::chrono::milliseconds timeout) const;
    // No transfer of this end is left unconfirmed.
    bool waitUntilTransfersDelivered(std::chrono::milliseconds timeout) const;
    // The peer said it has nothing left to deliver here, and the link is still up.
    bool waitUntilPeerDrained(std::chrono::milliseconds timeout) const;

    // The session's queue, where its delegate is called.
    DispatchQueue& queue() { return *queue_; }

private:
    struct PendingMessage {
        ReplyHandler reply;
        ErrorHandler error;
    };

    Session(std::shared_ptr<Transport> transport, Options options);
    void handleConnected(bool up);
    void handleFrame(const Frame& frame);
    void handleFault(const LinkFault& fault);
    void sendQueuedTransfers();
    void failPendingMessages(const Error& error);
    bool waitFor(std::chrono::milliseconds timeout, const std::function<bool()>& condition) const;

    std::shared_ptr<Transport> transport_;
    Options options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::weak_ptr<SessionDelegate> delegate_;
    ActivationState state_ = ActivationState::notActivated;
    bool started_ = false;
    bool linked_ = false;   // the transport is up
    bool greeted_ = false;  // the peer's hello arrived on this link
    bool peerDrained_ = false;
    TransferQueue queued_;
    std::map<std::string, uint64_t> delivered_;  // by sender instance: the last sequence handed to the delegate
    std::string peerInstance_;
    uint64_t nextMessage_ = 1;
    std::map<uint64_t, PendingMessage> pendingMessages_;
    std::optional<LinkFault> lastFault_;
    // Last, so that it goes first: a block still running finishes while everything it uses is alive.
    std::unique_ptr<DispatchQueue> queue_;
};

}  // namespace quillet::Platform::Connectivity
