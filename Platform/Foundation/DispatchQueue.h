#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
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
    // Blocks until no item is queued, scheduled or running. Never call it from an item of the same queue.
    void waitUntilIdle();

    // The process's main queue (callbacks of downloads, coalesced reloads) and its shared concurrent queue.
    static DispatchQueue& main();
    static DispatchQueue& global();

    const std::string& label() const { return label_; }

private:
    using Clock = std::chrono::steady_clock;
    void run();
    void finished();

    std::string label_;
    bool concurrent_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::multimap<std::pair<Clock::time_point, uint64_t>, std::function<void()>> items_;
    uint64_t sequence_ = 0;
    int running_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace quillet::Platform
