/*
 * Starts each task on its own thread, or on the calling one, and stores what it throws in the
 * task's slot. Joining comes before any slot is read, so the errors need no lock. wait then picks
 * the first error in starting order and clears the list before throwing.
 */
#include "Platform/Foundation/ConcurrentWork.h"

#include <atomic>
#include <system_error>

namespace quillet::Platform {

namespace {

std::atomic<bool> threadsAllowed{true};

}  // namespace

ConcurrentWork::~ConcurrentWork() {
    joinAll();
}

void ConcurrentWork::setThreadsAllowed(bool allowed) {
    threadsAllowed = allowed;
}

void ConcurrentWork::run(std::function<void()> task) {
    // Each slot is allocated on its own, so the reference held by a running thread stays valid
    // when the vector grows.
    tasks_.push_back(std::make_unique<Task>());
    Task& slot = *tasks_.back();
    auto guarded = [&slot, task = std::move(task)] {
        try {
            task();
        } catch (...) {
            slot.error = std::current_exception();
        }
    };
    if (threadsAllowed) {
        try {
            slot.thread = std::thread(guarded);
            return;
        } catch (const std::system_error&) {
            // No thread to be had: the task runs here.
        }
    }
    guarded();
}

void ConcurrentWork::joinAll() noexcept {
    for (auto& task : tasks_) {
        if (task->thread.joinable()) task->thread.join();
    }
}

void ConcurrentWork::wait() {
    joinAll();
    std::exception_ptr first;
    for (auto& task : tasks_) {
        if (!first) first = task->error;
    }
    tasks_.clear();
    if (first) std::rethrow_exception(first);
}

void ConcurrentWork::forEach(size_t count, const std::function<void(size_t)>& task) {
    if (count == 0) return;
    ConcurrentWork others;
    for (size_t i = 1; i < count; ++i) others.run([&task, i] { task(i); });
    std::exception_ptr here;
    try {
        task(0);
    } catch (...) {
        here = std::current_exception();
    }
    others.joinAll();
    // Index 0 is the lowest, so its error goes before those of the others.
    if (here) std::rethrow_exception(here);
    others.wait();
}

}  // namespace quillet::Platform
