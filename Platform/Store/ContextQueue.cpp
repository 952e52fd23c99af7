/*
 * Runs blocks in order on one of two kinds of queue and logs the standard exceptions they throw.
 * The main kind wraps each block and forwards it to the process's main dispatch queue, recognising
 * itself by a recorded thread id. The private kind keeps its own list and has a single drain at a
 * time empty it on the shared concurrent queue, recognising itself by a thread-local pointer to
 * its state.
 */
#include "Platform/Store/ContextQueue.h"

#include <atomic>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"

namespace quillet::Platform::Store {

namespace {

// A block that throws would end the process on a queue thread: its error is logged instead.
void runLogged(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Console::log(std::string("store block failed: ") + e.what());
    }
}

// The main queue runs on one thread; every block this layer puts there records which.
std::atomic<std::thread::id>& mainQueueThread() {
    // A default-constructed id matches no running thread, so isCurrent() is false until the first
    // recording has run.
    static std::atomic<std::thread::id> id;
    return id;
}

void recordMainQueueThread() {
    mainQueueThread().store(std::this_thread::get_id());
}

class MainQueue : public ContextQueue {
public:
    // Posts a recording straight away, so the thread becomes known even if no block is ever queued
    // through this object.
    MainQueue() { DispatchQueue::main().async(recordMainQueueThread); }
    void async(std::function<void()> work) override {
        DispatchQueue::main().async([work = std::move(work)] {
            recordMainQueueThread();
            runLogged(work);
        });
    }
    bool isCurrent() const override { return mainQueueThread().load() == std::this_thread::get_id(); }
};

class PrivateQueue : public ContextQueue {
public:
    void async(std::function<void()> work) override {
        std::lock_guard lock(state_->mutex);
        state_->items.push_back(std::move(work));
        // One drain at a time is what keeps the blocks serial. Of three quick calls, the first
        // schedules a drain and the other two just append to the list it is emptying.
        if (state_->draining) return;
        state_->draining = true;
        // The drain shares ownership of the state and never touches the queue object, so the queue
        // can be destroyed while blocks are still waiting.
        DispatchQueue::global().async([state = state_] { drain(state); });
    }
    bool isCurrent() const override { return current() == state_.get(); }

private:
    struct State {
        std::mutex mutex;
        std::deque<std::function<void()>> items;
        bool draining = false;
    };

    static const State*& current() {
        thread_local const State* state = nullptr;
        return state;
    }

    // Runs the queued blocks until none is left; the state lives as long as this runs.
    static void drain(const std::shared_ptr<State>& state) {
        current() = state.get();
        for (;;) {
            std::function<void()> work;
            {
                std::lock_guard lock(state->mutex);
                // The empty check and the clearing of the flag happen under one lock. A concurrent
                // async() therefore either adds its block before the check, or finds the flag
                // cleared and starts a new drain; no block is stranded.
                if (state->items.empty()) {
                    state->draining = false;
                    break;
                }
                // Taken out under the lock but run after it is released, so a block can queue more
                // work here without deadlocking on the mutex.
                work = std::move(state->items.front());
                state->items.pop_front();
            }
            runLogged(work);
        }
        // The thread goes back to the shared queue; a pointer left behind would make isCurrent()
        // true for unrelated work.
        current() = nullptr;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace

std::unique_ptr<ContextQueue> ContextQueue::main() {
    return std::make_unique<MainQueue>();
}

std::unique_ptr<ContextQueue> ContextQueue::makePrivate() {
    return std::make_unique<PrivateQueue>();
}

}  // namespace quillet::Platform::Store
