#pragma once

// The phone's full sync for the watch benchmarks (header only: the watch's records are the watch app's code).

#include <string>

#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"

namespace quillet::bench {

// A "processed_data" document of count tasks, every one updated at updateTime, due every 15 minutes from the
// benchmark day's 10:00 UTC on; a third with two subtasks, a sixth repeating, a quarter with a note.
inline std::string watchPayload(int count, int64_t updateTime) {
    ZVWatchCacheModelArrModel document;
    for (int i = 0; i < count; ++i) {
        ZVWatchCacheModel task;
        task.title = "Task number " + std::to_string(i);
        task.createTime = 1772323200000 + int64_t(i) * 1000;
        task.updateTime = updateTime;
        task.triggerTime = 1773568800 + int64_t(i) * 900;
        task.categoryName = i % 2 ? "Work" : "Personal";
        task.notesJson = i % 4 ? std::nullopt : std::optional<std::string>("{\"text\":\"a note\"}");
        if (i % 3 == 0)
            task.subTaskList = std::vector<ZVWatchCacheSubTaskModel>{{"first", false, 0}, {"second", true, 1}};
        if (i % 6 == 0) task.repeatCondition = ZVWatchCacheRepatModel{.repeatType = 1 + i % 5};
        document.widgetModelArr.push_back(std::move(task));
    }
    return Platform::JSON::encodeString(document);
}

}  // namespace quillet::bench
