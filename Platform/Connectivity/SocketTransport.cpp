/*
 * Moves frames over a UNIX domain socket and passes link changes, frames and faults to the
 * handlers given to start(). The listening end accepts on one thread and gives each connection a
 * reader thread; the connecting end dials and reads on a single thread in turn. Both read through
 * serve(), which closes the descriptor when it is done. mutex_ guards the connection state and
 * writeMutex_ admits one send at a time; where both are held, writeMutex_ is taken first. stop()
 * shuts descriptors down to wake blocked calls, then joins the threads.
 */
#include "Platform/Connectivity/SocketTransport.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Platform/Connectivity/ConnectivityError.h"

namespace quillet::Platform::Connectivity {

namespace {

// The terminating null must fit in sun_path as well, so a path as long as the array is refused:
// with Linux's 108 bytes, 107 characters is the longest.
std::optional<sockaddr_un> addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string& text = path.native();
    if (text.empty() || text.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return address;
}

// Close-on-exec keeps the descriptor out of programs this process starts, where a copy would hold
// the connection open after it is closed here.
int makeSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

// Whether the peer runs as this user.
bool isSameUser(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A failed query counts as a different user, so the connection is dropped.
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::geteuid();
}

// One send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns a vanished peer
// into an error instead of a SIGPIPE, which by default ends the process. After false, part of a
// frame may be on the wire, so the connection cannot carry another.
bool writeFully(int fd, const char* bytes, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SocketTransport::SocketTransport(Role role, std::filesystem::path path, std::chrono::milliseconds retryInterval,
                                 std::chrono::milliseconds readTimeout)
    : role_(role), path_(std::move(path)), retryInterval_(retryInterval), readTimeout_(readTimeout) {}

std::shared_ptr<SocketTransport> SocketTransport::listen(const std::filesystem::path& path,
                                                         std::chrono::milliseconds readTimeout) {
    auto fail = [&](const std::string& why) {
        return connectivityError(ConnectivityError::socketUnavailable, path.string() + ": " + why);
    };
    auto address = addressOf(path);
    if (!address) throw fail("the path is empty or too long for a socket");
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) throw fail("a file that is not a socket is in the way");
        // A socket nobody listens on is left over from a listener that died: it is replaced.
        int probe = makeSocket();
        // The socket file outlives a listener that dies, so its presence proves nothing; a
        // connection that gets through shows that someone still listens.
        bool live = probe >= 0 && ::connect(probe, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
        if (probe >= 0) ::close(probe);
        if (live) throw fail("another listener is using it");
        ::unlink(path.c_str());
    }
    int fd = makeSocket();
    if (fd < 0) throw fail(std::strerror(errno));
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 || ::listen(fd, 4) != 0) {
        // Saved first, because close() may overwrite errno.
        int error = errno;
        ::close(fd);
        throw fail(std::strerror(error));
    }
    // Peers are checked by their credentials as well; the mode keeps others from even connecting.
    ::chmod(path.c_str(), 0600);
    struct stat made {};
    ::lstat(path.c_str(), &made);
    // The constructor is private, so std::make_shared cannot be used. The retry interval is left
    // at zero, as the accept loop does not use it.
    auto transport = std::shared_ptr<SocketTransport>(new SocketTransport(Role::listen, path, {}, readTimeout));
    transport->listenFd_ = fd;
    transport->socketInode_ = made.st_ino;
    return transport;
}

// Nothing is dialled here; attempts begin with start().
std::shared_ptr<SocketTransport> SocketTransport::connect(const std::filesystem::path& path,
                                                          std::chrono::milliseconds retryInterval,
                                                          std::chrono::milliseconds readTimeout) {
    return std::shared_ptr<SocketTransport>(new SocketTransport(Role::connect, path, retryInterval, readTimeout));
}

SocketTransport::~SocketTransport() {
    stop();
}

// The handlers are stored before the thread exists, since it may call them right away. Call this
// once: assigning over a joinable thread_ would terminate the process.
void SocketTransport::start(Handlers handlers) {
    handlers_ = std::move(handlers);
    thread_ = std::thread([this] { role_ == Role::listen ? acceptLoop() : connectLoop(); });
}

void SocketTransport::acceptLoop() {
    for (;;) {
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listening socket was shut down
        }
        if (!isSameUser(fd)) {
            ::close(fd);
            continue;
        }
        std::lock_guard lock(mutex_);
        // The check and the insertion below share one lock. stop() shuts down what it finds in
        // connections_, so a descriptor added after that would leave its reader blocked and stop()
        // waiting in join().
        if (stopping_) {
            ::close(fd);
            return;
        }
        // Joining under mutex_ cannot deadlock: a reader sets finished as its last act under that
        // same mutex, so once the flag is seen it needs the lock no more.
        for (auto reader = readers_.begin(); reader != readers_.end();) {
            if (!reader->finished) {
                ++reader;
                continue;
            }
            reader->thread.join();
            reader = readers_.erase(reader);
        }
        connections_.insert(fd);
        // A list keeps its elements in place while others come and go, so the reference the thread
        // captures stays valid until its own entry is erased.
        auto& reader = readers_.emplace_back();
        reader.thread = std::thread([this, fd, &reader] {
            serve(fd, /*linked*/ false);
            std::lock_guard lock(mutex_);
            reader.finished = true;
        });
    }
}

void SocketTransport::connectLoop() {
    auto address = addressOf(path_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
        }
        // Without a usable address fd stays -1, and the loop merely waits out its interval until
        // it is stopped.
        int fd = address ? makeSocket() : -1;
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0 &&
            isSameUser(fd)) {
            bool linked = false;
            {
                std::lock_guard lock(mutex_);
                // Registered in the same locked step as the check, so stop() either finds this
                // descriptor or prevents it from being served.
                if (!stopping_) {
                    connections_.insert(fd);
                    connectionFd_ = fd;
                    linked = true;
                }
            }
            if (linked) {
                serve(fd, /*linked*/ true);
            } else {
                ::close(fd);
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
        std::unique_lock lock(mutex_);
        // The pause follows a dropped link as well as a failed attempt. serve() also signals
        // wake_, but the predicate lets stop() alone cut the pause short.
        wake_.wait_for(lock, retryInterval_, [this] { return stopping_; });
    }
}

SocketTransport::Read SocketTransport::readFully(int fd, char* out, size_t size, bool timed) const {
    while (size > 0) {
        if (timed) {
            pollfd ready{fd, POLLIN, 0};
            // The limit covers each wait, not the whole read: at 5000 ms, chunks arriving 3
            // seconds apart do not stall. A hang-up wakes poll too, and the read below then
            // reports it as closed.
            int n = ::poll(&ready, 1, static_cast<int>(readTimeout_.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) return Read::stalled;
            if (n < 0) return Read::closed;
        }
        ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Read::closed;
        out += n;
        size -= static_cast<size_t>(n);
    }
    return Read::done;
}

bool SocketTransport::link(int fd) {
    std::unique_lock lock(mutex_);
    // Waiting and claiming happen under one lock, so two readers cannot both take the free slot.
    // serve() signals wake_ when a connection ends.
    wake_.wait(lock, [this] { return stopping_ || connectionFd_ < 0; });
    if (stopping_) return false;
    connectionFd_ = fd;
    return true;
}

void SocketTransport::serve(int fd, bool linked) {
    auto fault = [this](LinkFault::Kind kind, std::string reason) {
        if (handlers_.onFault) handlers_.onFault({kind, std::move(reason)});
    };
    if (linked) handlers_.onConnected(true);
    std::string header(4, '\0');
    for (;;) {
        std::string body;
        std::shared_ptr<DecodedShare> share;
        // A peer that is not linked yet must send its first frame in time; inside a frame every peer must.
        auto read = readFully(fd, header.data(), 1, !linked);
        // The first byte is read alone to tell silence between frames from silence inside one. A
        // linked peer may idle before it without limit; once it has arrived, the other three bytes
        // and the body are timed.
        bool inFrame = read == Read::done;
        if (inFrame) read = readFully(fd, header.data() + 1, 3, true);
        std::string why;
        if (read == Read::done) {
            auto length = frameLength(header, &why);
            if (!length) {
                fault(LinkFault::Kind::rejectedFrame, why);
                break;
            }
            // Refused at once, because no amount of waiting could make room for a frame larger
            // than the whole limit.
            if (*length > kMaxDecodedBytes) {
                fault(LinkFault::Kind::rejectedFrame, "a frame of " + std::to_string(*length) +
                                                          " bytes, more than the " + std::to_string(kMaxDecodedBytes) +
                                                          " bytes frames may hold in memory");
                break;
            }
            // The bytes take their share of the process's limit before they are read; waiting counts as reading.
            share = shareForFrameBytes(*length, readTimeout_);
            if (!share) {
                auto left = std::to_string(kMaxDecodedBytes - decodedBytesInUse());
                fault(LinkFault::Kind::rejectedFrame,
                      "a frame of " + std::to_string(*length) + " bytes while other frames hold all but " + left +
                          " bytes of the " + std::to_string(kMaxDecodedBytes) + " allowed");
                break;
            }
            // Memory is allocated after the share is granted, so the length a peer claims cannot
            // by itself make the buffer grow.
            body.resize(*length);
            read = readFully(fd, body.data(), body.size(), true);
        }
        if (read == Read::stalled) {
            auto wait = std::to_string(readTimeout_.count()) + " ms";
            fault(LinkFault::Kind::stalledPeer,
                  inFrame ? "nothing sent for " + wait + " inside a frame" : "no frame sent within " + wait);
            break;
        }
        if (read == Read::closed) {
            if (inFrame) fault(LinkFault::Kind::closedInFrame, "the connection closed inside a frame");
            break;
        }
        // Waiting for room among the decoded payloads of other frames counts as reading.
        auto frame = decodeFrameBody(std::move(body), std::move(share), &why, readTimeout_);
        if (!frame) {
            fault(LinkFault::Kind::rejectedFrame, why);
            break;
        }
        if (!linked) {
            // The first frame is already decoded and stays in hand while this waits; the peer's
            // further bytes remain unread. Leaving here on a stop reports no link down, as none
            // was reported up.
            if (!link(fd)) break;
            linked = true;
            handlers_.onConnected(true);
        }
        handlers_.onFrame(std::move(*frame));
    }
    // The link is reported down before another peer can take it.
    if (linked) handlers_.onConnected(false);
    {
        // Taking writeMutex_ first waits out a send in progress. Otherwise the descriptor could be
        // closed under it and its number reused for another connection.
        std::lock_guard writing(writeMutex_);
        std::lock_guard lock(mutex_);
        // A connection that was not linked must leave another one's link alone.
        if (connectionFd_ == fd) connectionFd_ = -1;
        connections_.erase(fd);
        ::close(fd);
    }
    wake_.notify_all();
}

bool SocketTransport::send(const Frame& frame) {
    auto bytes = encodeFrame(frame);
    if (bytes.size() > kMaxFrameBytes) return false;
    std::lock_guard writing(writeMutex_);
    int fd;
    {
        // mutex_ is released before the write, so stop() can still shut the socket down and free a
        // blocked send. writeMutex_ stays held, which keeps serve() from closing fd meanwhile.
        std::lock_guard lock(mutex_);
        fd = connectionFd_;
    }
    if (fd < 0) return false;
    if (writeFully(fd, bytes.data(), bytes.size())) return true;
    ::shutdown(fd, SHUT_RDWR);  // the reader notices and reports the link down
    return false;
}

// Must not be called from a handler: handlers run on the threads joined here. A second call
// returns at once.
void SocketTransport::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        stopping_ = true;
        // Shut down, not closed: this wakes blocked reads and writes while the number stays
        // reserved until serve() closes it.
        for (int fd : connections_) ::shutdown(fd, SHUT_RDWR);
        if (listenFd_ >= 0) ::shutdown(listenFd_, SHUT_RDWR);
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // The accept loop has ended: no reader is added any more.
    for (auto& reader : readers_) reader.thread.join();
    readers_.clear();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        // The socket file goes with its listener, unless another listener has taken the path since.
        struct stat current {};
        // The inode noted in listen() tells this listener's file from a later one at the same
        // path.
        if (::lstat(path_.c_str(), &current) == 0 && current.st_ino == socketInode_) ::unlink(path_.c_str());
    }
}

}  // namespace quillet::Platform::Connectivity
