#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Platform/Connectivity/Transport.h"

namespace quillet::Platform::Connectivity {

// A link over a UNIX domain socket. The listening end (the phone) owns the socket file and reads every peer that
// connects on a thread of its own: the first to send a whole frame while no other peer is linked becomes the link,
// and a peer that connects while one is linked waits, unread, until that one goes. The connecting end (the watch)
// keeps trying until it gets through, and again whenever the link drops. Only a peer of the same user is accepted.
// Frames are checked on the way in (their length, then what they decode to, see WireFrame.h); a frame that fails
// ends that connection with a fault, as does a peer that sends nothing for the read timeout inside a frame (or, at
// the listening end, before its first frame) or that closes the connection inside a frame. A frame whose decoded
// payload finds no room in the process's limit within the read timeout is refused. An idle link between frames
// stays up.
class SocketTransport : public Transport {
public:
    enum class Role { listen, connect };

    static constexpr std::chrono::milliseconds kDefaultReadTimeout{5000};

    // Throws Platform::Error (domain "Connectivity") when the listening end cannot take the path: too long,
    // held by a live listener, or a file that is not a socket. A stale socket of a dead listener is replaced.
    static std::shared_ptr<SocketTransport> listen(const std::filesystem::path& path,
                                                   std::chrono::milliseconds readTimeout = kDefaultReadTimeout);
    static std::shared_ptr<SocketTransport> connect(
        const std::filesystem::path& path, std::chrono::milliseconds retryInterval = std::chrono::milliseconds(100),
        std::chrono::milliseconds readTimeout = kDefaultReadTimeout);
    ~SocketTransport() override;

    void start(Handlers handlers) override;
    bool send(const Frame& frame) override;
    void stop() override;

private:
    SocketTransport(Role role, std::filesystem::path path, std::chrono::milliseconds retryInterval,
                    std::chrono::milliseconds readTimeout);
    void acceptLoop();
    void connectLoop();
    // Reads frames from a connection until it closes or fails. A connection that is not yet linked becomes the
    // link with its first whole frame; the link is reported down when it ends.
    void serve(int fd, bool linked);
    // Waits until no other connection is linked, then links this one; false when the transport stops first.
    bool link(int fd);
    enum class Read { done, closed, stalled };
    // Reads the bytes; with timed, a wait of readTimeout without any byte is a stall.
    Read readFully(int fd, char* out, size_t size, bool timed) const;

    Role role_;
    std::filesystem::path path_;
    std::chrono::milliseconds retryInterval_;
    std::chrono::milliseconds readTimeout_;
    Handlers handlers_;
    int listenFd_ = -1;
    ino_t socketInode_ = 0;
    std::mutex mutex_;  // connection state
    std::condition_variable wake_;
    int connectionFd_ = -1;  // the linked connection
    std::set<int> connections_;
    bool stopping_ = false;
    std::mutex writeMutex_;  // one frame at a time on the wire
    std::thread thread_;
    struct Reader {
        std::thread thread;
        bool finished = false;  // under mutex_
    };
    std::list<Reader> readers_;  // the listening end's connections; finished ones are joined by the accept loop
};

}  // namespace quillet::Platform::Connectivity
