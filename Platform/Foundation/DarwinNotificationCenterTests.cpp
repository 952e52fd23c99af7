/*
 * Checks delivery through the process-wide center by name, across a fork, after removal and
 * without replay to a late observer. Callbacks run on other threads, so the tests count them in
 * atomics and poll the counts through waitFor. The callbacks refer to the test's locals, so the
 * observers are removed before those locals go away.
 */
#include "Platform/Foundation/DarwinNotificationCenter.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

// Polls up to 2000 times with pauses of at least 1 ms, so it gives up after about two seconds or
// more. The condition is checked once more at the end, so one that turns true during the last
// pause still counts.
bool waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 2000 && !condition(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return condition();
}

TEST(DarwinNotificationCenter, APostFromAnotherProcessReachesObserversOfThatNameOnly) {
    testing::TestEnvironment environment;
    auto& center = DarwinNotificationCenter::shared();
    std::atomic<int> mutations{0}, others{0};
    auto a = center.addObserver("com.marrowick.quillet.widget-task-mutation", [&] { ++mutations; });
    auto b = center.addObserver("something.else", [&] { ++others; });
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Both observers' threads run before the fork: a child forked while a thread starts may inherit a lock of the
    // sanitizer's allocator held by that thread, and hang.
    center.post("com.marrowick.quillet.widget-task-mutation");
    center.post("something.else");
    ASSERT_TRUE(waitFor([&] { return mutations == 1 && others == 1; }));

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fork copies only the calling thread, so the child has no observer threads, and its
        // counters are copies. Only the parent's observers can bring these two posts into the
        // parent's counts.
        DarwinNotificationCenter::shared().post("com.marrowick.quillet.widget-task-mutation");
        DarwinNotificationCenter::shared().post("com.marrowick.quillet.widget-task-mutation");
        // Leaves without running the destructors and exit handlers copied from the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // One post before the fork and two from the child make 3.
    EXPECT_TRUE(waitFor([&] { return mutations == 3; }));
    EXPECT_EQ(others, 1);

    center.removeObserver(a);
    center.post("com.marrowick.quillet.widget-task-mutation");
    // An absence cannot be polled for, so the pause gives a stray callback time to show up before
    // the count is compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(mutations, 3);
    center.removeObserver(b);
}

TEST(DarwinNotificationCenter, APostNobodyObservesIsNotKeptForALaterObserver) {
    testing::TestEnvironment environment;
    auto& center = DarwinNotificationCenter::shared();
    center.post("nobody.listens.yet");
    std::atomic<int> received{0};
    auto token = center.addObserver("nobody.listens.yet", [&] { ++received; });
    ASSERT_NE(token, 0u);
    center.post("nobody.listens.yet");
    ASSERT_TRUE(waitFor([&] { return received == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(received, 1) << "the post made before the observer came is not delivered";
    center.removeObserver(token);
}

}  // namespace
}  // namespace quillet::Platform
