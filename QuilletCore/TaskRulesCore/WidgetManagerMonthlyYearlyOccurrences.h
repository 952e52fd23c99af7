#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

// Monthly and yearly repeat rules (instants in whole seconds since 1970, 0 for none).
namespace quillet::WidgetManager {

// The task's "local:" rule with its mode (repeat type 3 monthly, 4 yearly); none for other types or texts.
std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> localCalendarRepeatRule(
    const ZVWidgetMonth33002TaskModel& task);
int64_t nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
int64_t nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
// The occurrences of one month (ascending, distinct; the workday shift may move one into the next month) and
// of one year, at the anchor's time of day. They do not look for a "local:" rule.
std::vector<int64_t> monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t year,
                                              int64_t month, const Platform::Calendar& calendar);
std::vector<int64_t> yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t year,
                                             const Platform::Calendar& calendar);
// The ordinal-th weekday of a month (an ordinal below 1 means the last), at the time of day of `time` (hour,
// minute, second); none when the month has no such day.
std::optional<int64_t> weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                         const Platform::DateComponents& time, const Platform::Calendar& calendar);
std::optional<int64_t> lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                             const Platform::DateComponents& time, const Platform::Calendar& calendar);

}  // namespace quillet::WidgetManager
