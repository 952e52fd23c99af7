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

int64_t taskSectionGroup(const ZVWTaskValues& task, int64_t startOfToday, int64_t startOfTomorrow) {
    if (!task.isFinish || task.finishTime <= 0) {
        if (task.triggerTime < startOfToday) return 0;
        return task.triggerTime < startOfTomorrow ? 1 : 2;
    }
    return task.finishTime >= startOfToday && task.finishTime < startOfTomorrow ? 3 : -1;
}

void ZVWTaskModel::willSave() {
    Object::willSave();
    if (isDeleted()) return;
    auto calendar = Platform::Calendar::current();
    auto today = calendar.startOfDay(Platform::Environment::current().now());
    auto tomorrow = calendar.dateByAdding(Platform::CalendarUnit::day, 1, today).value_or(today.addingSeconds(86400));
    set(&ZVWTaskValues::sectionGroup, taskSectionGroup(values(), today.seconds(), tomorrow.seconds()));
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
