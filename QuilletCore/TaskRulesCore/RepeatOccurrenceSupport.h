#pragma once

#include <cstdint>
#include <optional>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

// Helpers shared by the files of the repeat-occurrence engine. Instants are whole seconds since 1970 and 0 means
// no occurrence; every sum and product of instants is overflow-checked.
namespace quillet::RepeatOccurrenceSupport {

inline constexpr int64_t kSecondsPerHour = 3600;
inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kSecondsPerWeek = 604800;

// The user's current calendar, as Calendar::current() makes it; kept per thread while zone and locale stay.
const Platform::Calendar& currentCalendar();

inline Platform::Date dateOf(int64_t seconds) {
    return Platform::Date{static_cast<double>(seconds)};
}
// Whole seconds by truncation; none outside the 64-bit range.
std::optional<int64_t> wholeSeconds(Platform::Date date);

// The first point of the grid anchor + k * step (k >= 1) later than both anchor and reference; 0 on overflow.
int64_t nextGridPoint(int64_t anchor, int64_t reference, int64_t step);
// The repeat interval, values below 1 counting as 1.
int64_t effectiveInterval(const ZVWidgetMonth33002TaskModel& task);
// The weekday (1 Sunday ... 7 Saturday) of an instant in the calendar.
std::optional<int> weekdayOf(int64_t seconds, const Platform::Calendar& calendar);
// count workdays (Monday to Friday) after an instant, in the calendar's day arithmetic; none when a date cannot
// be built.
std::optional<int64_t> addWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar);
// Repeat types 3 and 4: the local-calendar rule or the ordinary monthly and yearly rules.
int64_t nextMonthlyOrYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);

// Where a walk from the trigger time to the range [from, to) may begin when the task has a "local:" rule: the first
// occurrence after the day before the range's first day (0 when there is none), found by one search. Stepping
// there costs a calendar conversion per occurrence (over a thousand for a rule made decades ago) and meets the same
// occurrence: each step takes the first day of the rule after the one before, at the trigger's time of day. None
// when the walk must step: another rule, an end by count (the occurrences are counted), a range near the trigger
// time or beyond the walk's steps, or a change of the zone's offset on the way that skips the trigger's time of
// day (an occurrence on that day takes a later time, which every step after it keeps).
std::optional<int64_t> localCalendarWalkEntry(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);

}  // namespace quillet::RepeatOccurrenceSupport
