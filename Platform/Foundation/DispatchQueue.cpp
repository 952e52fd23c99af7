#include "Platform/Foundation/DispatchQueue.h"

#include <exception>
#include <future>

namespace quillet::Platform {

namespace {
// The queue state whose item the current thread is running, if any.
thread_local const void* runningItemOf = nullptr;

struct RunningItem {
    const void* outer;
    explicit RunningItem(const void* state) : outer(runningItemOf) { runningItemOf = state; }
    ~RunningItem() { runningItemOf = outer; }
};
}  // namespace

DispatchQueue::DispatchQueue(std::string label, bool concurrent)
    : label_(std::move(label)), state_(std::make_shared<State>()) {
    state_->concurrent = concurrent;
    thread_ = std::thread([state = state_] { run(state); });
}

DispatchQueue::~DispatchQueue() {
    decltype(state_->items) dropped;  // items not yet due, released outside the lock
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->items);
    }
    state_->wake.notify_all();
    if (thread_.get_id() == std::this_thread::get_id()) {
        // Released by one of its own items: the loop ends when that item returns, on the state it holds.
        thread_.detach();
        return;
    }
    thread_.join();
    // Items already running on their own threads are waited for, but for the one releasing the queue.
    int self = runningItemOf == state_.get() ? 1 : 0;
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [this, self] { return state_->running == self; });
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
        std::lock_guard lock(state_->mutex);
        state_->items.emplace(std::make_pair(due, state_->sequence++), std::move(work));
    }
    state_->wake.notify_all();
}

void DispatchQueue::sync(const std::function<void()>& work) {
    if (runningItemOf == state_.get()) {
        work();
        return;
    }
    std::promise<void> done;
    async([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    done.get_future().get();
}

void DispatchQueue::waitUntilIdle() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [this] { return state_->items.empty() && state_->running == 0; });
}

void DispatchQueue::finished(State& state) {
    std::lock_guard lock(state.mutex);
    --state.running;
    state.idle.notify_all();
}

void DispatchQueue::run(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        if (state->items.empty()) {
            state->wake.wait(lock);
            continue;
        }
        auto first = state->items.begin();
        if (first->first.first > Clock::now()) {
            state->wake.wait_until(lock, first->first.first);
            continue;
        }
        auto work = std::move(first->second);
        state->items.erase(first);
        ++state->running;
        if (state->concurrent) {
            std::thread([state, work = std::move(work)]() mutable {
                {
                    RunningItem item(state.get());
                    work();
                    work = nullptr;
                }
                finished(*state);
            }).detach();
            continue;
        }
        lock.unlock();
        {
            RunningItem item(state.get());
            work();
            work = nullptr;  // what the item held goes before the queue's lock is taken again
        }
        lock.lock();
        --state->running;
        if (state->items.empty() && state->running == 0) state->idle.notify_all();
    }
}

}  // namespace quillet::Platform
