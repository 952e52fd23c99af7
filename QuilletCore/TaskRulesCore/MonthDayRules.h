#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

// The month and day rules of monthly and yearly repeats, written once for the widgets' repeat engine, the
// month-33002 expansion and the watch's repeat engine, which call them under their own names: the days of a month
// or a year on which a rule falls, at the anchor's time of day, and the scan over a rule's periods for the next
// one. Instants are whole seconds since 1970, 0 for no occurrence; years are proleptic Gregorian (0 is 1 BC).
namespace quillet::MonthDayRules {

// What dayIndex (when 1 or more) stands for. The widgets' engine takes it for every single-day rule and as the
// default day of a "days:" or "yearDates:" list; the watch's engine only for month type 2 without a list, and the
// anchor's day everywhere else.
enum class DayIndexUse { singleDayAndLists, typeTwoWithoutList };

// A monthly or yearly rule as its caller stores it.
struct Rule {
    int64_t monthType = 0;                   // 1 last day, 2 a list, 3 n-th weekday, 4 last weekday, else one day
    const std::optional<std::string>& text;  // the "days:" or "yearDates:" list of month type 2
    // Month types 3 and 4: the ordinal and the weekday as the caller reads them from its rule text; none takes the
    // anchor's.
    std::optional<std::pair<int64_t, int64_t>> ordinalAndWeekday;
    int64_t dayIndex = 0;
    DayIndexUse dayIndexUse = DayIndexUse::singleDayAndLists;
    bool onlyWorkDay = false;  // an occurrence of a month on a Saturday or Sunday moves to the following Monday
};

// The occurrences of one month (the weekend shift may carry one into the next month) and of one year (no shift),
// ascending and distinct, at the anchor's time of day.
std::vector<int64_t> monthOccurrences(const Rule& rule, int64_t anchor, int64_t year, int64_t month,
                                      const Platform::Calendar& calendar);
std::vector<int64_t> yearOccurrences(const Rule& rule, int64_t anchor, int64_t year,
                                     const Platform::Calendar& calendar);

// The first occurrence later than both anchor and after: the periods (months or years) of the anchor's grid of
// every interval-th one are scanned from the one holding the later of the two (for a month with the weekend shift,
// from the period before), at most maxPeriods of them; 0 when none has one.
int64_t nextInMonths(const Rule& rule, int64_t anchor, int64_t after, int64_t interval, int maxPeriods,
                     const Platform::Calendar& calendar);
int64_t nextInYears(const Rule& rule, int64_t anchor, int64_t after, int64_t interval, int maxPeriods,
                    const Platform::Calendar& calendar);

// Day `day` of a month at a time of day (hour, minute and second of `time`); none when the month has no such day:
// there is no clamping to its last day.
std::optional<int64_t> dayOfMonth(int64_t year, int64_t month, int64_t day, const Platform::DateComponents& time,
                                  const Platform::Calendar& calendar);
std::optional<int64_t> lastDayOfMonth(int64_t year, int64_t month, const Platform::DateComponents& time,
                                      const Platform::Calendar& calendar);
// The ordinal-th given weekday (1 Sunday ... 7 Saturday) of a month; an ordinal below 1 means the last one.
std::optional<int64_t> nthWeekdayOfMonth(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                         const Platform::DateComponents& time, const Platform::Calendar& calendar);
std::optional<int64_t> lastWeekdayOfMonth(int64_t year, int64_t month, int64_t weekday,
                                          const Platform::DateComponents& time, const Platform::Calendar& calendar);

// The calendar day of `day` at the time of day of `time` (hour to nanosecond), as the calendar resolves it: a time
// that a daylight-saving change skips moves forward. None when either lies outside the calendar's range.
std::optional<Platform::Date> atTimeOfDay(Platform::Date day, Platform::Date time, const Platform::Calendar& calendar);
// A Saturday or Sunday moves to the following Monday at the same local time; none when a day cannot be added.
std::optional<Platform::Date> offWeekend(Platform::Date date, const Platform::Calendar& calendar);

}  // namespace quillet::MonthDayRules
