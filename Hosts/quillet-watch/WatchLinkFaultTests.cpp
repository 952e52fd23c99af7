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
// would decode to far more than its size or than the memory either end allows, chunks of two transfers mixed, and a
// connection that stalls or closes inside a frame.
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

// A user-info frame {"k": [<1 byte>, ...]} of count data items: 6 bytes each on the wire, and as values each a slot
// and an allocation of its own. Built by hand, so the test never makes the values either.
std::string tinyDataFrame(uint32_t count) {
    std::string body{char(Connectivity::Frame::Kind::userInfo), 0, 0, 0, 0, 0, 0, 0, 0, 2};
    body += "m" + be32(1) + be32(1) + "k" + "a" + be32(count);
    body.reserve(body.size() + 6 * size_t(count));
    for (uint32_t i = 0; i < count; ++i) body += "d" + be32(1) + "x";
    return be32(uint32_t(body.size())) + body;
}

// The largest resident memory either end may reach for any frame of at most 64 MiB, accepted or refused. Checked
// only in a build without AddressSanitizer: its allocator gives each small block far more than the system's (and
// quarantines what is freed), so there a frame of tiny items takes several times its real memory; the sanitized
// test still checks what is taken and what is refused, and records the peaks.
constexpr long kFramePeakLimitKiB = 128 * 1024;

void expectFramePeakWithinLimit(const char* end, long peakKiB, long ordinaryKiB) {
    ::testing::Test::RecordProperty(std::string(end) + "PeakKiB", std::to_string(peakKiB));
    ::testing::Test::RecordProperty(std::string(end) + "OrdinaryPeakKiB", std::to_string(ordinaryKiB));
#ifndef QUILLET_ADDRESS_SANITIZER
    EXPECT_LT(peakKiB, kFramePeakLimitKiB) << end << ", without the frames " << ordinaryKiB << " KiB";
#endif
}

// Two frames of tiny items: one whose values just fit the process's limit on decoded payloads (taken), and one of
// 60 MiB whose values would take over ten times the limit (refused before any is made).
struct TinyItemFrames {
    // About 96 bytes of memory an item: near the limit.
    std::string fitting = tinyDataFrame((Connectivity::kMaxDecodedBytes >> 20) * 10937);
    std::string oversized = tinyDataFrame((60u << 20) / 6);
};

std::string hello() {
    return Connectivity::encodeFrame({.kind = Connectivity::Frame::Kind::hello, .payload = {{"instance", "rogue"}}});
}

sockaddr_un addressOf(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    return address;
}

// A listening socket at the path, standing in for the phone (-1 when it cannot be made).
int listenAt(const std::filesystem::path& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    auto address = addressOf(path);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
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
    ASSERT_TRUE(ordinary->waitForOutput("\"listening\""));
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

    int listener = listenAt(socket);
    ASSERT_GE(listener, 0);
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

TEST_F(WatchHostTest, FramesOfTinyItemsNearAndOverTheLimitKeepEitherEndInsideItsMemory) {
    const TinyItemFrames frames;
    auto fittingCost = Connectivity::decodedCost(std::string_view(frames.fitting).substr(4 + 10));
    ASSERT_TRUE(fittingCost);
    EXPECT_GT(*fittingCost, Connectivity::kMaxDecodedBytes * 9 / 10) << "near the limit";
    EXPECT_LE(*fittingCost, Connectivity::kMaxDecodedBytes);
    ASSERT_GT(frames.oversized.size(), 60u << 20);

    // The phone: a peer sends both; the first is taken and printed, the second refused.
    auto ordinaryPhone = Measured(environment.root() / "ordinary-phone.peak",
                                  {QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string()});
    ASSERT_TRUE(ordinaryPhone->waitForOutput("\"listening\""));
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(ordinaryPhone->wait(), 0);
    auto phoneRun =
        Measured(environment.root() / "phone.peak", {QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string()});
    int peer = connectTo(socket);
    ASSERT_GE(peer, 0);
    std::thread reading([peer] { drain(peer); });
    writeAll(peer, hello());
    writeAll(peer, frames.fitting);
    writeAll(peer, frames.oversized);
    reading.join();
    ::close(peer);
    ASSERT_EQ(phoneRun->wait(), 0) << phoneRun->err();
    auto taken = events(phoneRun->out(), "userInfo");
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0]["userInfo"]["k"].size(), (Connectivity::kMaxDecodedBytes >> 20) * 10937);
    auto rejected = events(phoneRun->out(), "rejected");
    ASSERT_EQ(rejected.size(), 1u) << phoneRun->out().substr(0, 1000);
    EXPECT_EQ(rejected[0]["reason"], "a frame of " + std::to_string(frames.oversized.size() - 4) +
                                         " bytes, more than the " + std::to_string(Connectivity::kMaxDecodedBytes) +
                                         " bytes frames may hold in memory");
    expectFramePeakWithinLimit("phone", phoneRun.peakKiB(), ordinaryPhone.peakKiB());

    // The watch: a phone sends both; the watch takes the first and ends its sync naming the second.
    std::filesystem::remove_all(store);
    auto ordinary = phone({});
    auto ordinaryWatch =
        Measured(environment.root() / "ordinary-watch.peak",
                 {QUILLET_WATCH_EXECUTABLE, "--store", store.string(), "sync", "--phone", socket.string()});
    ASSERT_EQ(ordinaryWatch->wait(), 0);
    ASSERT_EQ(ordinary->wait(), 0);
    std::filesystem::remove_all(store);
    int listener = listenAt(socket);
    ASSERT_GE(listener, 0);
    auto watchRun = Measured(environment.root() / "watch.peak",
                             {QUILLET_WATCH_EXECUTABLE, "--store", store.string(), "sync", "--phone", socket.string()});
    int phoneEnd = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(phoneEnd, 0);
    std::thread listening([phoneEnd] { drain(phoneEnd); });
    writeAll(phoneEnd, hello());
    writeAll(phoneEnd, frames.fitting);
    writeAll(phoneEnd, frames.oversized);
    EXPECT_EQ(watchRun->wait(), 2) << watchRun->err();
    listening.join();
    ::close(phoneEnd);
    ::close(listener);
    const auto err = watchRun->err();
    EXPECT_NE(err.find("⚠️ 收到未知类型数据: k"), std::string::npos) << "the first frame was taken";
    EXPECT_NE(err.find("the watch refused a frame from the phone: a frame of " +
                       std::to_string(frames.oversized.size() - 4) + " bytes, more than the " +
                       std::to_string(Connectivity::kMaxDecodedBytes) + " bytes frames may hold in memory"),
              std::string::npos)
        << err.substr(err.size() > 2000 ? err.size() - 2000 : 0);
    expectFramePeakWithinLimit("watch", watchRun.peakKiB(), ordinaryWatch.peakKiB());
}

TEST_F(WatchHostTest, APeerThatClosesInsideAFrameIsDroppedWithThatReason) {
    // The phone's end: a line with the reason, and the watch that comes after is served.
    auto served = phone({"--full", write("tasks.json", payload(3, "task", 100)).string()});
    int closing = connectTo(socket);
    ASSERT_GE(closing, 0);
    writeAll(closing, hello().substr(0, 9));
    ::close(closing);
    ASSERT_TRUE(served->waitForOutput("\"dropped\""));
    auto dropped = events(served->out(), "dropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]["reason"], "the connection closed inside a frame");
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(served->wait(), 0);
    EXPECT_EQ(storedTitles().size(), 3u);

    // The watch's end: the sync ends at once with the reason (status 2: a fault, not a phone that did not come).
    int listener = listenAt(socket);
    ASSERT_GE(listener, 0);
    auto watchRun = sync();
    int phoneEnd = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(phoneEnd, 0);
    writeAll(phoneEnd, hello() + hello().substr(0, 9));
    ::close(phoneEnd);
    EXPECT_EQ(watchRun->wait(), 2);
    EXPECT_NE(watchRun->err().find("quillet-watch: the phone stopped sending: the connection closed inside a frame"),
              std::string::npos)
        << watchRun->err();
    ::close(listener);
}

}  // namespace
}  // namespace quillet::hosts
