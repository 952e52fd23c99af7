#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

namespace quillet {

namespace {

// The positions of the day's due rows followed by those of the rows finished that day, at most limit of them.
std::vector<size_t> dayPositions(const std::vector<ZVWidgetModel>& from, Platform::Date on, size_t limit) {
    auto [start, end] = WidgetManager::dayRange(on);
    auto inDay = [start = start, end = end](int64_t t) { return t >= start && t <= end; };
    std::vector<size_t> due, finished;
    for (size_t i = 0; i < from.size() && due.size() < limit; ++i) {
        const auto& row = from[i];
        if (row.isFinish) {
            if (inDay(row.finishTime) && finished.size() < limit) finished.push_back(i);
        } else if (inDay(row.effectiveTime())) {
            due.push_back(i);
        }
    }
    due.insert(due.end(), finished.begin(), finished.begin() + std::min(finished.size(), limit - due.size()));
    return due;
}

Platform::Date now() {
    return Platform::Environment::current().now();
}

}  // namespace

std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on,
                                                  size_t limit) {
    std::vector<ZVWidgetModel> rows;
    auto positions = dayPositions(from, on, limit);
    rows.reserve(positions.size());
    for (size_t i : positions) rows.push_back(from[i]);
    return rows;
}

std::vector<ZVWidgetModel> dayDueAndFinishedTasks(std::vector<ZVWidgetModel>&& from, Platform::Date on) {
    std::vector<ZVWidgetModel> rows;
    auto positions = dayPositions(from, on, SIZE_MAX);
    rows.reserve(positions.size());
    for (size_t i : positions) rows.push_back(std::move(from[i]));
    return rows;
}

std::vector<ZVWidgetModel> todayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from) {
    return dayDueAndFinishedTasks(from, now());
}

std::vector<ZVWidgetModel> todayDueAndFinishedTasks(std::vector<ZVWidgetModel>&& from) {
    return dayDueAndFinishedTasks(std::move(from), now());
}

}  // namespace quillet
