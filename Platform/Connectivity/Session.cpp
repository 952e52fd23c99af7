/*
 * Runs one end of the link as an exchange of frames over a Transport. The transport's handlers
 * post to the session's queue, where frames are handled and the delegate is called, while mutex_
 * guards the state other threads share. The peer's hello opens the way for live messages and sets
 * off the resend of queued transfers. A message waits in pendingMessages_ until an answer, a drop,
 * a failed send or the timer takes it out; a transfer stays in queued_ until confirmed. Delegate
 * and handlers run with mutex_ released, so they may call back into the session.
 */
#include "Platform/Connectivity/Session.h"

#include "Platform/Connectivity/ConnectivityError.h"

namespace quillet::Platform::Connectivity {

namespace {

constexpr const char* kInstanceKey = "instance";

struct DefaultSession {
    std::mutex mutex;
    std::shared_ptr<Session> session;
};

DefaultSession& defaultSlot() {
    static DefaultSession slot;
    return slot;
}

}  // namespace

std::shared_ptr<Session> Session::make(std::shared_ptr<Transport> transport, Options options) {
    return std::shared_ptr<Session>(new Session(std::move(transport), std::move(options)));
}

// Members are initialised in the order of their declaration, so options_ must stay declared before
// queued_, which reads the directory from it.
Session::Session(std::shared_ptr<Transport> transport, Options options)
    : transport_(std::move(transport)),
      options_(std::move(options)),
      queued_(options_.queueDirectory),
      queue_(std::make_unique<DispatchQueue>("session")) {}

Session::~Session() {
    // No transport thread may call in once the members start to go.
    transport_->stop();
}

std::shared_ptr<Session> Session::defaultSession() {
    auto& slot = defaultSlot();
    std::lock_guard lock(slot.mutex);
    return slot.session;
}

void Session::setDefaultSession(std::shared_ptr<Session> session) {
    auto& slot = defaultSlot();
    std::lock_guard lock(slot.mutex);
    slot.session = std::move(session);
}

void Session::setDelegate(std::weak_ptr<SessionDelegate> delegate) {
    std::lock_guard lock(mutex_);
    delegate_ = std::move(delegate);
}

std::shared_ptr<SessionDelegate> Session::delegate() const {
    std::lock_guard lock(mutex_);
    // The strong reference returned keeps the delegate alive for the length of a call, even if its
    // owner lets go meanwhile.
    return delegate_.lock();
}

void Session::activate() {
    bool start = false;
    {
        std::lock_guard lock(mutex_);
        // Read and set under one lock, so of several activations exactly one starts the transport.
        start = !started_;
        started_ = true;
        state_ = ActivationState::activated;
    }
    changed_.notify_all();
    if (start) {
        // The handlers just post, so the transport's thread never waits for a delegate. They hold
        // a bare this because the session owns the transport: a shared pointer would close a
        // cycle.
        transport_->start({
            .onFrame = [this](Frame frame) { queue_->async([this, frame = std::move(frame)] { handleFrame(frame); }); },
            .onConnected = [this](bool up) { queue_->async([this, up] { handleConnected(up); }); },
            .onFault = [this](const LinkFault& fault) { queue_->async([this, fault] { handleFault(fault); }); },
        });
    }
    queue_->async([this] {
        if (auto d = delegate()) d->sessionActivationDidComplete(*this, ActivationState::activated, std::nullopt);
    });
}

ActivationState Session::activationState() const {
    std::lock_guard lock(mutex_);
    return state_;
}

bool Session::isReachable() const {
    std::lock_guard lock(mutex_);
    return greeted_;
}

// Both directions reset the greeting and the drained mark, since they belong to one link: after a
// reconnect the peer has to say both again. Coming up does not yet make the peer reachable; its
// hello does, in handleFrame.
void Session::handleConnected(bool up) {
    bool wasReachable;
    {
        std::lock_guard lock(mutex_);
        wasReachable = greeted_;
        linked_ = up;
        greeted_ = false;
        peerDrained_ = false;
    }
    changed_.notify_all();
    if (up) {
        transport_->send({.kind = Frame::Kind::hello, .payload = {{kInstanceKey, queued_.instance()}}});
        return;
    }
    failPendingMessages(connectivityError(ConnectivityError::notReachable, "the link to the peer dropped"));
    // A link that dropped before the peer's hello was never reported as reachable, so its loss is
    // not reported either.
    if (wasReachable) {
        if (auto d = delegate()) d->sessionReachabilityDidChange(*this);
    }
}

// Copies the queue under the lock and sends after releasing it. The transfers remain in queued_,
// as a send is no proof of delivery.
void Session::sendQueuedTransfers() {
    std::vector<Frame> frames;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [sequence, userInfo] : queued_.transfers()) {
            frames.push_back({.kind = Frame::Kind::userInfo, .id = sequence, .payload = userInfo});
        }
    }
    for (const auto& frame : frames) {
        // Stopping at the first failure keeps the order. If 4 failed and 5 still went out, the
        // peer would note 5 as its last and later refuse 4 as old. The rest goes out after the
        // next hello.
        if (!transport_->send(frame)) return;
    }
    // With transfers outstanding, drained is sent later, once the last confirmation empties the
    // queue.
    if (frames.empty()) transport_->send({.kind = Frame::Kind::drained});
}

void Session::handleFrame(const Frame& frame) {
    auto delegate = this->delegate();
    switch (frame.kind) {
        case Frame::Kind::hello: {
            const auto found = frame.payload.find(kInstanceKey);
            const auto* instance = found == frame.payload.end() ? nullptr : found->second.get<std::string>();
            {
                std::lock_guard lock(mutex_);
                // A hello handled after the drop of its link must not make the peer reachable.
                if (!linked_) return;
                greeted_ = true;
                peerInstance_ = instance ? *instance : std::string();
            }
            changed_.notify_all();
            if (delegate) delegate->sessionReachabilityDidChange(*this);
            sendQueuedTransfers();
            return;
        }
        case Frame::Kind::userInfo: {
            bool fresh;
            {
                std::lock_guard lock(mutex_);
                peerDrained_ = false;
                auto& last = delivered_[peerInstance_];
                // Sequences count per sender instance and have to rise. With 3 as the last, a
                // repeated 3 is old and 4 is fresh. An unknown instance starts at 0, so its ids
                // must be above 0.
                fresh = frame.id > last;
                if (fresh) last = frame.id;
            }
            // A transfer sent again after a lost confirmation is confirmed again, not delivered twice.
            if (fresh && delegate) delegate->sessionDidReceiveUserInfo(*this, frame.payload);
            // Confirmed after the delegate has returned, so the sender keeps its copy until the
            // handover is done.
            transport_->send({.kind = Frame::Kind::userInfoAck, .id = frame.id});
            return;
        }
        case Frame::Kind::userInfoAck: {
            std::optional<Dictionary> finished;
            bool empty;
            {
                std::lock_guard lock(mutex_);
                finished = queued_.remove(frame.id);
                empty = queued_.transfers().empty();
            }
            changed_.notify_all();
            // A confirmation that removes nothing, such as a second one for the same transfer,
            // tells neither the delegate nor the peer.
            if (!finished) return;
            if (delegate) delegate->sessionDidFinishUserInfoTransfer(*this, *finished);
            if (empty) transport_->send({.kind = Frame::Kind::drained});
            return;
        }
        case Frame::Kind::drained: {
            {
                std::lock_guard lock(mutex_);
                peerDrained_ = true;
            }
            changed_.notify_all();
            return;
        }
        case Frame::Kind::message: {
            uint64_t id = frame.id;
            if (!frame.expectsReply) {
                if (delegate) delegate->sessionDidReceiveMessage(*this, frame.payload, {});
                transport_->send({.kind = Frame::Kind::messageDelivered, .id = id});
                return;
            }
            // Shared by all copies of the reply handler, so the first call among them answers and
            // later ones do nothing.
            auto answered = std::make_shared<std::once_flag>();
            // A delegate may keep the handler longer than the session lives; the weak pointer then
            // turns the call into nothing.
            ReplyHandler reply = [weak = weak_from_this(), id, answered](Dictionary answer) {
                std::call_once(*answered, [&] {
                    if (auto self = weak.lock()) {
                        self->transport_->send(
                            {.kind = Frame::Kind::messageReply, .id = id, .payload = std::move(answer)});
                    }
                });
            };
            if (delegate) delegate->sessionDidReceiveMessage(*this, frame.payload, reply);
            return;
        }
        case Frame::Kind::messageReply:
        case Frame::Kind::messageDelivered: {
            std::optional<PendingMessage> pending;
            {
                std::lock_guard lock(mutex_);
                auto found = pendingMessages_.find(frame.id);
                // The message has already ended, for instance by its timeout, and a late answer is
                // dropped.
                if (found == pendingMessages_.end()) return;
                pending = std::move(found->second);
                pendingMessages_.erase(found);
            }
            // Empty for a message sent without a reply handler: its messageDelivered just clears
            // the entry, so the timer finds nothing to report.
            if (pending->reply) pending->reply(frame.payload);
            return;
        }
    }
}

void Session::handleFault(const LinkFault& fault) {
    {
        std::lock_guard lock(mutex_);
        lastFault_ = fault;
    }
    if (auto d = delegate()) d->sessionLinkDidFail(*this, fault);
}

std::optional<LinkFault> Session::lastLinkFault() const {
    std::lock_guard lock(mutex_);
    return lastFault_;
}

void Session::failPendingMessages(const Error& error) {
    std::map<uint64_t, PendingMessage> failed;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the handlers run without the lock; one that sends a new message adds to
        // the fresh map, not to the one being walked.
        failed.swap(pendingMessages_);
    }
    for (auto& [id, pending] : failed) {
        if (pending.error) pending.error(error);
    }
}

// Whoever removes the entry from pendingMessages_ calls its handler: the answer, the link's drop,
// the failed send or the timer. The others find it gone, so no message ends twice.
void Session::sendMessage(Dictionary message, ReplyHandler replyHandler, ErrorHandler errorHandler) {
    auto fail = [&](ConnectivityError code, const char* why) {
        queue_->async([errorHandler, error = connectivityError(code, why)] {
            if (errorHandler) errorHandler(error);
        });
    };
    uint64_t id;
    bool expectsReply = static_cast<bool>(replyHandler);
    {
        std::lock_guard lock(mutex_);
        if (state_ != ActivationState::activated)
            return fail(ConnectivityError::notActivated, "the session is not activated");
        if (!greeted_) return fail(ConnectivityError::notReachable, "the peer is not reachable");
        id = nextMessage_++;
        // Stored before the send, since the answer may be handled on the queue before send
        // returns. Sharing the lock with the greeting check means a drop from here on finds the
        // entry and fails it.
        pendingMessages_[id] = {std::move(replyHandler), std::move(errorHandler)};
    }
    Frame frame{.kind = Frame::Kind::message, .expectsReply = expectsReply, .id = id, .payload = std::move(message)};
    auto dropPending = [&]() -> std::optional<PendingMessage> {
        std::lock_guard lock(mutex_);
        auto found = pendingMessages_.find(id);
        if (found == pendingMessages_.end()) return std::nullopt;
        auto pending = std::move(found->second);
        pendingMessages_.erase(found);
        return pending;
    };
    if (encodeFrame(frame).size() > kMaxFrameBytes || !transport_->send(frame)) {
        // If the link dropped meanwhile, failPendingMessages has already taken the entry and
        // reported the error.
        if (auto pending = dropPending()) {
            queue_->async([pending = std::move(*pending)] {
                if (pending.error) {
                    pending.error(connectivityError(ConnectivityError::notReachable, "the message could not be sent"));
                }
            });
        }
        return;
    }
    // The timer is not cancelled when an answer comes; it finds no entry and returns.
    queue_->asyncAfter(options_.replyTimeoutSeconds, [this, id] {
        std::optional<PendingMessage> pending;
        {
            std::lock_guard lock(mutex_);
            auto found = pendingMessages_.find(id);
            if (found == pendingMessages_.end()) return;
            pending = std::move(found->second);
            pendingMessages_.erase(found);
        }
        if (pending->error)
            pending->error(connectivityError(ConnectivityError::replyTimedOut, "the peer did not answer"));
    });
}

bool Session::transferUserInfo(Dictionary userInfo) {
    std::optional<uint64_t> sequence;
    bool send;
    {
        std::lock_guard lock(mutex_);
        Frame probe{.kind = Frame::Kind::userInfo, .payload = userInfo};
        if (encodeFrame(probe).size() > kMaxFrameBytes) return false;
        sequence = queued_.push(userInfo);
        if (!sequence) return false;
        // Without a greeting the transfer just stays queued, and sendQueuedTransfers picks it up
        // after the peer's hello.
        send = greeted_;
    }
    changed_.notify_all();
    // Sent from the session's queue, after any resend of the queue that is under way, so the order holds.
    if (send) {
        queue_->async(
            [this, frame = Frame{.kind = Frame::Kind::userInfo, .id = *sequence, .payload = std::move(userInfo)}] {
                bool still;
                {
                    std::lock_guard lock(mutex_);
                    // A resend may have carried this transfer already, and its confirmation
                    // removed it. If it is still unconfirmed it may go out twice, which the
                    // receiver's sequence check absorbs.
                    still = greeted_ && queued_.transfers().count(frame.id);
                }
                if (still) transport_->send(frame);
            });
    }
    return true;
}

std::vector<Dictionary> Session::outstandingUserInfoTransfers() const {
    std::lock_guard lock(mutex_);
    std::vector<Dictionary> out;
    for (const auto& [sequence, userInfo] : queued_.transfers()) out.push_back(userInfo);
    return out;
}

// The condition runs with mutex_ held, so it reads members directly and must not call methods that
// lock. Waiting on the session's own queue would hold up the handlers that bring the change.
bool Session::waitFor(std::chrono::milliseconds timeout, const std::function<bool()>& condition) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, condition);
}

bool Session::waitUntilReachable(std::chrono::milliseconds timeout) const {
    return waitFor(timeout, [this] { return greeted_; });
}

bool Session::waitUntilTransfersDelivered(std::chrono::milliseconds timeout) const {
    return waitFor(timeout, [this] { return queued_.transfers().empty(); });
}

bool Session::waitUntilPeerDrained(std::chrono::milliseconds timeout) const {
    // The drained mark alone falls back to false when the peer sends another transfer, so this can
    // hold and later cease to hold.
    return waitFor(timeout, [this] { return greeted_ && peerDrained_; });
}

}  // namespace quillet::Platform::Connectivity
