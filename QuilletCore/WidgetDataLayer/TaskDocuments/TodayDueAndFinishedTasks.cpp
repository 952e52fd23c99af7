/*
 * Copies the matching rows into a due list and a finished list in one pass, then appends the
 * finished ones, so both groups keep input order.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"

#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

namespace quillet {

std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    // Computed once, so that all rows are judged against one window.
    const auto day = WidgetManager::dayRange(on);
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
