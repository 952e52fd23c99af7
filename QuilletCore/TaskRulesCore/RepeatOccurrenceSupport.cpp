#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"

#include <cmath>
#include <memory>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

namespace quillet::RepeatOccurrenceSupport {

namespace {

// The walks' limit of steps without an end by count.
constexpr int64_t kMaxWalkSteps = 20000;
// Occurrences of a local rule lie 26 days apart at least: months of 29 days or more, less a weekend shift of two
// days and a daylight-saving hour.
constexpr int64_t kLeastLocalRuleGap = 26 * kSecondsPerDay;
// How far past the range an occurrence's day may lie and still be shifted into it, with a day to spare.
constexpr int64_t kLongestWeekendShift = 3 * kSecondsPerDay;

int64_t floorMod(int64_t a, int64_t b) {
    int64_t r = a % b;
    return r < 0 ? r + b : r;
}

// Whether a change of the zone's offset in (first, last] skips the wall-clock time of day of `first`.
bool skipsTimeOfDay(int64_t first, int64_t last, const Platform::Calendar& calendar) {
    auto c = calendar.components(dateOf(first));
    if (!c.hour || !c.minute || !c.second) return true;
    int64_t timeOfDay = int64_t(*c.hour) * kSecondsPerHour + *c.minute * 60 + *c.second;
    for (auto change = calendar.nextDaylightSavingTransition(dateOf(first));
         change && change->timeIntervalSince1970 <= double(last);
         change = calendar.nextDaylightSavingTransition(*change)) {
        auto at = wholeSeconds(*change);
        if (!at) return true;
        int64_t before = calendar.secondsFromGMT(dateOf(*at - 1));
        int64_t after = calendar.secondsFromGMT(*change);
        // A repeated span keeps its first instance; a skipped one moves its times forward.
        if (after > before && floorMod(timeOfDay - (*at + before), kSecondsPerDay) < after - before) return true;
    }
    return false;
}

}  // namespace

const Platform::Calendar& currentCalendar() {
    struct Cached {
        std::string timeZone;
        std::string locale;
        std::unique_ptr<Platform::Calendar> calendar;
    };
    thread_local Cached cached;
    const auto& env = Platform::Environment::current();
    if (!cached.calendar || cached.timeZone != env.timeZone || cached.locale != env.locale) {
        cached.calendar = std::make_unique<Platform::Calendar>(Platform::Calendar::current());
        cached.timeZone = env.timeZone;
        cached.locale = env.locale;
    }
    return *cached.calendar;
}

std::optional<int64_t> wholeSeconds(Platform::Date date) {
    double seconds = std::trunc(date.timeIntervalSince1970);
    // 2^63 itself does not fit; every double below it does.
    if (!(seconds >= -9223372036854775808.0 && seconds < 9223372036854775808.0)) return std::nullopt;
    return static_cast<int64_t>(seconds);
}

int64_t nextGridPoint(int64_t anchor, int64_t reference, int64_t step) {
    if (step <= 0) return 0;
    int64_t result = 0;
    if (reference < anchor) return __builtin_add_overflow(anchor, step, &result) ? 0 : result;
    int64_t distance = 0;
    int64_t span = 0;
    if (__builtin_sub_overflow(reference, anchor, &distance) ||
        __builtin_mul_overflow(step, distance / step + 1, &span) || __builtin_add_overflow(anchor, span, &result)) {
        return 0;
    }
    return result;
}

int64_t effectiveInterval(const ZVWidgetMonth33002TaskModel& task) {
    return task.repeatIntervalCount < 1 ? 1 : task.repeatIntervalCount;
}

std::optional<int> weekdayOf(int64_t seconds, const Platform::Calendar& calendar) {
    return calendar.components(dateOf(seconds)).weekday;
}

std::optional<int64_t> addWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar) {
    using Platform::CalendarUnit;
    auto isWorkday = [](std::optional<int> weekday) { return weekday && *weekday >= 2 && *weekday <= 6; };
    int64_t remaining = count < 1 ? 1 : count;
    Platform::Date date = dateOf(to);
    while (remaining > 0) {
        auto weekday = calendar.components(date).weekday;
        if (!weekday) return std::nullopt;
        std::optional<Platform::Date> next;
        if (remaining >= 5 && isWorkday(weekday)) {
            // Five workdays from a workday are exactly one week.
            int64_t weeks = remaining / 5;
            if (weeks > INT32_MAX / 7) return std::nullopt;
            next = calendar.dateByAdding(CalendarUnit::day, weeks * 7, date);
            remaining %= 5;
        } else {
            next = calendar.dateByAdding(CalendarUnit::day, 1, date);
            if (next && isWorkday(calendar.components(*next).weekday)) --remaining;
        }
        if (!next) return std::nullopt;
        date = *next;
    }
    return wholeSeconds(date);
}

std::optional<int64_t> localCalendarWalkEntry(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to) {
    if ((task.repeatType != 3 && task.repeatType != 4) || task.repeatEndType == 2 ||
        !hasLocalCalendarRulePrefix(task.repeatWeekInMonth)) {
        return std::nullopt;
    }
    const auto& calendar = currentCalendar();
    auto dayStart = wholeSeconds(calendar.startOfDay(dateOf(from)));
    int64_t span = 0;
    int64_t last = 0;
    if (!dayStart || *dayStart - 1 <= task.triggerTime || __builtin_sub_overflow(to, task.triggerTime, &span) ||
        span / kLeastLocalRuleGap + 2 >= kMaxWalkSteps || __builtin_add_overflow(to, kLongestWeekendShift, &last) ||
        skipsTimeOfDay(task.triggerTime, last, calendar)) {
        return std::nullopt;
    }
    // Every occurrence of that day lies at or before its last second.
    return nextMonthlyOrYearlyOccurrence(task, task.triggerTime, *dayStart - 1);
}

}  // namespace quillet::RepeatOccurrenceSupport
