#include "ZuvoWatch/WatchDataSync/PayloadMerge.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "ZuvoWatch/WatchDataSync/FullSyncPayload.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchWork.h"

namespace quillet {

namespace {

using Platform::Console::log;
using Platform::Store::ObjectContext;
using Platform::Store::ObjectID;

// How many tasks a full sync merges per fetch and per save, and how many keys one fetch asks for: the tasks of one
// batch, decoded and stored, are all a merge holds at a time.
constexpr size_t kMergeBatch = 1000;

// The first stored object whose attribute holds the value, unsaved insertions of the context included; none
// (after a console line) when the fetch fails.
template <typename T, typename V>
std::shared_ptr<T> fetchFirst(const char* attribute, const V& value, ObjectContext& context) {
    auto request = T::fetchRequest();
    request.predicate = Platform::Store::key(attribute) == value;
    request.fetchLimit = 1;
    try {
        auto found = context.fetch(request);
        return found.empty() ? nullptr : found.front();
    } catch (const Platform::Error& e) {
        log("数据库查询失败: " + e.description);
        return nullptr;
    }
}

// The stored tasks of the createTimes, a batch of distinct keys per fetch, in store order within each batch;
// throws Platform::Error when a fetch fails.
std::vector<std::shared_ptr<ZVWTaskModel>> fetchTasks(const std::vector<int64_t>& createTimes, ObjectContext& context) {
    std::unordered_set<int64_t> seen;
    std::vector<int64_t> keys;
    for (int64_t createTime : createTimes) {
        if (seen.insert(createTime).second) keys.push_back(createTime);
    }
    std::vector<std::shared_ptr<ZVWTaskModel>> found;
    for (size_t first = 0; first < keys.size(); first += kMergeBatch) {
        auto request = ZVWTaskModel::fetchRequest();
        auto end = keys.begin() + std::min(keys.size(), first + kMergeBatch);
        request.predicate = Platform::Store::key("createTime").in(std::vector<int64_t>(keys.begin() + first, end));
        for (auto& task : context.fetch(request)) found.push_back(std::move(task));
    }
    return found;
}

// The first of the tasks with each createTime.
std::unordered_map<int64_t, std::shared_ptr<ZVWTaskModel>> firstByCreateTime(
    const std::vector<std::shared_ptr<ZVWTaskModel>>& tasks) {
    std::unordered_map<int64_t, std::shared_ptr<ZVWTaskModel>> first;
    for (const auto& task : tasks) first.try_emplace(task->values().createTime, task);
    return first;
}

// A wire task merged into the stored task of its createTime: inserted when there is none (stored then holds
// it), applied when the stored one is strictly older, left alone otherwise.
void mergeTask(const ZVWatchCacheModel& wire, std::shared_ptr<ZVWTaskModel>& stored, ObjectContext& context) {
    if (!stored) {
        stored = context.insert<ZVWTaskModel>();
        stored->set(&ZVWTaskValues::createTime, wire.createTime);
        applyWireModel(wire, *stored, context);
    } else if (stored->values().updateTime < wire.updateTime) {
        applyWireModel(wire, *stored, context);
    }
}

// The identity, createTime and updateTime of every stored task, in store order, read without the tasks' other
// values.
struct StoredTaskTimes {
    ObjectID id;
    int64_t createTime = 0;
    int64_t updateTime = 0;
};
std::vector<StoredTaskTimes> storedTaskTimes(ObjectContext& context) {
    std::vector<StoredTaskTimes> out;
    for (const auto& [id, values] : context.fetchValues(ZVWTaskModel::fetchRequest(), {"createTime", "updateTime"})) {
        const auto* createTime = std::get_if<int64_t>(&values[0]);
        const auto* updateTime = std::get_if<int64_t>(&values[1]);
        out.push_back({id, createTime ? *createTime : 0, updateTime ? *updateTime : 0});
    }
    return out;
}

// One full sync: the tasks are merged in batches in payload order, each with one fetch of its createTimes and one
// save, and every save goes into one transaction of the context, committed only once the sweep is done too. The
// batches keep memory down; the store changes at the commit, all at once, or not at all.
class FullSync {
public:
    FullSync(ObjectContext& context, MessageManager& manager) : context_(context), manager_(manager) {}
    // A sync that did not finish leaves nothing behind.
    ~FullSync() { context_.rollbackTransaction(); }
    FullSync(const FullSync&) = delete;
    FullSync& operator=(const FullSync&) = delete;

    // False (after a console line) when the transaction cannot begin.
    bool begin() {
        try {
            context_.beginTransaction();
            return true;
        } catch (const Platform::Error& e) {
            log("❌ 数据库保存失败: " + e.description);
            return false;
        }
    }

    // A task list begins; a later one replaces the first: what was merged from it is dropped.
    void listBegins() {
        if (lists_++ == 0) return;
        context_.rollbackTransaction();
        incomingUpdateTimes_.clear();
        batch_.clear();
        failed_ = !begin();
    }

    // False once the sync has failed (a batch that could not be saved); nothing is stored then.
    bool add(ZVWatchCacheModel wire) {
        if (failed_) return false;
        if (wire.createTime == 0) return true;
        incomingUpdateTimes_[wire.createTime] = wire.updateTime;
        batch_.push_back(std::move(wire));
        return batch_.size() < kMergeBatch || mergeBatch();
    }

    // Drops everything merged so far.
    void abandon() { context_.rollbackTransaction(); }

    // The last batch, the duplicate sweep and the commit; then the reply to the phone.
    void finish() {
        if (!mergeBatch()) return;
        log("📥 手机数据同步完成");
        removeDuplicateTasks(context_);
        try {
            context_.commitTransaction();
        } catch (const Platform::Error& e) {
            log("❌ 数据库保存失败: " + e.description);
            return;
        }
        reply();
    }

private:
    // One fetch of the batch's stored tasks, its inserts and updates, one save; false (everything dropped) when the
    // save fails.
    bool mergeBatch() {
        std::vector<int64_t> createTimes;
        for (const auto& wire : batch_) createTimes.push_back(wire.createTime);
        std::unordered_map<int64_t, std::shared_ptr<ZVWTaskModel>> stored;
        try {
            stored = firstByCreateTime(fetchTasks(createTimes, context_));
        } catch (const Platform::Error& e) {
            log("数据库查询失败: " + e.description);  // the batch's tasks count as missing
        }
        for (const auto& wire : batch_) mergeTask(wire, stored[wire.createTime], context_);
        batch_.clear();
        try {
            context_.save();
            return true;
        } catch (const Platform::Error& e) {
            log("❌ 数据库保存失败: " + e.description);
            context_.rollback();
            context_.rollbackTransaction();
            return false;
        }
    }

    // The stored tasks the phone lacks (addedTasks) or holds older (updatedTasks), written out as they are read.
    void reply() {
        std::string added, updated;
        try {
            for (const auto& stored : storedTaskTimes(context_)) {
                auto incoming = incomingUpdateTimes_.find(stored.createTime);
                bool isAdded = incoming == incomingUpdateTimes_.end();
                if (!isAdded && incoming->second >= stored.updateTime) continue;
                auto task = std::static_pointer_cast<ZVWTaskModel>(context_.object(stored.id));
                if (!task) continue;
                auto& list = isAdded ? added : updated;
                if (!list.empty()) list += ',';
                list += Platform::JSON::encodeString(makeWireModel(*task));
            }
        } catch (const Platform::Error&) {
            log("❌ 本地任务查询失败");
            return;
        }
        // The text a SyncResponseModel of the two lists encodes to.
        std::string text = "{\"addedTasks\":[" + added + "],\"updatedTasks\":[" + updated + "]}";
        std::string().swap(added);
        std::string().swap(updated);
        WatchWork::async(Platform::DispatchQueue::main(),
                         [text = std::move(text), manager = manager_.shared_from_this()] {
                             sendFullSyncReply(text, {{"WATCH_UPDATETASK", text}}, *manager);
                         });
    }

    ObjectContext& context_;
    MessageManager& manager_;
    std::unordered_map<int64_t, int64_t> incomingUpdateTimes_;  // createTime to the payload's updateTime
    std::vector<ZVWatchCacheModel> batch_;
    int lists_ = 0;
    bool failed_ = false;
};

}  // namespace

std::shared_ptr<ZVWTaskModel> fetchTask(int64_t createTime, ObjectContext& context) {
    return fetchFirst<ZVWTaskModel>("createTime", createTime, context);
}

std::shared_ptr<ZVWCategoryModel> fetchCategory(const std::string& name, ObjectContext& context) {
    return fetchFirst<ZVWCategoryModel>("categoryName", name, context);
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

void decodeAndMergeFullSync(std::string json, MessageManager& manager) {
    auto context = persistentContainer()->newBackgroundContext();
    context->performAndWait([&] {
        FullSync sync(*context, manager);
        if (!sync.begin()) return;
        auto read =
            readFullSyncTasks(json, {.listBegins = [&] { sync.listBegins(); },
                                     .task = [&](ZVWatchCacheModel&& task) { return sync.add(std::move(task)); }});
        if (read == FullSyncRead::unreadable) {
            sync.abandon();
            log("反序列化失败" + Platform::Console::abbreviated(json));
        }
        std::string().swap(json);  // decoded: the text goes before the sweep and the reply
        if (read == FullSyncRead::whole) sync.finish();
    });
}

void mergeFullSync(const std::vector<ZVWatchCacheModel>& tasks, ObjectContext& context, MessageManager& manager) {
    FullSync sync(context, manager);
    if (!sync.begin()) return;
    for (const auto& wire : tasks) {
        if (!sync.add(ZVWatchCacheModel(wire))) return;
    }
    sync.finish();
}

void removeDuplicateTasks(ObjectContext& context) {
    try {
        // Walking the tasks in store order, the keeper of a createTime changes only for a strictly newer task.
        struct Keeper {
            ObjectID id;
            int64_t updateTime = 0;
        };
        std::unordered_map<int64_t, Keeper> keepers;
        std::vector<ObjectID> doomed;
        for (const auto& stored : storedTaskTimes(context)) {
            auto [keeper, first] = keepers.try_emplace(stored.createTime, Keeper{stored.id, stored.updateTime});
            if (first) continue;
            if (keeper->second.updateTime < stored.updateTime) {
                doomed.push_back(keeper->second.id);
                keeper->second = {stored.id, stored.updateTime};
            } else {
                doomed.push_back(stored.id);
            }
        }
        for (const auto& id : doomed) context.deleteObject(context.object(id));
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
        fetched = fetchTasks(createTimes, context);
    } catch (const Platform::Error& e) {
        log("🔴 数据查询失败: " + e.description);
        return;
    }
    auto stored = firstByCreateTime(fetched);
    std::set<int64_t> handled;
    for (const auto& wire : tasks) {
        if (!handled.insert(wire.createTime).second) continue;
        mergeTask(wire, stored[wire.createTime], context);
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
