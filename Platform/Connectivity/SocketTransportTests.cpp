#include "Platform/Connectivity/SocketTransport.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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
    std::filesystem::path socket = environment.root() / "phone.sock";

    std::shared_ptr<Session> phone(const std::shared_ptr<RecordingDelegate>& delegate) {
        auto session = Session::make(SocketTransport::listen(socket), {});
        session->setDelegate(delegate);
        session->activate();
        return session;
    }
};

TEST_F(SocketTransportTest, SessionsTalkOverTheSocketAndTheWatchComesBackAfterThePhoneRestarts) {
    auto watchDelegate = std::make_shared<RecordingDelegate>();
    auto watch = Session::make(SocketTransport::connect(socket, 10ms), {});
    watch->setDelegate(watchDelegate);
    watch->activate();
    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{1}}})) << "queued before any phone listens";

    std::string big(3 * 1024 * 1024, 'x');  // one large text in one frame
    {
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
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{3}));
    EXPECT_TRUE(watch->waitUntilTransfersDelivered(10s));
}

TEST_F(SocketTransportTest, PathsThatCannotHoldTheSocketAreRefusedAndStaleSocketsReplaced) {
    EXPECT_THROW(SocketTransport::listen(environment.root() / std::string(200, 'a')), Error);
    std::ofstream(socket) << "a file";
    EXPECT_THROW(SocketTransport::listen(socket), Error) << "a file that is not a socket stays";
    std::filesystem::remove(socket);

    auto live = SocketTransport::listen(socket);
    EXPECT_THROW(SocketTransport::listen(socket), Error) << "a live listener keeps its path";
    live.reset();

    // A socket left by a listener that died without cleaning up.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    EXPECT_NO_THROW(SocketTransport::listen(socket));
}

TEST_F(SocketTransportTest, AFrameThatDoesNotFitEndsOnlyThatConnection) {
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    auto session = phone(phoneDelegate);

    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const char oversized[] = {0x7f, char(0xff), char(0xff), char(0xff)};
    ASSERT_EQ(::write(fd, oversized, 4), 4);
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
    }
    EXPECT_EQ(n, 0) << "the phone hangs up";
    ::close(fd);

    auto watch = Session::make(SocketTransport::connect(socket, 10ms), {});
    watch->activate();
    EXPECT_TRUE(watch->transferUserInfo({{"n", int64_t{7}}}));
    EXPECT_EQ(numbers(phoneDelegate->waitForUserInfos(1)), (std::vector<int64_t>{7})) << "the next peer is served";
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
