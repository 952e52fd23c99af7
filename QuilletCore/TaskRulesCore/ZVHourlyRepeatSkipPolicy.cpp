/*
 * Finds the first instant of an evenly spaced walk whose local minute lies outside a skip window.
 * The walk reads each candidate's minute through the calendar, tests it, and remembers the phases
 * it has skipped in order to notice a cycle. Callers check isWindowActive first, since
 * firstAllowedOccurrence takes the bounds as they are.
 */
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"

#include <cmath>
#include <set>

namespace quillet {

namespace {

constexpr int64_t kMaxCandidates = 400;

Platform::Date dateOf(int64_t seconds) {
    return Platform::Date{static_cast<double>(seconds)};
}

// Whether a daylight-saving change lies within the 400 steps of a walk (or the walk's end cannot be computed).
bool transitionAhead(int64_t first, int64_t step, const Platform::Calendar& calendar) {
    auto transition = calendar.nextDaylightSavingTransition(dateOf(first));
    if (!transition) return false;
    int64_t span = 0;
    int64_t last = 0;
    if (__builtin_mul_overflow(kMaxCandidates, step, &span) || __builtin_add_overflow(first, span, &last)) return true;
    // A change exactly at the walk's end counts as ahead; the transition is cut to whole seconds
    // to match the candidates.
    return static_cast<double>(last) >= std::trunc(transition->timeIntervalSince1970);
}

}  // namespace

bool ZVHourlyRepeatSkipPolicy::isWindowActive(bool enabled, int64_t startMinute, int64_t endMinute, Bounds bounds) {
    auto inDay = [bounds](int64_t m) { return (bounds == Bounds::belowMinutesPerDay || m >= 0) && m <= 1439; };
    return enabled && inDay(startMinute) && inDay(endMinute) && startMinute != endMinute;
}

int64_t ZVHourlyRepeatSkipPolicy::minuteOfDay(int64_t of, const Platform::Calendar& calendar) {
    auto c = calendar.components(dateOf(of));
    return int64_t(c.hour.value_or(0)) * 60 + c.minute.value_or(0);
}

bool ZVHourlyRepeatSkipPolicy::isSkipped(int64_t minuteOfDay, int64_t startMinute, int64_t endMinute) {
    if (startMinute < endMinute) return startMinute <= minuteOfDay && minuteOfDay < endMinute;
    if (startMinute > endMinute) return minuteOfDay >= startMinute || minuteOfDay < endMinute;
    return false;
}

int64_t ZVHourlyRepeatSkipPolicy::firstAllowedOccurrence(int64_t from, int64_t step, int64_t startMinute,
                                                         int64_t endMinute, const Platform::Calendar& calendar) {
    if (step <= 0) return 0;
    bool changeAhead = transitionAhead(from, step, calendar);
    std::set<Phase> seen;
    int64_t candidate = from;
    for (int64_t i = 0; i < kMaxCandidates; ++i) {
        int64_t minute = minuteOfDay(candidate, calendar);
        if (!isSkipped(minute, startMinute, endMinute)) return candidate;
        bool repeated = !seen.insert({minute, calendar.secondsFromGMT(dateOf(candidate))}).second;
        // With a constant offset a repeated phase means the same skipped minutes would come round
        // again. A change ahead can shift the local minute out of the window, so the walk then
        // continues to its limit.
        if (repeated && !changeAhead) return 0;
        if (__builtin_add_overflow(candidate, step, &candidate)) return 0;
    }
    return 0;
}

}  // namespace quillet
