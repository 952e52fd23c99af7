#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"

#include <cmath>
#include <memory>
#include <string>

#include "Platform/Foundation/Environment.h"

namespace quillet::RepeatOccurrenceSupport {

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

}  // namespace quillet::RepeatOccurrenceSupport
