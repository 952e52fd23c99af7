// The week the week-view widget shows, rebuilt from the month render data.
#include <map>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Providers.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WeekDays.h"

namespace quillet {

using Platform::CalendarUnit;
using Platform::Date;

namespace {

// Converts a month row to a summary task. The row has one trigger time, which serves as the
// occurrence time too. A missing category name becomes the filter, and a missing category colour
// becomes the calendar colour; a category colour that is present but empty still wins.
ZVWidgetV394Task weekTask(const ZVWidgetMonth33002RenderTask& task, const std::string& filterCategory) {
    return {.title = task.title.value_or(""),
            .triggerTime = task.triggerTime,
            .occurrenceTriggerTime = task.triggerTime,
            .createTime = task.createTime,
            .isFinished = task.isFinish,
            .isOnlyDay = task.isOnlyDay,
            .categoryName = task.categoryName.value_or(filterCategory),
            .categoryColor = task.categoryColor ? *task.categoryColor : task.calendarColor.value_or(""),
            .sortIndex = task.taskIndex,
            .eventID = task.eventID.value_or(""),
            .repeatType = 0};
}

}  // namespace

// Returns a copy of the projection in which only weekDays is replaced. If the calendar cannot form
// the week, the projection comes back unchanged.
ZVWidgetV394Projection ZVWidgetV394WeekViewProvider::rebuildWeekDays(const ZVWidgetV394Projection& projection,
                                                                     const ZVWidgetStyleModel& style, int64_t offset) {
    const auto calendar = v394Calendar();
    const Date todayStart = calendar.startOfDay(Platform::Environment::current().now());
    auto weekStart = v394WeekStart(calendar, todayStart, offset);
    // The fourth day decides which month is loaded for a week that spans two: a week from 30 March
    // to 5 April has 2 April in the middle and uses April.
    auto middle = weekStart ? calendar.dateByAdding(CalendarUnit::day, 3, *weekStart) : std::nullopt;
    if (!weekStart || !middle) return projection;

    // A new style carrying just these two settings, so nothing else in the widget's style reaches
    // the month query.
    auto filter = std::make_shared<ZVWidgetStyleModel>();
    filter->showCompletedTask = style.showCompletedTask;
    filter->selTaskCategoryName = v394CategoryFilter(style.selTaskCategoryName);
    auto renderDays =
        WidgetManager::month33002RenderDays(monthsFromCurrentMonth(*middle, calendar).value_or(0), filter);

    // The pointers refer to the days of the parameter and not of the copy below, whose weekDays is
    // cleared.
    std::map<std::string, const ZVWidgetV394WeekDay*> stored;
    for (const auto& day : projection.weekDays) stored.emplace(day.dayKey, &day);  // the first of a key wins

    const auto dayKeyFormatter = makeV394DayKeyFormatter(calendar);
    ZVWidgetV394Projection rebuilt = projection;
    rebuilt.weekDays.clear();
    for (int i = 0; i < 7; ++i) {
        auto date = calendar.dateByAdding(CalendarUnit::day, i, *weekStart);
        // A day that cannot be formed is left out, so the result can have fewer than seven days.
        if (!date) continue;
        const auto key = dayKeyFormatter.string(*date);
        std::vector<ZVWidgetV394Task> tasks;
        // The stored days are used only when the month data is empty as a whole. Once it has any
        // day, a day missing from it means no tasks, and older stored tasks are not shown in its
        // place.
        if (!renderDays.empty()) {
            if (auto day = renderDays.find(key); day != renderDays.end()) {
                for (const auto& task : day->second.tasks) {
                    // Rows without a title are dropped.
                    if (task.title && !task.title->empty())
                        tasks.push_back(weekTask(task, filter->selTaskCategoryName));
                }
            }
        } else if (auto day = stored.find(key); day != stored.end()) {
            tasks = day->second->tasks;
        }
        auto components = calendar.components(*date);
        // The weekday text is left empty here. Today is judged by the date itself, so in a week
        // other than the current one no day is marked.
        rebuilt.weekDays.push_back({.dayKey = key,
                                    .timestamp = date->seconds(),
                                    .weekday = "",
                                    .day = std::to_string(components.day.value_or(0)),
                                    .weekOfYear = components.weekOfYear.value_or(0),
                                    .isToday = calendar.isDate(*date, todayStart),
                                    .tasks = std::move(tasks)});
    }
    return rebuilt;
}

}  // namespace quillet
