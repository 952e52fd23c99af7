#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "Hosts/quillet-phone/PhoneHost.h"
#include "Hosts/quillet-watch/WatchHostTestSupport.h"
#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SessionTestSupport.h"
#include "Platform/Connectivity/SocketTransport.h"
#include "Platform/Connectivity/WireFrame.h"

// The faults a peer can commit on the watch link, with the watch and the phone as real programs: a frame that
// would decode to far more than its size, chunks of two transfers mixed, and a connection that stalls.
namespace quillet::hosts {
namespace {

using testing::kFirstCreateTime;
using testing::payload;
using testing::WatchHostTest;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;
namespace Connectivity = Platform::Connectivity;

#if defined(__SANITIZE_ADDRESS__)
#define QUILLET_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLET_ADDRESS_SANITIZER 1
#endif
#endif

// The largest resident memory either end may reach while it refuses a frame built to blow up; without the limit
// on decoding, the 8 MiB frame below takes each end to almost 1 GB. AddressSanitizer's shadow memory and
// quarantine make every program of a sanitized build far larger (the watch over 130 MiB for any sync): there the
// limit bounds what the frame adds to the same program's peak without it.
constexpr long kPeakLimitKiB = 64 * 1024;
constexpr uint32_t kBombBooleans = 8 * 1024 * 1024;

// A program of the test's run under /usr/bin/time, which writes its peak resident memory to a file: counted in
// the program's own process (a child's own count would start from the test's memory).
class Measured {
public:
    Measured(const std::filesystem::path& file, std::vector<std::string> args) : file_(file) {
        args.insert(args.begin(), {"/usr/bin/time", "-f", "%M", "-o", file.string()});
        process_ = std::make_unique<testing::ChildProcess>(args);
    }
    testing::ChildProcess& operator*() { return *process_; }
    testing::ChildProcess* operator->() { return process_.get(); }
    // Once the program has ended: the file's last line (a line about the exit status may come first).
    long peakKiB() const {
        std::ifstream in(file_);
        std::string line, last;
        while (std::getline(in, line)) {
            if (!line.empty()) last = line;
        }
        return last.empty() ? -1 : std::stol(last);
    }

private:
    std::filesystem::path file_;
    std::unique_ptr<testing::ChildProcess> process_;
};

long peakAllowedKiB([[maybe_unused]] long withoutTheFrameKiB) {
#ifdef QUILLET_ADDRESS_SANITIZER
    return withoutTheFrameKiB + kPeakLimitKiB;
#else
    return kPeakLimitKiB;
#endif
}

std::string be32(uint32_t n) {
    return {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

// A user-info frame whose payload {"flags": [true, true, ...]} holds count booleans: count bytes on the wire, more
// than fifty times that as values. Built by hand, so the test never makes the values either.
std::string booleanBomb(uint32_t count) {
    std::string body{char(Connectivity::Frame::Kind::userInfo), 0, 0, 0, 0, 0, 0, 0, 0, 1};
    body += "m" + be32(1) + be32(5) + "flags" + "a" + be32(count) + std::string(count, 't');
    return be32(uint32_t(body.size())) + body;
}

std::string hello() {
    return Connectivity::encodeFrame({.kind = Connectivity::Frame::Kind::hello, .payload = {{"instance", "rogue"}}});
}

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

// A raw connection to the socket, once something listens there (-1 after 60 s).
int connectTo(const std::filesystem::path& path) {
    auto address = addressOf(path);
    for (int attempt = 0; attempt < 6000; ++attempt) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
        ::close(fd);
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;  // the peer hung up: what it did with the bytes is what the test looks at
        done += size_t(n);
    }
}

// Reads until the peer hangs up, or a minute passes without a byte.
void drain(int fd) {
    timeval wait{.tv_sec = 60, .tv_usec = 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
}

// The phone's JSON lines of one event, in order.
std::vector<Json> events(const std::string& output, const std::string& event) {
    std::vector<Json> out;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        auto json = Json::parse(line, nullptr, false);
        if (json.is_object() && json["event"] == event) out.push_back(json);
    }
    return out;
}

TEST_F(WatchHostTest, ThePhoneRefusesAFrameThatWouldDecodeToFarMoreThanItsSizeAndServesTheWatchAfter) {
    auto tasks = write("tasks.json", payload(3, "task", 100)).string();
    auto measuredPhone = [&](const char* file) {
        return Measured(environment.root() / file,
                        {QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string(), "--full", tasks});
    };
    auto ordinary = measuredPhone("ordinary.peak");
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(ordinary->wait(), 0);
    std::filesystem::remove_all(store);

    auto served = measuredPhone("served.peak");
    int rogue = connectTo(socket);
    ASSERT_GE(rogue, 0);
    writeAll(rogue, hello());
    writeAll(rogue, booleanBomb(kBombBooleans));
    drain(rogue);
    ::close(rogue);

    auto watchRun = sync();
    ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
    ASSERT_EQ(served->wait(), 0) << served->err();
    auto rejected = events(served->out(), "rejected");
    ASSERT_EQ(rejected.size(), 1u) << served->out();
    EXPECT_EQ(std::string(rejected[0]["reason"]).rfind("the payload: it decodes to more than", 0), 0u)
        << rejected[0].dump();
    EXPECT_LT(served.peakKiB(), peakAllowedKiB(ordinary.peakKiB())) << ordinary.peakKiB();
    EXPECT_EQ(storedTitles().size(), 3u) << "the watch that came after took the whole plan";
}

TEST_F(WatchHostTest, TheWatchEndsItsSyncNamingAFrameThatWouldDecodeToFarMoreThanItsSize) {
    auto measuredSync = [&](const char* file) {
        return Measured(environment.root() / file, {QUILLET_WATCH_EXECUTABLE, "--now", "2026-03-15T09:30:00", "--store",
                                                    store.string(), "sync", "--phone", socket.string()});
    };
    auto ordinary = phone({});
    auto ordinarySync = measuredSync("ordinary.peak");
    ASSERT_EQ(ordinarySync->wait(), 0);
    ASSERT_EQ(ordinary->wait(), 0);
    std::filesystem::remove_all(store);

    int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    auto address = addressOf(socket);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    auto watchRun = measuredSync("refusing.peak");
    int rogue = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(rogue, 0);
    writeAll(rogue, hello());
    writeAll(rogue, booleanBomb(kBombBooleans));

    EXPECT_EQ(watchRun->wait(), 2) << "a refused frame is a fault, not a phone that did not come";
    EXPECT_NE(watchRun->err().find("quillet-watch: the watch refused a frame from the phone: the payload: it decodes "
                                   "to more than"),
              std::string::npos)
        << watchRun->err();
    EXPECT_LT(watchRun.peakKiB(), peakAllowedKiB(ordinarySync.peakKiB())) << ordinarySync.peakKiB();
    ::close(rogue);
    ::close(listener);
}

TEST_F(WatchHostTest, ChunksOfTwoTransfersNeverMakeATaskThePhoneDidNotSend) {
    // Two full syncs of one task, titles of one length, each in two chunks; the first one's chunk 0 was lost (a
    // phone killed mid-transfer leaves such a tail queued). Joined by index, its chunk 1 would end the second's
    // chunk 0 with a title made of both.
    std::string lost = payload(1, std::string(30, 'o'), 100);
    std::string sent = payload(1, std::string(30, 'n'), 200);
    ASSERT_EQ(lost.size(), sent.size());
    auto lostChunks = chunkTransfers(lost, (lost.size() + 1) / 2);
    auto sentChunks = chunkTransfers(sent, (sent.size() + 1) / 2);
    ASSERT_EQ(lostChunks.size(), 2u);
    auto delegate = std::make_shared<Connectivity::testing::RecordingDelegate>();
    auto phoneSession = Connectivity::Session::make(Connectivity::SocketTransport::listen(socket), {});
    phoneSession->setDelegate(delegate);
    for (const auto& transfer : {lostChunks[1], sentChunks[0], sentChunks[1]})
        ASSERT_TRUE(phoneSession->transferUserInfo(transfer));
    phoneSession->activate();

    auto watchRun = sync();
    ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
    EXPECT_EQ(storedTitles(), (std::map<int64_t, std::string>{{kFirstCreateTime, std::string(30, 'n') + " 0"}}));
    EXPECT_NE(watchRun->err().find("❌ 分片顺序错误"), std::string::npos) << "the stray chunk is named";
}

TEST_F(WatchHostTest, AStalledConnectionIsDroppedAfterTheReadTimeoutAndHoldsUpNoSync) {
    auto halfAFrame = hello().substr(0, 6);
    {
        // Alone, the stalled peer is dropped once the read timeout has passed, with a line.
        auto served = phone({"--full", write("tasks.json", payload(3, "task", 100))});
        int stalled = connectTo(socket);
        ASSERT_GE(stalled, 0);
        writeAll(stalled, halfAFrame);
        ASSERT_TRUE(served->waitForOutput("\"dropped\""));
        EXPECT_EQ(events(served->out(), "dropped")[0]["reason"], "nothing sent for 5000 ms inside a frame");
        drain(stalled);
        ::close(stalled);
        auto watchRun = sync();
        ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
        ASSERT_EQ(served->wait(), 0);
    }
    // A sync that comes while a peer stalls is served at once, not after the timeout.
    std::filesystem::remove_all(store);
    auto served = phone({"--full", write("tasks.json", payload(3, "task", 100))});
    int stalled = connectTo(socket);
    ASSERT_GE(stalled, 0);
    writeAll(stalled, halfAFrame);
    auto watchRun = sync();
    ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
    ASSERT_EQ(served->wait(), 0);
    EXPECT_EQ(storedTitles().size(), 3u);
    auto output = served->out();
    auto delivered = output.find("\"delivered\"");
    ASSERT_NE(delivered, std::string::npos) << output;
    EXPECT_LT(delivered, output.find("\"dropped\"")) << "nothing waited for the stalled peer to go";
    ::close(stalled);
}

}  // namespace
}  // namespace quillet::hosts
