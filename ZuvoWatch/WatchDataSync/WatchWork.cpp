/*
 * Keeps one process-wide count of work handed to queues, contexts or callbacks, and lets callers
 * wait for it to reach zero. The count rises before the work is handed over and falls after it has
 * run, or when a token's last copy goes.
 */
#include "ZuvoWatch/WatchDataSync/WatchWork.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "Platform/Foundation/Console.h"

namespace quillet::WatchWork {

namespace {

struct Counter {
    std::mutex mutex;
    std::condition_variable idle;
    int64_t inFlight = 0;
};

Counter& counter() {
    static auto* c = new Counter();  // blocks may still finish while the process ends
    return *c;
}

// Counts the work from the moment it is handed over until it has run.
std::function<void()> tracked(std::function<void()> work) {
    {
        std::lock_guard lock(counter().mutex);
        ++counter().inFlight;
    }
    // Work that hands on more work raises the count before its own share is taken off (1, 2, then
    // 1), so waiters see no false zero between hops. The lock is taken only after the work has
    // run, as the mutex is not recursive.
    return [work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            Platform::Console::log(std::string("watch work failed: ") + e.what());
        }
        std::lock_guard lock(counter().mutex);
        if (--counter().inFlight == 0) counter().idle.notify_all();
    };
}

}  // namespace

void async(Platform::DispatchQueue& queue, std::function<void()> work) {
    queue.async(tracked(std::move(work)));
}

void asyncAfter(Platform::DispatchQueue& queue, double seconds, std::function<void()> work) {
    queue.asyncAfter(seconds, tracked(std::move(work)));
}

void perform(Platform::Store::ObjectContext& context, std::function<void()> work) {
    context.perform(tracked(std::move(work)));
}

std::shared_ptr<void> token() {
    {
        std::lock_guard lock(counter().mutex);
        ++counter().inFlight;
    }
    // A shared_ptr built with a deleter runs it even for a null pointer, so nothing needs
    // allocating; the token itself tests as false.
    return std::shared_ptr<void>(nullptr, [](void*) {
        std::lock_guard lock(counter().mutex);
        if (--counter().inFlight == 0) counter().idle.notify_all();
    });
}

bool waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(counter().mutex);
    // The condition is checked before waiting, so a zero timeout is a plain poll.
    return counter().idle.wait_for(lock, timeout, [] { return counter().inFlight == 0; });
}

bool waitUntilSettled(std::chrono::milliseconds timeout) {
    // One deadline for all rounds: if the first wait takes 4 of 10 seconds, the next gets at most
    // 6.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (!waitUntilIdle(std::max(left, std::chrono::milliseconds(0)))) return false;
        Platform::DispatchQueue::main().waitUntilIdle();
        // The main queue's work may have handed more work on.
        if (waitUntilIdle(std::chrono::milliseconds(0))) return true;
    }
}

}  // namespace quillet::WatchWork
