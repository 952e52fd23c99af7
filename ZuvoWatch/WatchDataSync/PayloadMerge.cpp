#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"

#include <map>
#include <set>
#include <unordered_map>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"

namespace quillet {

namespace {

using Platform::Console::log;
using Platform::Store::ObjectContext;

std::vector<std::shared_ptr<ZVWTaskModel>> allTasks(ObjectContext& context) {
    return context.fetch(ZVWTaskModel::fetchRequest());
}

}  // namespace

std::shared_ptr<ZVWTaskModel> fetchTask(int64_t createTime, ObjectContext& context) {
    auto request = ZVWTaskModel::fetchRequest();
    request.predicate = Platform::Store::key("createTime") == createTime;
    request.fetchLimit = 1;
    try {
        auto found = context.fetch(request);
        return found.empty() ? nullptr : found.front();
    } catch (const Platform::Error& e) {
        log("数据库查询失败: " + e.description);
        return nullptr;
    }
}

std::shared_ptr<ZVWCategoryModel> fetchCategory(const std::string& name, ObjectContext& context) {
    auto request = ZVWCategoryModel::fetchRequest();
    request.predicate = Platform::Store::key("categoryName") == name;
    request.fetchLimit = 1;
    try {
        auto found = context.fetch(request);
        return found.empty() ? nullptr : found.front();
    } catch (const Platform::Error& e) {
        log("数据库查询失败: " + e.description);
        return nullptr;
    }
}

std::shared_ptr<ZVWRepeatConditionModel> makeRepeatCondition(const ZVWatchCacheRepatModel& wire,
                                                             ObjectContext& context) {
    auto condition = context.insert<ZVWRepeatConditionModel>();
    condition->update([&](ZVWRepeatConditionValues& v) {
        v.repeatType = wire.repeatType;
        v.intervalCount = wire.intervalCount;
        v.onlyWorkDay = wire.onlyWorkDay;
        v.repeatWeeklyString = wire.repeatWeeklyString;
        v.endType = wire.endType;
        v.endCounts = wire.endCounts;
        v.endDate = wire.endDate;
        v.repeatMonthType = wire.repeatMonthType;
        v.lastDay = wire.lastDay;
        v.dayIndex = wire.dayIndex;
        v.weekInMonth = wire.weekInMonth;
        v.skipTimeRangeEnabled = wire.skipTimeRangeEnabled;
        v.skipStartMinuteOfDay = wire.skipStartMinuteOfDay;
        v.skipEndMinuteOfDay = wire.skipEndMinuteOfDay;
    });
    return condition;
}

void applyWireModel(const ZVWatchCacheModel& wire, ZVWTaskModel& task, ObjectContext& context) {
    task.update([&](ZVWTaskValues& v) {
        v.title = wire.title.value_or("");
        v.categoryName = wire.categoryName;
        v.categoryId = wire.categoryId;
        v.triggerTime = wire.triggerTime;
        v.reminderTime = wire.reminderTime;
        v.reminderTypeList = wire.reminderTypeList;
        v.reminderCustomTime = wire.reminderCustomTime;
        v.reminderCustomTimeList = wire.reminderCustomTimeList;
        v.finishTime = wire.finishTime;
        v.updateTime = wire.updateTime;
        v.isFinish = wire.isFinish;
        v.isPriority = wire.isPriority;
        v.isOnlyDay = wire.isOnlyDay;
        v.mediaListCount = wire.mediaList ? static_cast<int64_t>(wire.mediaList->size()) : 0;
        v.sortIndex = wire.sortIndex;
        v.status = wire.status;
        v.taskRingtoneType = wire.taskRingtoneType;
        v.snoozeTime = wire.snoozeTime;
        v.notesJson = wire.notesJson;
        v.tempTriggerTime = wire.tempTriggerTime;
        v.reminderRingName = wire.reminderRingName;
        v.tasksymbol = wire.tasksymbol;
        v.isLongReminder = wire.isLongReminder;
        v.eventID = wire.eventID;
        v.url = wire.URL;
        v.calendarColor = wire.calendarColor;
        v.tplReminderTimeList = wire.tplReminderTimeList;
        v.tplWeeklyString = wire.tplWeeklyString;
        v.tplIdentify = wire.tplIdentify;
        v.tplReminderTimeListDone = wire.tplReminderTimeListDone;
        v.tplTimes = wire.tplTimes;
        v.taskType = wire.taskType;
        v.taskParentId = wire.taskParentId;
    });
    if (wire.repeatCondition) task.setRepeatCondition(makeRepeatCondition(*wire.repeatCondition, context));
    if (wire.subTaskList) {
        // The new set replaces the old one; the old subtasks are detached, not deleted.
        std::vector<std::shared_ptr<ZVWSubTaskModel>> subtasks;
        for (const auto& entry : *wire.subTaskList) {
            auto subtask = context.insert<ZVWSubTaskModel>();
            subtask->update([&](ZVWSubTaskValues& v) {
                v.subTaskText = entry.subTaskText.value_or("");
                v.isSubTaskFinish = entry.isSubTaskFinish;
                v.index = entry.index;
            });
            subtasks.push_back(std::move(subtask));
        }
        task.setSubTaskList(subtasks);
    }
}

ZVWatchCacheModel makeWireModel(const ZVWTaskModel& task) {
    const auto& v = task.values();
    ZVWatchCacheModel wire;
    wire.title = v.title;
    wire.taskIndex = v.taskIndex;
    wire.categoryName = v.categoryName;
    wire.categoryId = v.categoryId;
    wire.triggerTime = v.triggerTime;
    wire.reminderTime = v.reminderTime;
    wire.reminderTypeList = v.reminderTypeList;
    wire.reminderCustomTime = v.reminderCustomTime;
    wire.reminderCustomTimeList = v.reminderCustomTimeList;
    wire.finishTime = v.finishTime;
    wire.createTime = v.createTime;
    wire.updateTime = v.updateTime;
    if (auto condition = task.repeatCondition()) {
        const auto& c = condition->values();
        wire.repeatCondition = ZVWatchCacheRepatModel{
            .repeatType = c.repeatType,
            .intervalCount = c.intervalCount,
            .onlyWorkDay = c.onlyWorkDay,
            .repeatWeeklyString = c.repeatWeeklyString,
            .endType = c.endType,
            .endCounts = c.endCounts,
            .endDate = c.endDate,
            .repeatMonthType = c.repeatMonthType,
            .lastDay = c.lastDay,
            .dayIndex = c.dayIndex,
            .weekInMonth = c.weekInMonth,
            .skipTimeRangeEnabled = c.skipTimeRangeEnabled,
            .skipStartMinuteOfDay = c.skipStartMinuteOfDay,
            .skipEndMinuteOfDay = c.skipEndMinuteOfDay,
        };
    }
    wire.isFinish = v.isFinish;
    wire.isPriority = v.isPriority;
    wire.isOnlyDay = v.isOnlyDay;
    wire.subTaskList.emplace();
    for (const auto& subtask : task.subTaskList()) {
        const auto& s = subtask->values();
        wire.subTaskList->push_back(
            {.subTaskText = s.subTaskText, .isSubTaskFinish = s.isSubTaskFinish, .index = s.index});
    }
    wire.mediaList.emplace();  // the attachments stay on the phone
    wire.sortIndex = v.sortIndex;
    wire.status = v.status;
    wire.taskRingtoneType = v.taskRingtoneType;
    wire.snoozeTime = v.snoozeTime;
    wire.notesJson = v.notesJson;
    wire.tempTriggerTime = v.tempTriggerTime;
    wire.reminderRingName = v.reminderRingName;
    wire.tasksymbol = v.tasksymbol.value_or("Flag_0");
    wire.isLongReminder = v.isLongReminder;
    wire.eventID = v.eventID;
    wire.URL = v.url;
    wire.calendarColor = v.calendarColor;
    wire.tplReminderTimeList = v.tplReminderTimeList;
    wire.tplWeeklyString = v.tplWeeklyString;
    wire.tplTimes = v.tplTimes;
    wire.tplIdentify = v.tplIdentify;
    wire.taskType = v.taskType;
    wire.taskParentId = v.taskParentId;
    wire.tplReminderTimeListDone = v.tplReminderTimeListDone;
    return wire;
}

void applyCategoryModel(const ZVWatchCategoryCacheModel& wire, ZVWCategoryModel& category) {
    category.update([&](ZVWCategoryValues& v) {
        v.updateTime = wire.updateTime;
        v.categoryName = wire.categoryName;
        v.categoryId = wire.categoryId;
        v.isHide = wire.isHide;
        v.color = wire.color.value_or("");
        v.categorySortOrder = wire.categorySortOrder;
        v.status = wire.status;
        v.iconName = wire.iconName;
        v.taskCount = wire.taskCount;
    });
}

void decodeAndMergeFullSync(const std::string& json, MessageManager& manager) {
    auto document = decodeWatchDocument<ZVWatchCacheModelArrModel>(json);
    if (!document) {
        log("反序列化失败" + json);
        return;
    }
    auto context = persistentContainer()->newBackgroundContext();
    context->performAndWait([&] { mergeFullSync(document->widgetModelArr, *context, manager); });
}

void mergeFullSync(const std::vector<ZVWatchCacheModel>& tasks, ObjectContext& context, MessageManager& manager) {
    std::unordered_map<int64_t, int64_t> incomingUpdateTimes;  // createTime to the payload's updateTime
    for (const auto& wire : tasks) {
        if (wire.createTime == 0) continue;
        incomingUpdateTimes[wire.createTime] = wire.updateTime;
        auto stored = fetchTask(wire.createTime, context);
        if (!stored) {
            auto task = context.insert<ZVWTaskModel>();
            task->set(&ZVWTaskValues::createTime, wire.createTime);
            applyWireModel(wire, *task, context);
        } else if (stored->values().updateTime < wire.updateTime) {
            applyWireModel(wire, *stored, context);
        }
    }
    try {
        context.save();
    } catch (const Platform::Error& e) {
        log("❌ 数据库保存失败: " + e.description);
        context.rollback();
        return;
    }
    log("📥 手机数据同步完成");
    removeDuplicateTasks(context);

    SyncResponseModel response;
    try {
        for (const auto& task : allTasks(context)) {
            auto incoming = incomingUpdateTimes.find(task->values().createTime);
            if (incoming == incomingUpdateTimes.end()) {
                response.addedTasks.push_back(makeWireModel(*task));
            } else if (incoming->second < task->values().updateTime) {
                response.updatedTasks.push_back(makeWireModel(*task));
            }
        }
    } catch (const Platform::Error&) {
        log("❌ 本地任务查询失败");
        return;
    }
    std::string text = Platform::JSON::encodeString(response);
    Platform::Connectivity::Dictionary userInfo{{"WATCH_UPDATETASK", text}};
    WatchWork::async(Platform::DispatchQueue::main(), [text, userInfo, manager = manager.shared_from_this()] {
        sendFullSyncReply(text, userInfo, *manager);
    });
}

void removeDuplicateTasks(ObjectContext& context) {
    try {
        std::map<int64_t, std::vector<std::shared_ptr<ZVWTaskModel>>> groups;
        for (auto& task : allTasks(context)) groups[task->values().createTime].push_back(std::move(task));
        std::vector<std::shared_ptr<ZVWTaskModel>> doomed;
        for (const auto& [createTime, group] : groups) {
            if (group.size() < 2) continue;
            auto keeper = group.front();
            for (const auto& candidate : group) {
                if (keeper->values().updateTime < candidate->values().updateTime) keeper = candidate;
            }
            for (const auto& task : group) {
                if (task != keeper) doomed.push_back(task);
            }
        }
        for (const auto& task : doomed) context.deleteObject(task);
        context.save();
        log("🧹 去重完成，已删除 " + std::to_string(doomed.size()) + " 个重复任务");
    } catch (const Platform::Error& e) {
        log("❌ 去重失败: " + e.description);
    }
}

void mergeIncrementalTasks(const std::vector<ZVWatchCacheModel>& tasks, ObjectContext& context) {
    std::vector<int64_t> createTimes;
    for (const auto& wire : tasks) createTimes.push_back(wire.createTime);
    std::vector<std::shared_ptr<ZVWTaskModel>> fetched;
    try {
        auto request = ZVWTaskModel::fetchRequest();
        request.predicate = Platform::Store::key("createTime").in(createTimes);
        fetched = context.fetch(request);
    } catch (const Platform::Error& e) {
        log("🔴 数据查询失败: " + e.description);
        return;
    }
    std::unordered_map<int64_t, std::shared_ptr<ZVWTaskModel>> firstByCreateTime;
    for (const auto& task : fetched) firstByCreateTime.try_emplace(task->values().createTime, task);
    std::set<int64_t> handled;
    for (const auto& wire : tasks) {
        if (!handled.insert(wire.createTime).second) continue;
        auto found = firstByCreateTime.find(wire.createTime);
        if (found == firstByCreateTime.end()) {
            auto task = context.insert<ZVWTaskModel>();
            task->set(&ZVWTaskValues::createTime, wire.createTime);
            applyWireModel(wire, *task, context);
        } else if (found->second->values().updateTime < wire.updateTime) {
            applyWireModel(wire, *found->second, context);
        }
    }
    try {
        context.save();
        log("✅ 同步完成，更新数量: " + std::to_string(fetched.size()) +
            "，新增数量: " + std::to_string(int64_t(tasks.size()) - int64_t(fetched.size())));
    } catch (const Platform::Error& e) {
        context.rollback();
        log("🔴 保存失败: " + e.description);
    }
}

void mergeCategories(const std::vector<ZVWatchCategoryCacheModel>& categories, ObjectContext& context) {
    for (const auto& wire : categories) {
        // A category is known by its name: one without a name could never be found again.
        if (!wire.categoryName || wire.categoryName->empty()) continue;
        auto stored = fetchCategory(*wire.categoryName, context);
        if (!stored) {
            auto category = context.insert<ZVWCategoryModel>();
            category->set(&ZVWCategoryValues::categoryName, wire.categoryName);
            applyCategoryModel(wire, *category);
        } else if (stored->values().updateTime < wire.updateTime) {
            applyCategoryModel(wire, *stored);
        }
    }
    try {
        context.save();
        log("手机数据同步完成");
    } catch (const Platform::Error& e) {
        log("数据库保存失败: " + e.description);
        context.rollback();
    }
}

void sendFullSyncReply(const std::string& text, const Platform::Connectivity::Dictionary& userInfo,
                       MessageManager& manager) {
    manager.setSyncResponseJSON(text);
    transferUserInfoToPhone(userInfo);
}

void sendSyncResponseToPhone(const SyncResponseModel& response) {
    transferUserInfoToPhone({{"WATCH_UPDATETASK", Platform::JSON::encodeString(response)}});
}

}  // namespace quillet
