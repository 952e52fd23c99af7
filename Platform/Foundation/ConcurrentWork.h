#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace quillet::Platform {

// Independent tasks of one request run side by side, each on a thread of its own (a task runs on the calling thread
// when no thread can be had). The work waits for every task when it goes, also when it goes because of an error,
// so a task never outlives what it refers to. A task's error is kept and passed on by wait(): of several, the
// error of the task started first.
class ConcurrentWork {
public:
    ConcurrentWork() = default;
    ~ConcurrentWork();
    ConcurrentWork(const ConcurrentWork&) = delete;
    ConcurrentWork& operator=(const ConcurrentWork&) = delete;

    void run(std::function<void()> task);
    // Waits for the tasks started so far; throws the error of the first of them (in the order they were started)
    // that failed. The errors passed on are cleared.
    void wait();

    // Runs task(0) ... task(count - 1), task(0) on the calling thread and the others beside it; returns when all
    // are done and throws the error of the lowest index that failed.
    static void forEach(size_t count, const std::function<void(size_t)>& task);

    // Whether tasks get threads of their own (on by default); off, every task runs on the calling thread as it is
    // started. For measuring what the threads save.
    static void setThreadsAllowed(bool allowed);

private:
    struct Task {
        std::thread thread;
        std::exception_ptr error;
    };
    void joinAll() noexcept;
    std::vector<std::unique_ptr<Task>> tasks_;
};

}  // namespace quillet::Platform
