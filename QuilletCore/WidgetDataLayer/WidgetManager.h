#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <utility>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002TaskModel.h"

namespace quillet {

// The data layer's class-level operations: it reads, caches and rewrites the phone app's task documents,
// records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Its operations are implemented by concern in WidgetManager*.cpp files.
class WidgetManager {
public:
    WidgetManager() = delete;

    // --- Task document readers and caches ---

    // --- Repeat occurrences ---
    // Instants are whole seconds since 1970; 0 means no occurrence. Rules read the user's current calendar at each
    // call. Plain daily, weekly and hourly steps are fixed numbers of seconds; workday, monthly and yearly rules use
    // calendar days and keep the local time of day.

    // The first occurrence strictly later than both anchor and after, by repeatType (1 daily, 2 weekly, 3 monthly,
    // 4 yearly, 5 hourly); 0 for any other type, on overflow, or when a bounded search finds nothing.
    static int64_t nextRepeatOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextDailyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The instant count workdays (at least 1) after an instant; from a weekend the first workday is the Monday.
    static int64_t addingWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar);
    static int64_t nextWeeklyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // Weekly lists every interval (2 or more) weeks, weeks counted from Sunday.
    static int64_t nextWeekdayListOccurrence(const std::vector<int64_t>& weekdays, int64_t interval, int64_t smallest,
                                             int64_t largest, int64_t anchor, int64_t after);

    // The task's "local:" rule with its mode (repeat type 3 monthly, 4 yearly); none for other types or texts.
    static std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> localCalendarRepeatRule(
        const ZVWidgetMonth33002TaskModel& task);
    static int64_t nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The occurrences of one month (ascending, distinct; the workday shift may move one into the next month) and
    // of one year, at the anchor's time of day. They do not look for a "local:" rule.
    static std::vector<int64_t> monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                         int64_t year, int64_t month,
                                                         const Platform::Calendar& calendar);
    static std::vector<int64_t> yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                        int64_t year, const Platform::Calendar& calendar);
    // The ordinal-th weekday of a month (an ordinal below 1 means the last), at the time of day of `time` (hour,
    // minute, second); none when the month has no such day.
    static std::optional<int64_t> weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                    const Platform::DateComponents& time,
                                                    const Platform::Calendar& calendar);
    static std::optional<int64_t> lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                                        const Platform::DateComponents& time,
                                                        const Platform::Calendar& calendar);

    // The occurrences in [from, to), ascending, honouring the end of the repeat and the hourly skip window; the
    // trigger time is occurrence 0 and is never removed.
    static std::vector<int64_t> repeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);
    // Walks occurrence by occurrence from the trigger time.
    static std::vector<int64_t> iteratedRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from,
                                                          int64_t to);
    // Jumps into the range on the grid trigger time + k * step (step > 0); at most 2000 candidates.
    static std::vector<int64_t> fixedStepOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t step,
                                                     int64_t from, int64_t to);
    // An hourly task's first occurrence after the instant within the same local day.
    static std::optional<int64_t> nextHourlyOccurrenceToday(const ZVWidgetMonth33002TaskModel& task, int64_t after);

    // --- Perfect-day home launch ---

    // --- Completion, reload and event log ---

    // --- Month-33002 projections ---
};

}  // namespace quillet
