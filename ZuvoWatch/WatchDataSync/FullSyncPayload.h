#pragma once

// The phone's complete task list ("processed_data") read as a stream: the tasks come one at a time, each as a
// decode of the whole document into ZVWatchCacheModelArrModel would give it, and the list is never held whole.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"

namespace quillet {

// What the reading does with the document.
struct FullSyncTaskReader {
    // A task list begins: a later one replaces what an earlier one gave, as in a decode.
    std::function<void()> listBegins;
    // One task; false ends the reading.
    std::function<bool(ZVWatchCacheModel&&)> task;
};

enum class FullSyncRead {
    whole,       // every task was handed over
    unreadable,  // the text is no such document: what was handed over does not count
    stopped,     // the reader ended it
};

// Reads the text, after one leading UTF-8 byte-order mark. A task with a number its field cannot hold is not
// handed over: a console line names the field.
FullSyncRead readFullSyncTasks(std::string_view text, const FullSyncTaskReader& reader);

// Whether a decoded task holds only numbers its fields can hold (see WireNumbers.h); one that does not is refused
// with a console line naming the field. taskJSON gives the task's JSON, asked only when it must be looked at.
bool taskWithinRange(const ZVWatchCacheModel& task, const std::function<const nlohmann::json*()>& taskJSON);

}  // namespace quillet
