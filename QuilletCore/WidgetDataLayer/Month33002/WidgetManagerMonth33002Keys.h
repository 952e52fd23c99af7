#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

namespace quillet {
struct ZVWidgetStyleModel;
}

// The grids, months, style keys and data versions that name the month-33002 documents.
namespace quillet::WidgetManager {

// A grid of 35 or 42 whole days: [gridStart, gridEnd), named "<first day>_<day after the last>".
struct Month33002GridRange {
    Platform::Date gridStart;
    Platform::Date gridEnd;
    std::string rangeKey;
};

// The calendar the grids count in: the device's, its weeks starting on the resolved first weekday
// ("currentFristWeekType", else the app language's).
Platform::Calendar month33002Calendar();
// Week rows of the month whose first day is given: 5 when its cells before the 1st and its days fit in five
// weeks (a month of exactly four weeks takes its fifth row from the next month), else 6.
int month33002RowCount(Platform::Date firstOfMonth, const Platform::Calendar& calendar);
// The month monthOffset months from now as a grid: the target date (now moved by whole calendar months, the day
// clamped to the month's last), the month's first day, the cells before it, the row count and the first cell.
struct Month33002Grid {
    Platform::Date target;
    Platform::Date monthStart;
    int leadingDays = 0;
    int rowCount = 5;
    Platform::Date gridStart;
};
Month33002Grid month33002Grid(int64_t monthOffset, const Platform::Calendar& calendar);
// The grid of the month monthOffset months from now, its weeks starting on the resolved first weekday.
Month33002GridRange month33002GridRange(int64_t monthOffset);
// "all" without a style, else "1_" or "0_" (showCompletedTask) followed by the category selection.
std::string month33002StyleCacheKey(const std::shared_ptr<ZVWidgetStyleModel>& style);
// The "yyyyMM" keys of every month from the one holding `from` to the one holding `to`, both included.
std::vector<std::string> month33002MonthKeys(Platform::Date from, Platform::Date to);
// The "yyyyMM" key of the date monthOffset months from now.
std::string month33002MonthKey(int64_t monthOffset);
// The data version the phone app last published ("macWidgetMonth33002SourceRevision" on a Mac when stored, else
// "widgetMonth33002UpdateTime"), and the local-calendar version ("widgetMonth33002LocalCalendarUpdateTime").
int64_t month33002SourceCacheVersion();
int64_t month33002LocalCalendarCacheVersion();

}  // namespace quillet::WidgetManager
