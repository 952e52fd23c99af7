#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"

namespace quillet {

std::shared_ptr<ZVWRepeatConditionModel> ZVWTaskModel::repeatCondition() const {
    return std::static_pointer_cast<ZVWRepeatConditionModel>(relatedObject("repeatCondition"));
}

void ZVWTaskModel::setRepeatCondition(const std::shared_ptr<ZVWRepeatConditionModel>& condition) {
    setRelatedObject("repeatCondition", condition);
}

std::vector<std::shared_ptr<ZVWSubTaskModel>> ZVWTaskModel::subTaskList() const {
    return downcast<ZVWSubTaskModel>(relatedObjects("subTaskList"));
}

void ZVWTaskModel::setSubTaskList(const std::vector<std::shared_ptr<ZVWSubTaskModel>>& subtasks) {
    setRelatedObjects("subTaskList", {subtasks.begin(), subtasks.end()});
}

std::shared_ptr<ZVWTaskModel> ZVWSubTaskModel::parentTask() const {
    return std::static_pointer_cast<ZVWTaskModel>(relatedObject("parentTask"));
}

void ZVWSubTaskModel::setParentTask(const std::shared_ptr<ZVWTaskModel>& task) {
    setRelatedObject("parentTask", task);
}

TodayBounds todayBounds() {
    const auto& env = Platform::Environment::current();
    auto now = env.now();
    // Every save asks for each task it writes: the bounds of the last day asked for serve as long as the clock
    // stays inside that day and the calendar's zone and locale are the same.
    struct LastDay {
        std::string timeZone, locale;
        TodayBounds bounds;
        bool known = false;
    };
    thread_local LastDay last;
    if (last.known && last.timeZone == env.timeZone && last.locale == env.locale &&
        now.timeIntervalSince1970 >= double(last.bounds.todayStart) &&
        now.timeIntervalSince1970 < double(last.bounds.tomorrowStart)) {
        return last.bounds;
    }
    auto calendar = Platform::Calendar::current();
    auto today = calendar.startOfDay(now);
    // The calendar always has a next day for a date of this era; a plain day is the fallback all the same.
    auto tomorrow = calendar.dateByAdding(Platform::CalendarUnit::day, 1, today).value_or(today.addingSeconds(86400));
    last = {env.timeZone, env.locale, {today.seconds(), tomorrow.seconds()}, true};
    return last.bounds;
}

int64_t sectionGroupValue(const ZVWTaskValues& task, int64_t todayStart, int64_t tomorrowStart) {
    if (!task.isFinish || task.finishTime <= 0) {
        if (task.triggerTime < todayStart) return int64_t(TaskGroup::past);
        return int64_t(task.triggerTime < tomorrowStart ? TaskGroup::today : TaskGroup::future);
    }
    // A task finished at the first second of the day was finished today.
    bool finishedToday = task.finishTime >= todayStart && task.finishTime < tomorrowStart;
    return int64_t(finishedToday ? TaskGroup::todayCompleted : TaskGroup::other);
}

void ZVWTaskModel::willSave() {
    Object::willSave();
    if (isDeleted()) return;
    auto bounds = todayBounds();
    set(&ZVWTaskValues::sectionGroup, sectionGroupValue(values(), bounds.todayStart, bounds.tomorrowStart));
}

Platform::Store::Model watchTaskModel() {
    using Platform::Store::describe;
    return Platform::Store::Model("WatchTaskModel", 1,
                                  {
                                      describe<ZVWTaskModel>({{"repeatCondition", "ZVWRepeatConditionModel", false, ""},
                                                              {"subTaskList", "ZVWSubTaskModel", true, "parentTask"}},
                                                             {"createTime", "status", "categoryName"}),
                                      describe<ZVWSubTaskModel>({{"parentTask", "ZVWTaskModel", false, "subTaskList"}}),
                                      describe<ZVWRepeatConditionModel>(),
                                      describe<ZVWCategoryModel>({}, {"categoryName"}),
                                      describe<WatchBuriedTable>({}, {"status"}),
                                  });
}

}  // namespace quillet
