#pragma once

// The phone's task and category payloads merged into the watch's store, and the watch's answers. A task is
// identified by createTime and a category by its name; a stored record is replaced only when its updateTime is
// strictly older than the incoming one; nothing the phone no longer lists is deleted (such tasks are offered back
// to the phone after the next full sync). The merges run on the context they are given, on its queue.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Connectivity/WireFrame.h"
#include "Platform/Store/ObjectContext.h"
#include "ZuvoWatch/WatchDataSync/MessageManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSyncModels.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The full sync of a "processed_data" text, on a new background context of the store while the caller waits: the
// tasks are merged as they are decoded, and the text is let go once it is read. A text that is not such a
// document is logged and changes nothing.
void decodeAndMergeFullSync(std::string json, MessageManager& manager);
// Inserts and updates the tasks, removes duplicate tasks, then sends the phone the stored tasks it lacks
// (addedTasks) or holds older (updatedTasks), from the main queue. The tasks are merged in batches in payload
// order, each with one fetch of its createTimes and one save, so memory does not grow with the list; the saves
// and the sweep are one transaction of the context, committed at the end: a failure or a kill at any moment
// leaves the store as it was (a failed save rolls everything back and ends the merge, without a reply).
void mergeFullSync(const std::vector<ZVWatchCacheModel>& tasks, Platform::Store::ObjectContext& context,
                   MessageManager& manager);
// Keeps one task per createTime: the one with the greatest updateTime, the first in store order among equals.
void removeDuplicateTasks(Platform::Store::ObjectContext& context);
// Inserts and updates changed tasks (the first entry of a createTime only); answers nothing.
void mergeIncrementalTasks(const std::vector<ZVWatchCacheModel>& tasks, Platform::Store::ObjectContext& context);
// Inserts and updates categories; one without a name, or with an empty one, is skipped.
void mergeCategories(const std::vector<ZVWatchCategoryCacheModel>& categories, Platform::Store::ObjectContext& context);

// Writes a wire task into a stored task; new repeat conditions and subtasks go into the context. createTime is the
// caller's to write.
void applyWireModel(const ZVWatchCacheModel& wire, ZVWTaskModel& task, Platform::Store::ObjectContext& context);
ZVWatchCacheModel makeWireModel(const ZVWTaskModel& task);
std::shared_ptr<ZVWRepeatConditionModel> makeRepeatCondition(const ZVWatchCacheRepatModel& wire,
                                                             Platform::Store::ObjectContext& context);
void applyCategoryModel(const ZVWatchCategoryCacheModel& wire, ZVWCategoryModel& category);
// The stored task or category, unsaved insertions of the context included; none (after a console line) when the
// fetch fails.
std::shared_ptr<ZVWTaskModel> fetchTask(int64_t createTime, Platform::Store::ObjectContext& context);
std::shared_ptr<ZVWCategoryModel> fetchCategory(const std::string& name, Platform::Store::ObjectContext& context);

// On the main queue: keeps the reply text and queues the dictionary for the phone.
void sendFullSyncReply(const std::string& text, const Platform::Connectivity::Dictionary& userInfo,
                       MessageManager& manager);
// Queues {"WATCH_UPDATETASK": the response's JSON} for the phone.
void sendSyncResponseToPhone(const SyncResponseModel& response);

}  // namespace quillet
