/*
 * Exercises submission order, concurrency, dropping of items not yet due, release from inside an
 * item, and sync. Items write to the tests' locals by reference, so each test first waits through
 * waitUntilIdle, a promise, sync or the queue's destruction before it reads the results.
 */
#include "Platform/Foundation/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace quillet::Platform {
namespace {

TEST(DispatchQueue, SerialQueueRunsItemsBySubmissionOrderAndDueTime) {
    DispatchQueue queue("test");
    std::mutex m;
    std::vector<int> order;
    auto record = [&](int i) {
        return [&, i] {
            std::lock_guard lock(m);
            order.push_back(i);
        };
    };
    // Submitted first but due 50 ms later, so it sorts behind the two immediate items: the queue
    // orders by due time, then by submission number.
    queue.asyncAfter(0.05, record(3));
    queue.async(record(1));
    queue.async(record(2));
    // Waits for the delayed item as well, because it stays among the queue's items until it is
    // due.
    queue.waitUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(DispatchQueue, ConcurrentQueueRunsItemsAtTheSameTime) {
    DispatchQueue queue("test", true);
    std::atomic<int> inside{0}, most{0};
    for (int i = 0; i < 4; ++i) {
        queue.async([&] {
            int now = ++inside;
            // Raises most to now unless it is already that high. A failed exchange reloads seen,
            // so the comparison is repeated with the value another item stored.
            for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            // Keeps each item inside long enough to overlap with the others; run one after
            // another, they would never raise inside above 1.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            --inside;
        });
    }
    queue.waitUntilIdle();
    EXPECT_GT(most.load(), 1);
    EXPECT_EQ(inside.load(), 0);
}

TEST(DispatchQueue, DestroyingDropsItemsNotYetDue) {
    std::atomic<bool> ran{false};
    {
        DispatchQueue queue("test");
        // Due in 30 s, so it is still queued when the block ends; the destructor discards it and
        // does not wait for its due time.
        queue.asyncAfter(30, [&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

TEST(DispatchQueue, AQueueReleasedByItsOwnItemStops) {
    // The last owner of the queue goes away inside an item running on that queue, as when a callback holds the
    // last reference to the object that owns the queue.
    for (bool concurrent : {false, true}) {
        std::promise<void> released;
        auto queue = std::make_shared<DispatchQueue>("owned", concurrent);
        auto* raw = queue.get();
        // The item holds the only reference, so the reset destroys the queue on one of its own
        // threads. A serial queue then detaches that thread instead of joining it; a concurrent
        // one joins its loop and leaves this item out of the running items it waits for.
        raw->async([owner = std::move(queue), &released]() mutable {
            owner.reset();
            released.set_value();
        });
        EXPECT_EQ(released.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready) << concurrent;
    }
}

TEST(DispatchQueue, SyncRunsOnTheQueueWaitsAndPassesOnWhatItThrows) {
    DispatchQueue queue("sync");
    std::thread::id ranOn;
    queue.sync([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_NE(ranOn, std::this_thread::get_id());
    // Thrown on the queue's thread, carried over by the promise inside sync and rethrown here.
    EXPECT_THROW(queue.sync([] { throw std::runtime_error("failed"); }), std::runtime_error);

    // From an item of the same queue it runs in place instead of waiting for itself.
    std::promise<int> nested;
    queue.async([&] {
        int value = 0;
        queue.sync([&] { value = 7; });
        nested.set_value(value);
    });
    auto result = nested.get_future();
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(result.get(), 7);
}

}  // namespace
}  // namespace quillet::Platform
