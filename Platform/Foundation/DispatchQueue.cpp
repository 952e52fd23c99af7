#include "Platform/Foundation/DispatchQueue.h"

namespace quillet::Platform {

DispatchQueue::DispatchQueue(std::string label, bool concurrent)
    : label_(std::move(label)), concurrent_(concurrent), thread_([this] { run(); }) {}

DispatchQueue::~DispatchQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Items not yet due are dropped; items already running on their own threads are waited for.
    std::unique_lock lock(mutex_);
    items_.clear();
    idle_.wait(lock, [this] { return running_ == 0; });
}

DispatchQueue& DispatchQueue::main() {
    // Never destroyed: items may still be scheduled when the process ends.
    static auto* queue = new DispatchQueue("main");
    return *queue;
}

DispatchQueue& DispatchQueue::global() {
    static auto* queue = new DispatchQueue("global", true);
    return *queue;
}

void DispatchQueue::async(std::function<void()> work) {
    asyncAfter(0, std::move(work));
}

void DispatchQueue::asyncAfter(double seconds, std::function<void()> work) {
    auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    {
        std::lock_guard lock(mutex_);
        items_.emplace(std::make_pair(due, sequence_++), std::move(work));
    }
    wake_.notify_all();
}

void DispatchQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return items_.empty() && running_ == 0; });
}

void DispatchQueue::finished() {
    std::lock_guard lock(mutex_);
    --running_;
    idle_.notify_all();
}

void DispatchQueue::run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (items_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto first = items_.begin();
        if (first->first.first > Clock::now()) {
            wake_.wait_until(lock, first->first.first);
            continue;
        }
        auto work = std::move(first->second);
        items_.erase(first);
        ++running_;
        if (concurrent_) {
            std::thread([this, work = std::move(work)] {
                work();
                finished();
            }).detach();
            continue;
        }
        lock.unlock();
        work();
        lock.lock();
        --running_;
        if (items_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace quillet::Platform
