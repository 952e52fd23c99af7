#pragma once

#include <functional>
#include <string>

#include "Platform/Connectivity/WireFrame.h"

namespace quillet::Platform::Connectivity {

// Why a transport dropped a peer: a frame it refused (too long, or one that does not decode within its limits),
// a peer that stopped sending inside a frame or never sent one, or a peer that closed the connection inside a frame.
struct LinkFault {
    enum class Kind { rejectedFrame, stalledPeer, closedInFrame };
    Kind kind = Kind::rejectedFrame;
    std::string reason;
};

// Carries frames between the two ends of a link. Handlers are called on the transport's own threads and must
// return quickly; a link is up between onConnected(true) and onConnected(false).
class Transport {
public:
    struct Handlers {
        std::function<void(Frame)> onFrame;
        std::function<void(bool connected)> onConnected;
        // A peer dropped for a fault, from any of the transport's threads; when it was the linked peer, the link
        // goes down after it.
        std::function<void(const LinkFault&)> onFault;
    };

    virtual ~Transport() = default;
    // Starts connecting (or listening); called once.
    virtual void start(Handlers handlers) = 0;
    // Sends whole frames in the order given; false when the link is down or broke while sending.
    virtual bool send(const Frame& frame) = 0;
    // Ends the link and every thread of the transport; no handler runs afterwards.
    virtual void stop() = 0;
};

}  // namespace quillet::Platform::Connectivity
