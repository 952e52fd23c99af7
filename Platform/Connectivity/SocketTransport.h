#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "Platform/Connectivity/Transport.h"

namespace quillet::Platform::Connectivity {

// A link over a UNIX domain socket. The listening end (the phone) owns the socket file and takes one peer at a
// time; the connecting end (the watch) keeps trying until it gets through, and again whenever the link drops.
// Only a peer of the same user is accepted. Frames are length-checked on the way in: a frame announcing more
// than kMaxFrameBytes, or one that does not decode, ends the connection.
class SocketTransport : public Transport {
public:
    enum class Role { listen, connect };

    // Throws Platform::Error (domain "Connectivity") when the listening end cannot take the path: too long,
    // held by a live listener, or a file that is not a socket. A stale socket of a dead listener is replaced.
    static std::shared_ptr<SocketTransport> listen(const std::filesystem::path& path);
    static std::shared_ptr<SocketTransport> connect(
        const std::filesystem::path& path, std::chrono::milliseconds retryInterval = std::chrono::milliseconds(100));
    ~SocketTransport() override;

    void start(Handlers handlers) override;
    bool send(const Frame& frame) override;
    void stop() override;

private:
    SocketTransport(Role role, std::filesystem::path path, std::chrono::milliseconds retryInterval);
    void acceptLoop();
    void connectLoop();
    // Reads frames from a connected socket until it closes; then reports the link down.
    void serve(int fd);
    void closeConnection();

    Role role_;
    std::filesystem::path path_;
    std::chrono::milliseconds retryInterval_;
    Handlers handlers_;
    int listenFd_ = -1;
    ino_t socketInode_ = 0;
    std::mutex mutex_;  // connection state
    std::condition_variable wake_;
    int connectionFd_ = -1;
    bool stopping_ = false;
    std::mutex writeMutex_;  // one frame at a time on the wire
    std::thread thread_;
};

}  // namespace quillet::Platform::Connectivity
