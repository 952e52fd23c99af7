#include "QuilletCore/WidgetDataLayer/Month33002/Month33002Rows.h"

#include <cstdio>

#include "QuilletCore/WidgetDataLayer/DateFormats.h"

namespace quillet {

bool month33002RowPrecedes(const ZVWidgetModel& a, const ZVWidgetModel& b) {
    if (a.triggerTime != b.triggerTime) return a.triggerTime < b.triggerTime;
    if (a.taskIndex != b.taskIndex) return a.taskIndex < b.taskIndex;
    return a.createTime < b.createTime;
}

Month33002DayKeyer::Month33002DayKeyer() : calendar_(Platform::Calendar::current()) {}

std::string Month33002DayKeyer::dayKey(int64_t time) {
    if (dayStart_ < nextDayStart_ && time >= dayStart_ && time < nextDayStart_) return key_;
    dayStart_ = nextDayStart_ = 0;
    Platform::Date date{static_cast<double>(time)};
    // The Gregorian year, month and day in the device zone as digits: what the "yyyyMMdd" pattern gives in
    // "en_US_POSIX", without making a formatter for each day.
    auto c = calendar_.components(date);
    if (!c.year || !c.month || !c.day) {
        key_ = localizedDateString(time, "yyyyMMdd");
        return key_;
    }
    char digits[40];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", *c.year, *c.month, *c.day);
    key_ = digits;
    Platform::Date start = calendar_.startOfDay(date);
    auto next = calendar_.dateByAdding(Platform::CalendarUnit::day, 1, start);
    if (!next) return key_;
    // Whole-second bounds of the day; days whose bounds fall inside a second are not remembered.
    int64_t first = start.seconds();
    int64_t after = calendar_.startOfDay(*next).seconds();
    if (static_cast<double>(first) == start.timeIntervalSince1970 && time >= first && time < after) {
        dayStart_ = first;
        nextDayStart_ = after;
    }
    return key_;
}

}  // namespace quillet
