#pragma once

#include <functional>
#include <memory>

namespace quillet::Platform::Store {

// Where a context's blocks run, one at a time and in order.
class ContextQueue {
public:
    virtual ~ContextQueue() = default;
    virtual void async(std::function<void()> work) = 0;
    // Whether the calling thread is running this queue's work now.
    virtual bool isCurrent() const = 0;

    // The process's main queue (Platform::DispatchQueue::main()).
    static std::unique_ptr<ContextQueue> main();
    // A private serial queue whose blocks run on the shared concurrent queue. It may be released from one of
    // its own blocks.
    static std::unique_ptr<ContextQueue> makePrivate();
};

}  // namespace quillet::Platform::Store
