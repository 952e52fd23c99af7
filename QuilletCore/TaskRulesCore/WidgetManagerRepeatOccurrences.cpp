/*
 * Routes a task by repeat type to its rule and returns the first instant past both anchor and
 * reference, or 0. Daily, hourly and unlisted weekly repeats take a point on a grid of equal steps
 * from the anchor. Workday repeats and weekday lists two or more weeks apart are walked step by
 * step, because their gaps vary. The walks keep the anchor's phase and have a step limit, so they
 * end. Overflow is caught by checked builtins and becomes 0, so a caller must test for 0 before
 * using the result.
 */
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

// The single step of the repeat engine: the next occurrence after a reference, by repeat type, with the daily,
// workday, weekly and hourly rules. Monthly and yearly rules are in WidgetManagerMonthlyYearlyOccurrences.cpp.
#include <algorithm>

#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"

namespace quillet {

using namespace RepeatOccurrenceSupport;

namespace {

// A far reference is approached by one jump when it lies 15 days or more after the anchor.
constexpr int64_t kWorkdayJumpDistance = 1295999;
constexpr int kMaxWorkdaySteps = 10000;
constexpr int kMaxWeekdayListSteps = 20000;

int64_t nextHourlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    int64_t step = kSecondsPerHour;
    // An interval below 1 leaves the step at one hour.
    if (task.repeatIntervalCount >= 1 && __builtin_mul_overflow(task.repeatIntervalCount, kSecondsPerHour, &step)) {
        return 0;
    }
    int64_t first = nextGridPoint(anchor, after, step);
    if (first == 0) return 0;
    if (!ZVHourlyRepeatSkipPolicy::isWindowActive(task.repeatSkipTimeRangeEnabled, task.repeatSkipStartMinuteOfDay,
                                                  task.repeatSkipEndMinuteOfDay)) {
        return first;
    }
    // The walk starts on a grid point already past the reference and moves by the same step, so
    // its result stays on the anchor's grid.
    return ZVHourlyRepeatSkipPolicy::firstAllowedOccurrence(first, step, task.repeatSkipStartMinuteOfDay,
                                                            task.repeatSkipEndMinuteOfDay, currentCalendar());
}

int64_t nextWorkdayOccurrence(int64_t interval, int64_t anchor, int64_t after) {
    const auto& calendar = currentCalendar();
    int64_t latest = std::max(anchor, after);
    int64_t distance = 0;
    if (__builtin_sub_overflow(latest, anchor, &distance)) return 0;
    std::optional<int64_t> current = anchor;
    if (distance > kWorkdayJumpDistance) {
        // Five sevenths of the elapsed days estimate the workdays. From 2024-01-01 09:00 to
        // 2024-03-01 12:00 are 60 days, so 42 workdays; at every 3 workdays the jump is 36, to 20
        // February, and three more steps reach 4 March. A landing past the reference would skip
        // occurrences, as the loop only moves forward.
        int64_t workdays = distance / kSecondsPerDay * 5 / 7;
        // Land on the grid of interval-workday steps, five workdays short of the reference.
        if (workdays - 5 >= interval) current = addWorkdays(interval * ((workdays - 5) / interval), anchor, calendar);
    }
    for (int step = 0; current && step < kMaxWorkdaySteps; ++step) {
        current = addWorkdays(interval, *current, calendar);
        if (current && *current > latest) break;
    }
    return current.value_or(0);
}

}  // namespace

int64_t WidgetManager::nextRepeatOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    switch (task.repeatType) {
        case 1:
            return nextDailyOccurrence(task, anchor, after);
        case 2:
            return nextWeeklyOccurrence(task, anchor, after);
        case 3:
        case 4:
            return nextMonthlyOrYearlyOccurrence(task, anchor, after);
        case 5:
            return nextHourlyOccurrence(task, anchor, after);
        default:
            return 0;
    }
}

int64_t WidgetManager::nextDailyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    int64_t interval = effectiveInterval(task);
    if (task.repeatOnlyWorkDay) return nextWorkdayOccurrence(interval, anchor, after);
    int64_t step = 0;
    if (__builtin_mul_overflow(interval, kSecondsPerDay, &step)) return 0;
    return nextGridPoint(anchor, after, step);
}

int64_t WidgetManager::addingWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar) {
    return addWorkdays(count, to, calendar).value_or(0);
}

int64_t WidgetManager::nextWeeklyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    auto weekdays = parseRepeatWeekdays(task.repeatWeeklyString);
    int64_t interval = task.repeatIntervalCount;
    if (weekdays.empty()) {
        int64_t step = 0;
        if (__builtin_mul_overflow(std::max<int64_t>(interval, 1), kSecondsPerWeek, &step)) return 0;
        return nextGridPoint(anchor, after, step);
    }
    if (interval >= 2) {
        auto [smallest, largest] = std::minmax_element(weekdays.begin(), weekdays.end());
        return nextWeekdayListOccurrence(weekdays, interval, *smallest, *largest, anchor, after);
    }
    int64_t earliest = nextGridPoint(anchor, after, kSecondsPerDay);
    auto weekday = earliest == 0 ? std::nullopt : weekdayOf(earliest, currentCalendar());
    if (!weekday) return 0;
    // The scan begins on the first daily grid point past the reference, that day included. With
    // Monday and Wednesday listed as 2 and 4 and earliest on Thursday, 5, k stops at 4: (5 - 1 +
    // 4) % 7 + 1 = 2, Monday.
    for (int64_t k = 0; k < 7; ++k) {
        int64_t candidate = (*weekday - 1 + k) % 7 + 1;
        if (std::find(weekdays.begin(), weekdays.end(), candidate) == weekdays.end()) continue;
        int64_t result = 0;
        return __builtin_add_overflow(earliest, k * kSecondsPerDay, &result) ? 0 : result;
    }
    return 0;
}

int64_t WidgetManager::nextWeekdayListOccurrence(const std::vector<int64_t>& weekdays, int64_t interval,
                                                 int64_t smallest, int64_t largest, int64_t anchor, int64_t after) {
    if (weekdays.empty()) return 0;
    const auto& calendar = currentCalendar();
    // One step: later in the same week, else the first listed weekday `interval` weeks on.
    auto step = [&](int64_t from) -> int64_t {
        int64_t weekday = weekdayOf(from, calendar).value_or(0);
        int64_t weeks = 0;
        int64_t days = 0;
        if (__builtin_mul_overflow(interval, kSecondsPerWeek, &weeks)) return 0;
        // From the last listed day the step goes back to the first one and on by the interval:
        // from Wednesday, with Monday and Wednesday every 2 weeks, 14 - 2 = 12 days.
        if (weekday == largest) {
            days = -(largest - smallest) * kSecondsPerDay;
        } else if (auto later = std::find_if(weekdays.begin(), weekdays.end(), [&](int64_t w) { return w > weekday; });
                   later != weekdays.end()) {
            days = (*later - weekday) * kSecondsPerDay;
            weeks = 0;
        } else {
            // Reached from a day past the list, as an anchor may be: from Saturday, 7, to Monday,
            // 2, every 2 weeks is 14 - 5 = 9 days.
            days = (weekdays.front() - weekday) * kSecondsPerDay;
        }
        int64_t result = 0;
        if (__builtin_add_overflow(from, weeks, &result) || __builtin_add_overflow(result, days, &result)) return 0;
        return result;
    };
    if (anchor >= after) return step(anchor);
    // The walk starts at the anchor because the weeks left out are counted from its week; starting
    // near the reference could land in one of them.
    int64_t current = anchor;
    for (int i = 0; i < kMaxWeekdayListSteps; ++i) {
        int64_t next = step(current);
        if (next == 0 || next == current) return 0;
        current = next;
        if (current > after) return current;
    }
    return 0;
}

}  // namespace quillet
