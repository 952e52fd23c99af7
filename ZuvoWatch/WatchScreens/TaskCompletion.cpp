/*
 * Carries a completion from the three public entry points through one routine, complete, which
 * either finishes the object where it is or moves a repeating series on. Check-in data is written
 * first, then the next trigger time and the end rule decide the route, because the copy of the
 * occurrence must be taken before the series is reset. All changes stay pending in the task's own
 * context until a single save. The phone is told only after that save succeeds, so a failed save
 * sends nothing.
 */
#include "ZuvoWatch/WatchScreens/TaskCompletion.h"

#include <cstdint>

#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/ZVWatchTaskDataManager.h"

namespace quillet {

namespace {

using Platform::Console::log;

// Who completes: a task's row, a habit's row or detail screen, or the check-in sheet.
enum class Entry { task, habit, checkIn };

// Turns a thrown store error into a logged false, which callers use to skip the send. The changes
// are not rolled back here.
bool save(Platform::Store::ObjectContext& context, const std::string& failurePrefix) {
    try {
        context.save();
        return true;
    } catch (const Platform::Error& e) {
        log(failurePrefix + e.description);
        return false;
    }
}

void saveAndSend(const std::shared_ptr<ZVWTaskModel>& task, Platform::Store::ObjectContext& context) {
    if (save(context, "保存失败: ")) syncUpdatedTaskToPhone(*task);
}

// The plain path: a task that does not roll over is saved as it is and sent.
void completeInPlace(const std::shared_ptr<ZVWTaskModel>& task, Platform::Store::ObjectContext& context, Entry entry,
                     bool isFinish, int64_t checked) {
    // Read once, so finishTime and updateTime of one completion are equal.
    int64_t now = roundedNowSeconds();
    switch (entry) {
        case Entry::task:
            task->update([&](ZVWTaskValues& v) {
                v.isFinish = isFinish;
                v.updateTime = now;
            });
            if (save(context, "更新失败: ")) {
                log("更新成功");
                syncUpdatedTaskToPhone(*task);
            }
            return;
        case Entry::habit:
        case Entry::checkIn:
            // With isFinish false only the check-in text set by complete is written here; the
            // finish fields stay as the caller left them.
            if (isFinish) {
                task->update([&](ZVWTaskValues& v) {
                    v.isFinish = true;
                    v.finishTime = now;
                    v.updateTime = now;
                    v.tplTimes = entry == Entry::habit ? 1 : checked;
                });
            }
            saveAndSend(task, context);
            return;
    }
}

void complete(const std::shared_ptr<ZVWTaskModel>& task, Entry entry, bool isFinish,
              const std::vector<bool>& checkedSlots = {}) {
    // Nothing has been modified yet at this point, so a task without a context is left exactly as
    // it came.
    auto context = task->managedObjectContext();
    if (!context) {
        if (entry != Entry::task) log("错误：找不到上下文");
        return;
    }
    int64_t checked = 0;
    // Written before the copy is made, so the copy inherits it: empty for a habit row, the sheet's
    // flags for a check-in. Slots {true, true, false} give "1,1,0" and checked = 2.
    if (entry == Entry::habit) task->set(&ZVWTaskValues::tplReminderTimeListDone, std::string());
    if (entry == Entry::checkIn) {
        task->set(&ZVWTaskValues::tplReminderTimeListDone, checkInFlags(checkedSlots));
        for (bool slot : checkedSlots) checked += slot ? 1 : 0;
    }

    auto rule = task->repeatCondition();
    // A repeatType below 1 counts as no repeat. Reopening does not roll over either, whatever the
    // rule says.
    bool rollsOver =
        rule && (entry != Entry::task || task->values().createTime >= 1) && isFinish && rule->values().repeatType >= 1;
    if (!rollsOver) return completeInPlace(task, *context, entry, isFinish, checked);

    int64_t now = roundedNowSeconds();
    // Worked out from the unchanged rule, before the count is lowered or any object is inserted,
    // so a failure needs only the task itself refreshed.
    auto next = ZVWatchTaskDataManager::nextTriggerTime(*task, now);
    if (!next) {
        log("计算下次触发时间失败");
        // What the caller and the check-ins changed is taken back, so that the store keeps what the phone has.
        context->refreshObject(task);
        return;
    }
    log("计算上次触发时间" + std::to_string(task->values().triggerTime));
    log("计算下次触发时间" + std::to_string(*next));

    // A copy by value, so the updates of the rule further down do not alter what the end test
    // reads.
    const auto ruleValues = rule->values();
    int64_t endCounts = ruleValues.endCounts;
    bool ends = false;
    if (ruleValues.endType == 2) {
        // The lowest value is kept because subtracting from it would overflow a signed integer,
        // which is undefined. Otherwise 3 becomes 2 and the series goes on, while 1 becomes 0 and
        // 0 becomes -1, which both end it.
        endCounts = endCounts == INT64_MIN ? endCounts : endCounts - 1;
        ends = endCounts <= 0;
    } else if (ruleValues.endType == 1) {
        // The comparison is strict: an end date equal to the next trigger time still allows that
        // occurrence.
        ends = ruleValues.endDate < *next;
    }

    // The last occurrence stays in the series task itself, with its trigger time unchanged and no
    // copy. Setting repeatType to 0 sends later completions down the plain path.
    if (ends) {
        rule->update([&](ZVWRepeatConditionValues& v) {
            v.endCounts = endCounts;
            v.repeatType = 0;
        });
        task->update([&](ZVWTaskValues& v) {
            if (entry == Entry::checkIn) {
                v.isFinish = true;
                v.finishTime = now;
                v.tplTimes = checked;
            }
            v.updateTime = now;
        });
        saveAndSend(task, *context);
        return;
    }

    // The copy records the occurrence as it stood, its rule with the count before this completion.
    auto copy = makeOccurrenceCopy(*task, *context);
    // Lowered only on the series. Without a counted end the same value is written back.
    rule->set(&ZVWRepeatConditionValues::endCounts, endCounts);

    // Kept in a local because the old subtasks must still be reachable for deletion after the list
    // is replaced. The copy already has its own duplicates with the done flags.
    auto finishedSubtasks = task->subTaskList();
    task->update([&](ZVWTaskValues& v) {
        v.triggerTime = *next;
        v.isFinish = false;
        v.finishTime = 0;
    });
    if (!finishedSubtasks.empty()) {
        task->setSubTaskList(resetSubtasks(finishedSubtasks, *context));
        // The replaced subtasks belong to no task any more.
        for (const auto& subtask : finishedSubtasks) context->deleteObject(subtask);
    }

    // Stops the copy from repeating by itself, so completing it again would not start a second
    // series.
    if (auto copyRule = copy->repeatCondition()) {
        copyRule->update([](ZVWRepeatConditionValues& v) {
            v.repeatWeeklyString = std::string();
            v.repeatType = 0;
        });
    }
    // Read after the reset, but createTime and isOnlyDay, the fields used from it, are not touched
    // by the reset.
    const auto series = task->values();
    copy->update([&](ZVWTaskValues& v) {
        v.updateTime = now;
        v.taskParentId = series.createTime;
        // makeOccurrenceCopy does not carry isOnlyDay, so it is filled in for tasks only. A task's
        // finish state already came over from the caller's change; the habit entries set it here.
        if (entry == Entry::task) {
            v.isOnlyDay = series.isOnlyDay;
        } else {
            v.tplTimes = entry == Entry::habit ? 1 : checked;
            v.isFinish = true;
            v.finishTime = now;
        }
    });
    // Must follow the copy, which keeps this occurrence's check-ins while the series starts the
    // next one with none.
    task->update([&](ZVWTaskValues& v) {
        v.tplReminderTimeListDone = std::string();
        v.updateTime = now;
    });

    // Series, copy, rules and subtasks go into the store together or not at all. The series is
    // sent as an update before the copy is sent as an addition.
    if (!save(*context, "保存失败: ")) return;
    syncUpdatedTaskToPhone(*task);
    syncAddedTaskToPhone(*copy);
}

}  // namespace

void completeTask(const std::shared_ptr<ZVWTaskModel>& task, bool isFinish) {
    complete(task, Entry::task, isFinish);
}

void completeHabit(const std::shared_ptr<ZVWTaskModel>& task, bool isFinish) {
    complete(task, Entry::habit, isFinish);
}

// Always a completion, even when no slot is checked; this entry cannot reopen a habit.
void completeHabitCheckIn(const std::shared_ptr<ZVWTaskModel>& task, const std::vector<bool>& checkedSlots) {
    complete(task, Entry::checkIn, true, checkedSlots);
}

std::string checkInFlags(const std::vector<bool>& checkedSlots) {
    std::string flags;
    for (size_t i = 0; i < checkedSlots.size(); ++i) flags += std::string(i ? "," : "") + (checkedSlots[i] ? "1" : "0");
    return flags;
}

std::shared_ptr<ZVWTaskModel> makeOccurrenceCopy(const ZVWTaskModel& task, Platform::Store::ObjectContext& context) {
    auto copy = context.insert<ZVWTaskModel>();
    const auto& source = task.values();
    copy->update([&](ZVWTaskValues& v) {
        // The copy gets a creation time of its own, as it must be distinguishable from the series.
        v.createTime = roundedNowMilliseconds();
        v.updateTime = source.updateTime;
        v.triggerTime = source.triggerTime;
        v.isFinish = source.isFinish;
        v.finishTime = source.finishTime;
        v.tplTimes = source.tplTimes;
        v.taskParentId = source.taskParentId;
        v.tplReminderTimeListDone = source.tplReminderTimeListDone;
        v.title = source.title;
        v.tplIdentify = source.tplIdentify;
        v.reminderTypeList = source.reminderTypeList;
        v.tplReminderTimeList = source.tplReminderTimeList;
        v.calendarColor = source.calendarColor;
        v.categoryId = source.categoryId;
        v.categoryName = source.categoryName;
        v.taskType = source.taskType;
        v.notesJson = source.notesJson;
    });
    if (auto rule = task.repeatCondition()) {
        auto copiedRule = context.insert<ZVWRepeatConditionModel>();
        // Assigns the whole value, so a field added to the rule later is copied without a change
        // here.
        copiedRule->update([&](ZVWRepeatConditionValues& v) { v = rule->values(); });
        copy->setRepeatCondition(copiedRule);
    }
    if (auto subtasks = task.subTaskList(); !subtasks.empty()) copy->setSubTaskList(copySubtasks(subtasks, context));
    return copy;
}

namespace {

// Shared by the copying and the resetting variant. The results keep the order of the input, and
// the originals are neither changed nor deleted, which is left to the caller.
std::vector<std::shared_ptr<ZVWSubTaskModel>> duplicateSubtasks(
    const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks, Platform::Store::ObjectContext& context,
    bool keepDone) {
    std::vector<std::shared_ptr<ZVWSubTaskModel>> out;
    out.reserve(subtasks.size());
    for (const auto& subtask : subtasks) {
        auto duplicate = context.insert<ZVWSubTaskModel>();
        const auto& s = subtask->values();
        duplicate->update([&](ZVWSubTaskValues& v) {
            v.subTaskText = s.subTaskText;
            v.isSubTaskFinish = keepDone && s.isSubTaskFinish;
            v.index = s.index;
        });
        out.push_back(std::move(duplicate));
    }
    return out;
}

}  // namespace

std::vector<std::shared_ptr<ZVWSubTaskModel>> copySubtasks(
    const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks, Platform::Store::ObjectContext& context) {
    return duplicateSubtasks(subtasks, context, /*keepDone*/ true);
}

std::vector<std::shared_ptr<ZVWSubTaskModel>> resetSubtasks(
    const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks, Platform::Store::ObjectContext& context) {
    return duplicateSubtasks(subtasks, context, /*keepDone*/ false);
}

}  // namespace quillet
