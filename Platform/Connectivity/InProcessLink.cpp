/*
 * Joins two transports in memory: a frame sent at one end is encoded, decoded and handed to the
 * other end's handler within the send call. One recursive mutex guards both ends and stays held
 * while handlers run, so a handler may send or stop on the same thread.
 */
#include "Platform/Connectivity/InProcessLink.h"

#include <vector>

namespace quillet::Platform::Connectivity {

class InProcessLink::End : public Transport {
public:
    // The link owns its ends, so an end points back weakly; a shared pointer here would keep both
    // alive for good.
    explicit End(std::weak_ptr<InProcessLink> link) : link_(std::move(link)) {}
    void start(Handlers handlers) override {
        auto link = link_.lock();
        if (!link) return;
        std::lock_guard lock(link->mutex_);
        handlers_ = std::move(handlers);
        started_ = true;
        link->update();
    }
    bool send(const Frame& frame) override {
        auto link = link_.lock();
        return link && link->send(*this, frame);
    }
    void stop() override {
        auto link = link_.lock();
        if (!link) return;
        std::lock_guard lock(link->mutex_);
        started_ = false;
        // Runs before the handlers are cleared, so this end also hears that the link went down.
        link->update();
        handlers_ = {};
    }

    std::weak_ptr<InProcessLink> link_;
    Handlers handlers_;
    bool started_ = false;
};

std::shared_ptr<InProcessLink> InProcessLink::make() {
    auto link = std::shared_ptr<InProcessLink>(new InProcessLink());
    link->ends_[0] = std::make_shared<End>(link);
    link->ends_[1] = std::make_shared<End>(link);
    return link;
}

std::shared_ptr<Transport> InProcessLink::firstEnd() const {
    return ends_[0];
}

std::shared_ptr<Transport> InProcessLink::secondEnd() const {
    return ends_[1];
}

void InProcessLink::connect() {
    std::lock_guard lock(mutex_);
    wanted_ = true;
    update();
}

void InProcessLink::disconnect() {
    std::lock_guard lock(mutex_);
    wanted_ = false;
    update();
}

// The caller must hold mutex_. Handlers hear changes alone: connecting with one end started
// reports nothing until the other starts.
void InProcessLink::update() {
    bool up = wanted_ && ends_[0]->started_ && ends_[1]->started_;
    if (up == up_) return;
    up_ = up;
    for (const auto& end : ends_) {
        if (end->handlers_.onConnected) end->handlers_.onConnected(up);
    }
}

bool InProcessLink::send(const End& from, const Frame& frame) {
    std::lock_guard lock(mutex_);
    if (!up_) return false;
    const auto& to = &from == ends_[0].get() ? ends_[1] : ends_[0];
    // Frames pass through the wire format, as over a socket.
    auto bytes = encodeFrame(frame);
    if (bytes.size() > kMaxFrameBytes) return false;
    std::string fault;
    // The body begins after the first four bytes of the encoding.
    auto copy = decodeFrameBody(std::string_view(bytes).substr(4), &fault);
    if (!copy) {
        if (to->handlers_.onFault) to->handlers_.onFault({LinkFault::Kind::rejectedFrame, fault});
        return false;
    }
    to->handlers_.onFrame(std::move(*copy));
    return true;
}

}  // namespace quillet::Platform::Connectivity
