#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

// The single step of the repeat engine. Instants are whole seconds since 1970; 0 means no occurrence. Rules read
// the user's current calendar at each call. Plain daily, weekly and hourly steps are fixed numbers of seconds;
// workday, monthly and yearly rules use calendar days and keep the local time of day.
namespace quillet::WidgetManager {

// The first occurrence strictly later than both anchor and after, by repeatType (1 daily, 2 weekly, 3 monthly,
// 4 yearly, 5 hourly); 0 for any other type, on overflow, or when a bounded search finds nothing.
int64_t nextRepeatOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
int64_t nextDailyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
// The instant count workdays (at least 1) after an instant; from a weekend the first workday is the Monday.
int64_t addingWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar);
int64_t nextWeeklyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
// Weekly lists every interval (2 or more) weeks, weeks counted from Sunday.
int64_t nextWeekdayListOccurrence(const std::vector<int64_t>& weekdays, int64_t interval, int64_t smallest,
                                  int64_t largest, int64_t anchor, int64_t after);

}  // namespace quillet::WidgetManager
