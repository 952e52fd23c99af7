#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Store/ObjectContext.h"

// Work the watch app has handed to another queue and not yet finished: a payload's reassembly, decoding, merge
// and reply hop across queues, and the hosts and tests wait here until everything it set off has settled. A
// block that throws is logged and counts as finished.
namespace quillet::WatchWork {

void async(Platform::DispatchQueue& queue, std::function<void()> work);
void asyncAfter(Platform::DispatchQueue& queue, double seconds, std::function<void()> work);
void perform(Platform::Store::ObjectContext& context, std::function<void()> work);
// Work handed to someone else's callbacks (a message waiting for its answer): in flight until the last copy of the
// token is released.
std::shared_ptr<void> token();

// True once nothing is in flight; false when the timeout passed first.
bool waitUntilIdle(std::chrono::milliseconds timeout);
// True once nothing is in flight and the main queue has nothing left to run (the screens' delayed steps
// included); false when the timeout passed first. Never call it from the main queue.
bool waitUntilSettled(std::chrono::milliseconds timeout);

}  // namespace quillet::WatchWork
