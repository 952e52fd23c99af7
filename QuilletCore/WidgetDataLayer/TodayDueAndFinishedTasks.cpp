#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

namespace quillet {

std::vector<ZVWidgetModel> todayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from) {
    auto [start, end] = WidgetManager::dayRange(Platform::Environment::current().now());
    auto isToday = [start = start, end = end](int64_t t) { return t >= start && t <= end; };
    std::vector<ZVWidgetModel> due;
    std::vector<ZVWidgetModel> finished;
    for (const auto& row : from) {
        if (row.isFinish) {
            if (isToday(row.finishTime)) finished.push_back(row);
        } else if (isToday(row.effectiveTime())) {
            due.push_back(row);
        }
    }
    due.insert(due.end(), std::make_move_iterator(finished.begin()), std::make_move_iterator(finished.end()));
    return due;
}

}  // namespace quillet
