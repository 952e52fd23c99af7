/*
 * Picks the rows of one local day for a list: each row is classified against the day's range, then
 * due rows are put before finished ones.
 */
#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"

#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

namespace quillet {

DayRowKind dayRowKind(const ZVWidgetModel& row, std::pair<int64_t, int64_t> day) {
    auto inDay = [&](int64_t t) { return t >= day.first && t <= day.second; };
    // A finished row is judged by finishTime alone: due today but finished yesterday, it is none.
    if (row.isFinish) return inDay(row.finishTime) ? DayRowKind::finished : DayRowKind::none;
    return inDay(row.effectiveTime()) ? DayRowKind::due : DayRowKind::none;
}

std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    const auto day = WidgetManager::dayRange(on);
    // Finished rows wait in their own list so that both groups keep input order.
    std::vector<ZVWidgetModel> rows, finished;
    for (const auto& row : from) {
        auto kind = dayRowKind(row, day);
        if (kind == DayRowKind::due) rows.push_back(row);
        if (kind == DayRowKind::finished) finished.push_back(row);
    }
    rows.insert(rows.end(), finished.begin(), finished.end());
    return rows;
}

}  // namespace quillet
