/*
 * Runs the socket transport over real sockets, with sessions on top and raw descriptors where a
 * test needs broken or incomplete frames. phone() puts a listening session on the fixture's path
 * and must come before connectRaw(), which expects a listener there; connecting sessions may start
 * earlier because they keep retrying. Transfers and faults are recorded on other threads, so the
 * tests wait for a count before they look.
 */
#include "Platform/Connectivity/SocketTransport.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "Platform/Connectivity/Session.h"
#include "Platform/Connectivity/SessionTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Connectivity {
namespace {

using testing::numbers;
using testing::RecordingDelegate;
using namespace std::chrono_literals;

class SocketTransportTest : public ::testing::Test {
protected:
    quillet::testing::TestEnvironment environment;
    // Declared after environment, whose root its initializer reads.
    std::filesystem::path socket = environment.root() / "phone.sock";

    std::shared_ptr<Session> phone(const std::shared_ptr<RecordingDelegate>& delegate,
                                   std::chrono::milliseconds readTimeout = SocketTransport::kDefaultReadTimeout) {
        // listen() throws while another listener holds the path, so a test must let one phone go
        // before it starts the next.
        auto session = Session::make(SocketTransport::listen(socket, readTimeout), {});
        session->setDelegate(delegate);
        session->activate();
        return session;
    }
    // A raw connection to the phone's socket.
    int connectRaw() {
        // The caller owns the descriptor and ends it with hungUp() or close().
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, socket.c_str());
        EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        return fd;
    }
    // Reads until the phone hangs up; true when it did (rather than fail the read).
    static bool hungUp(int fd) {
        char buffer[256];
        ssize_t n;
        // Whatever the phone sends is discarded. The loop ends with 0 at the end of the stream or
        // -1 on an error, and just the former counts as hanging up.
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        }
        ::close(fd);
        return n == 0;
    }
};

TEST_F(SocketTransportTest, SessionsTalkOverTheSocketAndTheWatchComesBackAfterThePhoneRestarts) {
    auto watchDelegate = std::make_shared<RecordingDelegate>();
    auto watch = Session::make(SocketTransport::connect(socket, 10ms), {});
    watch->setDelegate(watchDelegate);
    watch->activate();
    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{1}}})) << "queued before any phone listens";

    // At 3,145,728 bytes it is far more than one socket call usually moves, so it exercises the
    // loops that continue partial reads and writes.
    std::string big(3 * 1024 * 1024, 'x');  // one large text in one frame
    {
        // Leaving this scope destroys the phone's session and its transport, which stands in for
        // the phone going away.
        auto phoneDelegate = std::make_shared<RecordingDelegate>();
        auto session = phone(phoneDelegate);
        ASSERT_TRUE(watch->waitUntilReachable(10s));
        EXPECT_TRUE(session->transferUserInfo({{"n", int64_t{2}}, {"big", big}}));
        EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{1}));
        auto received = watchDelegate->waitForUserInfos(1);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(*received[0].at("big").get<std::string>(), big);
        EXPECT_TRUE(watch->waitUntilPeerDrained(10s));
    }
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the listener removes its socket";

    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{3}}}));
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto restarted = phone(phoneDelegate);
    // The second phone's delegate starts empty, so a list of just 3 shows that 1, delivered to the
    // first phone, was not sent again ahead of it.
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{3}));
    EXPECT_TRUE(watch->waitUntilTransfersDelivered(10s));
}

TEST_F(SocketTransportTest, PathsThatCannotHoldTheSocketAreRefusedAndStaleSocketsReplaced) {
    // Two hundred characters are acceptable as a file name on common file systems but do not fit
    // in a socket address.
    EXPECT_THROW(SocketTransport::listen(environment.root() / std::string(200, 'a')), Error);
    std::ofstream(socket) << "a file";
    EXPECT_THROW(SocketTransport::listen(socket), Error) << "a file that is not a socket stays";
    std::filesystem::remove(socket);

    // This transport is not started. Listening begins in listen() itself, so the second call's
    // probe already gets through.
    auto live = SocketTransport::listen(socket);
    EXPECT_THROW(SocketTransport::listen(socket), Error) << "a live listener keeps its path";
    // Destroying the listener removes its file, which frees the path for the bind below.
    live.reset();

    // A socket left by a listener that died without cleaning up.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    // Bound but not listening, and close() leaves the file behind, so a probe of it is refused as
    // with a dead listener.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_NO_THROW(SocketTransport::listen(socket));
}

TEST_F(SocketTransportTest, AFrameThatDoesNotFitEndsOnlyThatConnectionWithItsFault) {
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto session = phone(phoneDelegate);

    int fd = connectRaw();
    // The four length bytes read as 0x7fffffff, or 2147483647. No body has to follow, as the
    // length alone gets the frame refused.
    const char oversized[] = {0x7f, char(0xff), char(0xff), char(0xff)};
    ASSERT_EQ(::write(fd, oversized, 4), 4);
    EXPECT_TRUE(hungUp(fd)) << "the phone hangs up";

    // Within the length limit, but an array of far more values than its bytes are worth: 2 MB on the wire, over
    // 100 MB as values.
    auto bomb = encodeFrame(
        {.kind = Frame::Kind::userInfo, .id = 1, .payload = {{"flags", PropertyValue::Array(2000000, true)}}});
    fd = connectRaw();
    // The phone reads the whole body before decoding it, so this blocking write can finish before
    // the refusal.
    ASSERT_EQ(::write(fd, bomb.data(), bomb.size()), ssize_t(bomb.size()));
    EXPECT_TRUE(hungUp(fd));

    // The order is fixed: the first connection was seen to end before the second was opened.
    auto faults = phoneDelegate->waitForFaults(2);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].kind, LinkFault::Kind::rejectedFrame);
    EXPECT_EQ(faults[0].reason, "a frame of 2147483647 bytes, over the limit of 67108860");
    EXPECT_EQ(faults[1].reason.rfind("the payload: it decodes to more than", 0), 0u) << faults[1].reason;

    auto watch = Session::make(SocketTransport::connect(socket, 10ms), {});
    watch->activate();
    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{7}}}));
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{7})) << "the next peer is served";
}

TEST_F(SocketTransportTest, StalledPeersAreDroppedAfterTheReadTimeoutAndHoldUpNoOne) {
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto session = phone(phoneDelegate, 2s);
    int silent = connectRaw();  // never sends a frame
    int halfway = connectRaw();
    auto hello = encodeFrame({.kind = Frame::Kind::hello});
    // Six bytes are the four of the length and two of the body, so the phone waits inside the
    // frame.
    ASSERT_EQ(::write(halfway, hello.data(), 6), 6);  // stops inside its first frame

    // The watch connects last, so it is served only if the two stalled connections do not hold up
    // the accept loop.
    auto watch = Session::make(SocketTransport::connect(socket, 10ms), {});
    watch->activate();
    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{1}}}));
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{1}));
    // A zero timeout looks without waiting. This relies on the steps so far taking less than the
    // 2-second read timeout.
    EXPECT_TRUE(phoneDelegate->waitForFaults(1, 0ms).empty()) << "served while the others still stall";

    EXPECT_TRUE(hungUp(silent));
    EXPECT_TRUE(hungUp(halfway));
    std::vector<std::string> reasons;
    for (const auto& fault : phoneDelegate->waitForFaults(2)) {
        EXPECT_EQ(fault.kind, LinkFault::Kind::stalledPeer);
        reasons.push_back(fault.reason);
    }
    // Each connection has its own reader and the two time out close together, so the faults may
    // come in either order.
    std::sort(reasons.begin(), reasons.end());
    EXPECT_EQ(reasons,
              (std::vector<std::string>{"no frame sent within 2000 ms", "nothing sent for 2000 ms inside a frame"}));
    // The watch has a frame behind it, so the wait for its next first byte has no limit.
    EXPECT_TRUE(watch->isReachable()) << "an idle link between frames stays up";
}

TEST_F(SocketTransportTest, APeerThatClosesInsideAFrameIsDroppedWithThatReason) {
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto session = phone(phoneDelegate);
    auto hello = encodeFrame({.kind = Frame::Kind::hello});
    // Inside the length, inside the body, and (no fault) between frames: after a whole one, and before any.
    for (size_t sent : {size_t{2}, hello.size() - 1, hello.size(), size_t{0}}) {
        int fd = connectRaw();
        // With 2 bytes the length is cut short and with size - 1 the body is; the full size and 0
        // both end between frames.
        ASSERT_EQ(::write(fd, hello.data(), sent), ssize_t(sent));
        ::close(fd);
    }
    auto faults = phoneDelegate->waitForFaults(2);
    ASSERT_EQ(faults.size(), 2u);
    for (const auto& fault : faults) {
        EXPECT_EQ(fault.kind, LinkFault::Kind::closedInFrame);
        EXPECT_EQ(fault.reason, "the connection closed inside a frame");
    }
    // Waits for a third fault that should not come, so a passing run spends the full 500 ms here.
    EXPECT_EQ(phoneDelegate->waitForFaults(3, 500ms).size(), 2u) << "a peer that closes between frames is no fault";
}

TEST_F(SocketTransportTest, AWatchThatConnectsWhileAnotherIsLinkedTakesOverWhenItGoes) {
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto session = phone(phoneDelegate);
    auto first = Session::make(SocketTransport::connect(socket, 10ms), {});
    first->activate();
    ASSERT_TRUE(first->waitUntilReachable(10s));
    auto second = Session::make(SocketTransport::connect(socket, 10ms), {});
    second->activate();
    // Queued ahead of the first watch's transfer, yet expected after it: being linked decides, not
    // the order of queuing.
    EXPECT_TRUE(second->transferUserInfo({{"n", int64_t{2}}}));
    EXPECT_TRUE(first->transferUserInfo({{"n", int64_t{1}}}));
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{1}));
    EXPECT_FALSE(second->isReachable()) << "it waits, unread";

    // Ending the first watch closes its connection; the phone's serve() then frees the link and
    // wakes the reader waiting with the second.
    first.reset();
    // The same phone delegate records both watches, so its list shows the handover in order.
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(2)), (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(second->waitUntilReachable(10s));
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
