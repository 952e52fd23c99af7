#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

namespace quillet {

// The watch's repeat engine: the occurrence that follows a repeating task's trigger time when it is completed.
// Times are whole seconds since 1970 and 0 means no occurrence; base is the task's trigger time, now the present,
// ref the later of the two; N is the interval, 1 when below 2. Every date step uses the current calendar (the
// device's zone and first weekday), and every sum and product of times is checked: one that does not fit gives
// no occurrence. The engine changes nothing; the end rules of a series are the caller's.
class ZVWatchTaskDataManager {
public:
    ZVWatchTaskDataManager() = delete;

    // A time of day, as the base's.
    struct TimeOfDay {
        int hour = 0;
        int minute = 0;
        int second = 0;
    };

    // The next trigger time, when there is one later than the task's trigger time.
    static std::optional<int64_t> nextTriggerTime(const ZVWTaskModel& task, int64_t now);
    static int64_t nextOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);
    // None when the condition has no lunar or Hijri rule; 0 for a rule that does not parse or has no date.
    static std::optional<int64_t> nextLocalCalendarOccurrence(const ZVWRepeatConditionValues& condition, int64_t base,
                                                              int64_t now);
    // The first base + k * step later than now (k >= 1); base when step is 0 or below.
    static int64_t fixedStepOccurrence(int64_t now, int64_t base, int64_t step);
    static int64_t nextDailyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);
    static int64_t nextWeeklyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);
    static int64_t nextMonthlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);
    static int64_t nextYearlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);
    static int64_t nextHourlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now);

    // Every occurrence inside one month or one year, ascending, without duplicates.
    static std::vector<int64_t> monthlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base,
                                                   int64_t year, int64_t month, const Platform::Calendar& calendar);
    static std::vector<int64_t> yearlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base, int64_t year,
                                                  const Platform::Calendar& calendar);

    static std::optional<int64_t> lastDayOccurrence(int64_t year, int64_t month, TimeOfDay time,
                                                    const Platform::Calendar& calendar);
    static std::optional<int64_t> lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday, TimeOfDay time,
                                                        const Platform::Calendar& calendar);
    // An ordinal below 1 means the last such weekday.
    static std::optional<int64_t> nthWeekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                       TimeOfDay time, const Platform::Calendar& calendar);

    // Weekdays 1...7 of a comma-separated list (pieces trimmed), ascending, once each.
    static std::vector<int64_t> parseWeekdays(const std::optional<std::string>& text);
    static std::optional<RepeatMonthDays> parseDaysRule(const std::optional<std::string>& text, int64_t defaultDay);
    static std::optional<std::vector<RepeatMonthDay>> parseYearDates(const std::optional<std::string>& text,
                                                                     int64_t defaultMonth, int64_t defaultDay);
    // The first two integers of a comma-separated text (pieces trimmed): the ordinal as written and the weekday
    // clamped to 1...7.
    static std::optional<std::pair<int64_t, int64_t>> parseOrdinalWeekday(const std::optional<std::string>& text);
    // The first moment of the calendar week holding the date.
    static std::optional<int64_t> startOfWeek(int64_t date, const Platform::Calendar& calendar);
};

}  // namespace quillet
