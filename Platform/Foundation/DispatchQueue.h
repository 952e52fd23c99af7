#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quillet::Platform {

// A queue of work items with its own thread. A serial queue runs one item at a time in submission order (by
// due time for delayed items); a concurrent queue starts each due item on a thread of its own. Destroying a
// queue drops the items not yet due and waits for those running.
class DispatchQueue {
public:
    explicit DispatchQueue(std::string label, bool concurrent = false);
    ~DispatchQueue();
    DispatchQueue(const DispatchQueue&) = delete;
    DispatchQueue& operator=(const DispatchQueue&) = delete;

    void async(std::function<void()> work);
    void asyncAfter(double seconds, std::function<void()> work);
    // Runs the work on the queue and waits for it, passing on what it throws. Called from an item of this
    // queue, it runs the work in place instead of waiting for itself.
    void sync(const std::function<void()>& work);
    // Blocks until no item is queued, scheduled or running. Never call it from an item of the same queue.
    void waitUntilIdle();

    // The process's main queue (callbacks of downloads, coalesced reloads) and its shared concurrent queue.
    static DispatchQueue& main();
    static DispatchQueue& global();

    const std::string& label() const { return label_; }

private:
    using Clock = std::chrono::steady_clock;
    // What the queue's threads share with it; they hold it too, so a queue released by one of its own items
    // (the last owner of its owner let go inside a callback) stops without pulling the state from under them.
    struct State {
        bool concurrent = false;
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> items;
        uint64_t sequence = 0;
        int running = 0;
        bool stopping = false;
    };
    static void run(const std::shared_ptr<State>& state);
    static void finished(State& state);

    std::string label_;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace quillet::Platform
