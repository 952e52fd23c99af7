#pragma once

#include <memory>
#include <mutex>

#include "Platform/Connectivity/Transport.h"

namespace quillet::Platform::Connectivity {

// Two transports joined in one process, for tests: the link is up while connected and both ends are started.
class InProcessLink : public std::enable_shared_from_this<InProcessLink> {
public:
    static std::shared_ptr<InProcessLink> make();

    std::shared_ptr<Transport> firstEnd() const;
    std::shared_ptr<Transport> secondEnd() const;
    void connect();
    void disconnect();

private:
    class End;
    InProcessLink() = default;
    void update();
    bool send(const End& from, const Frame& frame);

    std::recursive_mutex mutex_;
    std::shared_ptr<End> ends_[2];
    bool wanted_ = false;
    bool up_ = false;
};

}  // namespace quillet::Platform::Connectivity
