/*
 * Carries named notifications between processes of one user through datagram sockets in a shared
 * directory. Each observer binds a socket whose file name starts with a hash of the notification's
 * name, and a thread of its own waits there and runs the callback. Posting goes through the
 * directory and sends one byte to each matching file. The byte itself means nothing; its arrival
 * is the message.
 */
#include "Platform/Foundation/DarwinNotificationCenter.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/StableHash.h"

namespace quillet::Platform {

namespace {

std::optional<std::filesystem::path> notifyDirectory() {
    auto base = Files::privateUserDirectory();
    if (!base) return std::nullopt;
    auto directory = *base / "notify";
    if (Files::createDirectories(directory)) return std::nullopt;
    return directory;
}

std::optional<sockaddr_un> socketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto& text = path.native();
    // An equal length is refused too, because the copy below includes the closing null.
    if (text.size() >= sizeof address.sun_path) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

}  // namespace

struct DarwinNotificationCenter::Observer {
    int fd = -1;
    std::filesystem::path path;
    std::thread thread;

    // The order matters. Shutting down ends the blocked recv so that the join can return, and
    // closing comes after it so that the thread never reads from a number already given to another
    // file.
    ~Observer() {
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        if (thread.joinable()) thread.join();
        if (fd >= 0) ::close(fd);
        if (!path.empty()) ::unlink(path.c_str());
    }
};

DarwinNotificationCenter& DarwinNotificationCenter::shared() {
    static DarwinNotificationCenter center;
    return center;
}

DarwinNotificationCenter::~DarwinNotificationCenter() = default;

void DarwinNotificationCenter::post(const std::string& name) {
    auto directory = notifyDirectory();
    if (!directory) return;
    int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    // The dot closes the hash, so a name whose hash merely begins the same way does not match.
    const std::string prefix = stableHashText(name) + ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(*directory, ec)) {
        auto file = entry.path().filename().string();
        if (file.rfind(prefix, 0) != 0) continue;
        auto address = socketAddress(entry.path());
        if (!address) continue;
        // Never blocks the poster: an observer whose queue is full misses this notification.
        ssize_t sent =
            ::sendto(fd, "n", 1, MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
        // Nobody reads this socket any more: its process ended without removing it.
        if (sent < 0 && errno == ECONNREFUSED) ::unlink(entry.path().c_str());
    }
    ::close(fd);
}

DarwinNotificationCenter::Token DarwinNotificationCenter::addObserver(const std::string& name,
                                                                      std::function<void()> callback) {
    auto directory = notifyDirectory();
    if (!directory) return 0;
    std::lock_guard lock(mutex_);
    Token token = nextToken_++;
    auto observer = std::make_unique<Observer>();
    // Process id and token keep several observers of one name apart.
    auto path = *directory / (stableHashText(name) + "." + std::to_string(::getpid()) + "." + std::to_string(token));
    auto address = socketAddress(path);
    if (!address) return 0;
    observer->fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (observer->fd < 0) return 0;
    ::unlink(path.c_str());
    if (::bind(observer->fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) return 0;
    // Set only once bind has succeeded, so an observer that failed earlier removes no file.
    observer->path = path;
    int fd = observer->fd;
    observer->thread = std::thread([fd, callback = std::move(callback)] {
        char byte;
        for (;;) {
            ssize_t n = ::recv(fd, &byte, 1, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // shut down
            callback();
        }
    });
    observers_.emplace(token, std::move(observer));
    return token;
}

void DarwinNotificationCenter::removeObserver(Token token) {
    // Declared outside the locked block so that the observer is destroyed after the mutex is
    // released. Its destructor waits for the thread, and a callback busy adding an observer would
    // otherwise wait for the mutex forever.
    std::unique_ptr<Observer> observer;
    {
        std::lock_guard lock(mutex_);
        auto it = observers_.find(token);
        if (it == observers_.end()) return;
        observer = std::move(it->second);
        observers_.erase(it);
    }
}

}  // namespace quillet::Platform
