#pragma once

// The completion engine of the watch screens: a task or habit completed (or reopened) on the watch is saved in one
// save of its store context and sent to the phone; a completed repeating one moves on to its next occurrence and
// leaves a finished copy of the occurrence behind (same titles and fields, a new createTime, taskParentId = the
// series task's createTime, no repeat). Every save and send happens on the main queue, on the view context.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Store/ObjectContext.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// For a task that is not a habit, after the caller set isFinish to isFinish, finishTime (now, or 0) and
// updateTime (now). Rolls over only a task with createTime 1 or more.
void completeTask(const std::shared_ptr<ZVWTaskModel>& task, bool isFinish);
// The same for a habit: its check-ins are cleared; a completed occurrence counts one check-in (tplTimes 1).
void completeHabit(const std::shared_ptr<ZVWTaskModel>& task, bool isFinish);
// The check-in sheet's completion of a habit: one flag per slot is written ("1" checked, "0" not), and the
// habit is completed with tplTimes = the checked slots.
void completeHabitCheckIn(const std::shared_ptr<ZVWTaskModel>& task, const std::vector<bool>& checkedSlots);

// The check-in flags of the slots: "1" or "0" each, joined with ","; empty without slots.
std::string checkInFlags(const std::vector<bool>& checkedSlots);

// A new task in the context with the task's values (createTime now in milliseconds), a copy of its repeat rule
// and copies of its subtasks.
std::shared_ptr<ZVWTaskModel> makeOccurrenceCopy(const ZVWTaskModel& task, Platform::Store::ObjectContext& context);
// New subtasks in the context with the texts and display order of the given ones: copySubtasks keeps their
// done flags, resetSubtasks clears them.
std::vector<std::shared_ptr<ZVWSubTaskModel>> copySubtasks(const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks,
                                                           Platform::Store::ObjectContext& context);
std::vector<std::shared_ptr<ZVWSubTaskModel>> resetSubtasks(
    const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks, Platform::Store::ObjectContext& context);

}  // namespace quillet
