/*
 * Runs two sessions against each other over an in-process link and checks queued transfers,
 * messages with replies, reply timeouts and reachability. Most tests build a Pair, which activates
 * both ends while the link is still down, so a test can queue work first and then call connect()
 * to see it flow. Results come back through RecordingDelegate's waits or a Handoff; their
 * ten-second limits bound a failing run and do not slow a passing one.
 */
#include "Platform/Connectivity/Session.h"

#include <gtest/gtest.h>

#include <set>

#include "Platform/Connectivity/ConnectivityError.h"
#include "Platform/Connectivity/InProcessLink.h"
#include "Platform/Connectivity/SessionTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Connectivity {
namespace {

using testing::Handoff;
using testing::numbers;
using testing::RecordingDelegate;
using namespace std::chrono_literals;

// The link and both delegates come from member initializers, so they exist before the constructor
// body hands them to the sessions. The watch's options can be varied; the phone runs on the
// defaults.
struct Pair {
    std::shared_ptr<InProcessLink> link = InProcessLink::make();
    std::shared_ptr<RecordingDelegate> watchDelegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<RecordingDelegate> phoneDelegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<Session> watch;
    std::shared_ptr<Session> phone;

    explicit Pair(Session::Options watchOptions = {}) {
        watch = Session::make(link->firstEnd(), std::move(watchOptions));
        phone = Session::make(link->secondEnd(), {});
        // Delegates are set before activation so that no early event goes unrecorded.
        watch->setDelegate(watchDelegate);
        phone->setDelegate(phoneDelegate);
        watch->activate();
        phone->activate();
    }
};

Dictionary numbered(int64_t n) {
    return {{"n", n}};
}

// Covers three moments of queuing: 1 to 3 before the first connection, 4 while connected, and 5
// during a break.
TEST(Session, TransfersQueuedWhileApartArriveInOrderOnceConnected) {
    Pair pair;
    EXPECT_FALSE(pair.watch->isReachable());
    for (int64_t n = 1; n <= 3; ++n) EXPECT_TRUE(pair.watch->transferUserInfo(numbered(n)));
    EXPECT_EQ(pair.watch->outstandingUserInfoTransfers().size(), 3u);

    pair.link->connect();
    EXPECT_TRUE(pair.watch->waitUntilReachable(10s));
    EXPECT_TRUE(pair.watch->transferUserInfo(numbered(4)));
    EXPECT_EQ(numbers(pair.phoneDelegate->waitForUserInfos(4)), (std::vector<int64_t>{1, 2, 3, 4}));
    EXPECT_TRUE(pair.watch->waitUntilTransfersDelivered(10s));
    EXPECT_TRUE(pair.phone->waitUntilPeerDrained(10s));

    pair.link->disconnect();
    EXPECT_TRUE(pair.watch->transferUserInfo(numbered(5)));
    pair.link->connect();
    // The delegate's list is cumulative, so a repeat of 1 to 4 sent after the reconnection and
    // ahead of 5 would show up here.
    EXPECT_EQ(numbers(pair.phoneDelegate->waitForUserInfos(5)), (std::vector<int64_t>{1, 2, 3, 4, 5}))
        << "each transfer once, in order";
    EXPECT_TRUE(pair.watch->waitUntilTransfersDelivered(10s));
}

// Builds its sessions by hand because a Pair would activate the phone at once.
TEST(Session, TransfersQueuedBeforeActivationGoOutOnceActivated) {
    auto link = InProcessLink::make();
    auto phone = Session::make(link->secondEnd(), {});
    EXPECT_TRUE(phone->transferUserInfo(numbered(1)));
    EXPECT_TRUE(phone->transferUserInfo(numbered(2)));
    auto watch = Session::make(link->firstEnd(), {});
    auto watchDelegate = std::make_shared<RecordingDelegate>();
    watch->setDelegate(watchDelegate);
    watch->activate();
    link->connect();
    EXPECT_FALSE(watch->isReachable()) << "an unactivated peer is not there";
    phone->activate();
    EXPECT_EQ(numbers(watchDelegate->waitForUserInfos(2)), (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(watch->waitUntilPeerDrained(10s));
}

TEST(Session, QueuedTransfersOutliveTheSenderWhenKeptInADirectory) {
    quillet::testing::TestEnvironment environment;
    auto directory = environment.root() / "queue";
    {
        // This scope destroys the first session before the Pair opens the same directory, so what
        // the new watch holds can only have come from disk.
        auto link = InProcessLink::make();
        auto offline = Session::make(link->firstEnd(), {.queueDirectory = directory});
        offline->activate();
        for (int64_t n = 1; n <= 3; ++n) EXPECT_TRUE(offline->transferUserInfo(numbered(n)));
    }
    Pair pair({.queueDirectory = directory});
    // Checked before connecting, while nothing can have been delivered yet.
    EXPECT_EQ(pair.watch->outstandingUserInfoTransfers().size(), 3u);
    pair.link->connect();
    EXPECT_EQ(numbers(pair.phoneDelegate->waitForUserInfos(3)), (std::vector<int64_t>{1, 2, 3}));
    EXPECT_TRUE(pair.watch->waitUntilTransfersDelivered(10s));
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) left.insert(entry.path().filename());
    EXPECT_EQ(left, (std::set<std::string>{"instance", "queue.lock"})) << "only the instance and lock files are left";
}

TEST(Session, MessagesAreAnsweredOrFail) {
    Pair pair;
    Handoff<std::string> notReachable;
    pair.watch->sendMessage(
        {{"text", std::string("early")}}, [&](Dictionary) { notReachable.set("answered"); },
        [&](const Error& e) { notReachable.set(e.domain + " " + std::to_string(e.code)); });
    // The domain is compared along with the code, and a reply would have left "answered" here
    // instead.
    EXPECT_EQ(notReachable.wait(), "Connectivity " + std::to_string(int(ConnectivityError::notReachable)));

    pair.link->connect();
    ASSERT_TRUE(pair.watch->waitUntilReachable(10s));
    ASSERT_TRUE(pair.phone->waitUntilReachable(10s));
    Handoff<Dictionary> reply;
    pair.watch->sendMessage(
        {{"text", std::string("hello")}}, [&](Dictionary d) { reply.set(std::move(d)); },
        [&](const Error&) { reply.set({}); });
    EXPECT_EQ(reply.wait(), (Dictionary{{"echo", std::string("hello")}}));

    // This session is neither activated nor connected; the expected code shows that missing
    // activation is reported ahead of a missing link.
    auto silent = Session::make(InProcessLink::make()->firstEnd(), {});
    Handoff<std::string> inactive;
    silent->sendMessage(
        {}, [&](Dictionary) { inactive.set("answered"); },
        [&](const Error& e) { inactive.set(std::to_string(e.code)); });
    EXPECT_EQ(inactive.wait(), std::to_string(int(ConnectivityError::notActivated)));
}

TEST(Session, UnansweredMessagesTimeOut) {
    auto link = InProcessLink::make();
    auto watch = Session::make(link->firstEnd(), {.replyTimeoutSeconds = 0.05});
    auto phone = Session::make(link->secondEnd(), {});
    auto phoneDelegate = std::make_shared<RecordingDelegate>();
    // A plain bool, so it is set before the phone is activated and can start calling the delegate.
    phoneDelegate->answers = false;
    phone->setDelegate(phoneDelegate);
    watch->activate();
    phone->activate();
    link->connect();
    ASSERT_TRUE(watch->waitUntilReachable(10s));
    Handoff<std::string> outcome;
    watch->sendMessage(
        {{"text", std::string("anyone?")}}, [&](Dictionary) { outcome.set("answered"); },
        [&](const Error& e) { outcome.set(std::to_string(e.code)); });
    EXPECT_EQ(outcome.wait(), std::to_string(int(ConnectivityError::replyTimedOut)));
    EXPECT_EQ(phoneDelegate->waitForMessages(1).size(), 1u) << "the message arrived, unanswered";
}

TEST(Session, ReachabilityFollowsTheLink) {
    Pair pair;
    // Waits until the watch's queue has handled everything the link reported so far.
    auto settled = [&] {
        Handoff<bool> reachable;
        // The read is queued behind work already there, so it runs after the watch has dealt with
        // the disconnect.
        pair.watch->queue().async([&] { reachable.set(pair.watch->isReachable()); });
        return reachable.wait();
    };
    for (int round = 0; round < 2; ++round) {
        pair.link->connect();
        ASSERT_TRUE(pair.watch->waitUntilReachable(10s));
        pair.link->disconnect();
        // wait() returns an optional, so a timeout (no value) fails this comparison too.
        EXPECT_EQ(settled(), false);
    }
    // Two rounds of up and down must give exactly four reports; a doubled or missing one changes
    // the list.
    EXPECT_EQ(pair.watchDelegate->reachability(), (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace quillet::Platform::Connectivity
