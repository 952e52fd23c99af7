/*
 * Checks that tasks all run, that waiting covers them even when an exception leaves the scope, and
 * that the error passed on depends on starting order and not on timing. Atomics and short sleeps
 * force the orderings that matter. The thread switch is shared by the whole process, so the test
 * that turns it off turns it on again.
 */
#include "Platform/Foundation/ConcurrentWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace quillet::Platform {
namespace {

struct WorkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty text means that wait threw nothing; errors of other types pass through.
std::string messageOfWait(ConcurrentWork& work) {
    try {
        work.wait();
    } catch (const WorkError& e) {
        return e.what();
    }
    return "";
}

TEST(ConcurrentWork, RunsEveryTaskAndWaitsForThem) {
    std::vector<int> results(6, 0);
    ConcurrentWork work;
    for (size_t i = 0; i < results.size(); ++i) work.run([&results, i] { results[i] = int(i) + 1; });
    work.wait();
    EXPECT_EQ(results, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    work.wait();  // nothing left to wait for
}

TEST(ConcurrentWork, PassesOnTheErrorOfTheFirstTaskStartedNotTheFirstToFail) {
    std::atomic<bool> laterFailed{false};
    ConcurrentWork work;
    work.run([] {});
    // Spins until the third task is about to throw, so it fails later although it started earlier.
    // This needs real threads: run on the calling thread, it would never end.
    work.run([&] {
        while (!laterFailed) std::this_thread::yield();
        throw WorkError("second");
    });
    work.run([&] {
        laterFailed = true;
        throw WorkError("third");
    });
    EXPECT_EQ(messageOfWait(work), "second");
    EXPECT_EQ(messageOfWait(work), "") << "an error is passed on once";
}

TEST(ConcurrentWork, WaitsForItsTasksWhenAnErrorLeavesTheScope) {
    std::atomic<int> finished{0};
    try {
        ConcurrentWork work;
        // The tasks refer to finished, which is declared outside the try block and so outlives
        // them.
        for (int i = 0; i < 3; ++i) {
            work.run([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ++finished;
            });
        }
        throw WorkError("caller");
    } catch (const WorkError&) {
        EXPECT_EQ(finished.load(), 3) << "every task ended before the work went";
    }
}

TEST(ConcurrentWork, ForEachRunsTheFirstHereAndThrowsTheLowestIndexThatFailed) {
    struct Case {
        std::vector<bool> fails;
        std::string error;
    };
    const Case cases[] = {
        {{false, false, false}, ""},
        {{true, false, true}, "0"},
        {{false, true, true}, "1"},
        {{false, false, true}, "2"},
    };
    for (bool threads : {true, false}) {
        ConcurrentWork::setThreadsAllowed(threads);
        for (const auto& c : cases) {
            // Each task writes only its own element, so no lock is needed.
            std::vector<std::thread::id> ranOn(c.fails.size());
            std::string error;
            try {
                ConcurrentWork::forEach(c.fails.size(), [&](size_t i) {
                    ranOn[i] = std::this_thread::get_id();
                    if (c.fails[i]) throw WorkError(std::to_string(i));
                });
            } catch (const WorkError& e) {
                error = e.what();
            }
            EXPECT_EQ(error, c.error) << "threads " << threads;
            EXPECT_EQ(ranOn[0], std::this_thread::get_id());
            for (size_t i = 1; i < ranOn.size(); ++i) {
                // With threads on, no other index may run here; with threads off, all of them
                // must.
                EXPECT_EQ(ranOn[i] == std::this_thread::get_id(), !threads) << "task " << i;
            }
        }
    }
    ConcurrentWork::setThreadsAllowed(true);
    ConcurrentWork::forEach(0, [](size_t) { FAIL() << "no task to run"; });
}

}  // namespace
}  // namespace quillet::Platform
