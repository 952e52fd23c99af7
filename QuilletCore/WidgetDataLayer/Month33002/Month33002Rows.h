#pragma once

// The order and day keys of the month-33002 task rows, shared by the builder, the repeat expansion and the
// render days.

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// Ascending triggerTime, then taskIndex, then createTime (used with stable sorts).
bool month33002RowPrecedes(const ZVWidgetModel& a, const ZVWidgetModel& b);

// The "yyyyMMdd" key of a row's local day (its triggerTime), as localizedDateString gives it for that pattern.
// Rows of one day come in runs, so the last day's bounds are remembered; one keyer serves one thread.
class Month33002DayKeyer {
public:
    Month33002DayKeyer();
    std::string dayKey(int64_t time);
    std::string dayKey(const ZVWidgetModel& row) { return dayKey(row.triggerTime); }

private:
    Platform::Calendar calendar_;
    int64_t dayStart_ = 0;
    int64_t nextDayStart_ = 0;  // dayStart_ == nextDayStart_: nothing remembered
    std::string key_;
};

}  // namespace quillet
