#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
