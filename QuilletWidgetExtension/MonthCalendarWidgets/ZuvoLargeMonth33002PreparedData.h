#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"

namespace quillet {

// One cell of the paging month grid of widget 33002.
struct ZuvoLargeMonth33002DayModel {
    int64_t day = 1;  // day of the month
    bool isToday = false;
    bool isOtherMonth = false;                        // a leading or trailing day of a neighbouring month
    int64_t totalTaskCount = 0;                       // the day's total; may exceed the tasks held
    std::vector<ZVWidgetMonth33002RenderTask> tasks;  // the day's first tasks, in order

    bool operator==(const ZuvoLargeMonth33002DayModel&) const = default;
};

// Everything the 33002 view shows of a month, computed before it draws.
struct ZuvoLargeMonth33002PreparedData {
    std::string monthTitle;
    std::vector<std::string> weekSymbols;           // seven names, the first weekday first
    std::optional<int> todayWeekColumn;             // today's column (0 ... 6) while the current month is shown
    int rowCount = 5;                               // 5 or 6
    std::vector<ZuvoLargeMonth33002DayModel> days;  // rowCount x 7, row by row

    bool operator==(const ZuvoLargeMonth33002PreparedData&) const = default;
};

// The month monthOffset months from now (the day clamped: 31 March with -1 shows February) as a grid of five or
// six full weeks from the user's first weekday, each cell with its day's total and tasks from the render days
// (days outside the grid are ignored). Title and weekday names are in the app language.
ZuvoLargeMonth33002PreparedData makeMonth33002PreparedData(int64_t monthOffset,
                                                           WidgetManager::Month33002RenderDayMap renderDays);
// The Gregorian month of the date (the grid's) as the app language writes "MMM yyyy", in upper case ("DEC 2026").
std::string month33002Title(Platform::Date forDate);
// The app language's short weekday names from the calendar's first weekday; English ones when it has none.
std::vector<std::string> month33002WeekSymbols(const Platform::Calendar& calendar);
// Today's column when the date lies in the present month; none otherwise.
std::optional<int> month33002TodayWeekColumn(Platform::Date forDate, const Platform::Calendar& calendar);

}  // namespace quillet
