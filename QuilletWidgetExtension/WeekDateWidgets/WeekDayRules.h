#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// What the two week views show besides their drawing: the selected day's empty-day text, the strip of the
// current week and the rows of the selected day (the day and its title are in SelectedWidgetDay.h). Days are local
// calendar days: [start, next day's start).
namespace quillet {

// The text for a selected day without rows: "Widget_NOCache_Title" when the day lies outside the phone app's
// cached window ("cachebeginTime" ... "cacheendTime", both inclusive), else "WidgetMonth_NoTaskTitle" (also when
// the bounds or the day are missing or unreadable). Localised.
std::string noTaskTitleForSelectedDay();

// The two-digit day of the month of a day text in the user's pattern; none when it does not read as a day.
std::optional<std::string> dayNumberText(const std::string& dayText);

// The seven days of the current week (now, not the selected day), from the user's first weekday; none when the
// calendar cannot form the week. A cell has its day text, weekday letter, two-digit day number (only with
// withDayNumbers), whether a titled task triggers on that day and whether it is the selected day (currentDay).
std::vector<std::optional<ZVWeekWidgetModel>> buildWeekStrip(const TaskRowSource& document,
                                                             const std::string& currentDay, bool withDayNumbers);

// When a week view's row rule says "all tasks done".
enum class WeekAllDoneRule {
    // Large week: no task of the document is left to show, or, with completed tasks hidden, the selected day
    // has tasks and all are done.
    documentOrSelectedDay,
    // Medium week: completed tasks hidden, the selected day has tasks and all are done.
    selectedDay,
};

// The rows of the selected day and the all-done state of the same selection.
struct WeekDayRows {
    std::vector<ZVWidgetModel> rows;
    bool allTasksDone = false;
};

inline constexpr size_t kMaximumWeekDayRows = 10;

// The selected day's rows (today's when currentDay does not read as a day), at most ten: titled tasks of the
// selected category whose trigger time or occurrence time lies in the day, unfinished before finished (finished
// ones only when the style shows them), each group in document order. Writes "isAllTasksCompete" + widgetCode
// and, once the day has rows, widgetCode = true. First-use sample rows are never shown here.
WeekDayRows makeWeekDayRows(const ZVWidgetStyleModel& style, const TaskRowSource& document,
                            const std::string& currentDay, const std::string& widgetCode, WeekAllDoneRule rule);

}  // namespace quillet
