#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "QuilletCore/TaskRulesCore/ZVLocalCalendarDate.h"

namespace quillet {

namespace {

using Platform::Date;

constexpr int kMaxPeriods = 24000;

struct Search {
    const ZVLocalCalendarRepeatRule& rule;
    Date threshold;
    Date anchor;
    bool skipWeekends;
    const std::string& timeZone;

    // The occurrence on a candidate day, when it lies after the threshold.
    std::optional<Date> occurrence(Date day) const {
        if (!skipWeekends && isSameGregorianDay(day, threshold, timeZone)) return std::nullopt;
        auto result = combineDayWithTimeOfDay(day, anchor, skipWeekends, timeZone);
        if (result && *result > threshold) return result;
        return std::nullopt;
    }
};

std::optional<Date> nextYearly(const Search& search, int64_t interval) {
    const auto& rule = search.rule;
    auto thresholdDate = localCalendarDate(search.threshold, rule.calendar, search.timeZone);
    int64_t ref = thresholdDate ? thresholdDate->year : rule.year;
    int64_t distance = 0;
    if (__builtin_sub_overflow(ref, rule.year, &distance)) return std::nullopt;
    distance = std::max<int64_t>(0, distance);
    // Start one interval before the period holding the threshold, on the rule's grid of years.
    int64_t offset = (std::max<int64_t>(0, distance - interval) / interval) * interval;

    bool hijri = isHijri(rule.calendar);
    for (int period = 0; period < kMaxPeriods; ++period) {
        int64_t year = 0;
        if (__builtin_add_overflow(rule.year, offset, &year)) return std::nullopt;
        // A yearly rule occurs in the regular month and again in a leap month of the same number.
        std::vector<Date> candidates;
        for (bool leap : {false, true}) {
            if (leap && hijri) break;
            auto start = dayStart(year, rule.month, rule.day, leap, rule.calendar, search.timeZone);
            if (!start && hijri && rule.day == 30) {
                start = dayStart(year, rule.month, 29, false, rule.calendar, search.timeZone);
            }
            if (start) candidates.push_back(*start);
        }
        std::sort(candidates.begin(), candidates.end());
        for (auto candidate : candidates) {
            if (auto result = search.occurrence(candidate)) return result;
        }
        if (__builtin_add_overflow(offset, interval, &offset)) return std::nullopt;
    }
    return std::nullopt;
}

// The first month, counted from the rule's month, that can hold an occurrence after the threshold: the threshold's
// own month, or the month before it when a weekend shift can carry that month's occurrence past the threshold.
// Local months stray only days from a count of mean months, so the count of months to the one that began (day - 1)
// days before the threshold's day rounds exactly; without the threshold's local date the count starts two months
// early, which is safe for the same reason. (A count of 31-day months from the rule's month would start decades of
// months early for a rule made long ago, and every step of a walk would pass them all again.)
int64_t firstCandidateMonth(const Search& search, Date first) {
    double days = (search.threshold.timeIntervalSince1970 - first.timeIntervalSince1970) / 86400;
    if (!(days > 0)) return 0;
    double months = std::floor(days / kMeanLocalMonthDays) - 2;
    if (auto local = localCalendarDate(search.threshold, search.rule.calendar, search.timeZone)) {
        months = std::round((days - double(local->day - 1)) / kMeanLocalMonthDays) - (search.skipWeekends ? 1 : 0);
    }
    return months >= 9.0e18 ? INT64_MAX : std::max<int64_t>(0, static_cast<int64_t>(months));
}

std::optional<Date> nextMonthly(const Search& search, int64_t interval) {
    const auto& rule = search.rule;
    const auto& timeZone = search.timeZone;
    auto first = dayStart(rule.year, rule.month, 1, rule.isLeapMonth, rule.calendar, timeZone);
    if (!first) return std::nullopt;
    int64_t offset = (firstCandidateMonth(search, *first) / interval) * interval;

    for (int period = 0; period < kMaxPeriods; ++period) {
        auto start = localMonthStart(offset, *first, rule.calendar, timeZone);
        if (!start) return std::nullopt;
        auto local = localCalendarDate(*start, rule.calendar, timeZone);
        if (!local) return std::nullopt;
        // A month without the rule's day (the 30th of a 29-day month) has no occurrence.
        if (auto day = dayStart(local->year, local->month, rule.day, local->isLeapMonth, rule.calendar, timeZone)) {
            if (auto result = search.occurrence(*day)) return result;
        }
        if (__builtin_add_overflow(offset, interval, &offset)) return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Date> nextLocalCalendarOccurrence(const ZVLocalCalendarRepeatRule& rule, ZVLocalCalendarRepeatMode mode,
                                                int64_t interval, Date threshold, Date anchor, bool skipWeekends,
                                                const std::string& timeZone) {
    if (interval < 1) return std::nullopt;
    // Every occurrence is a date the calendar can build, at the anchor's time of day: there is none when the anchor
    // lies outside the calendar's range or the threshold after it (the search would only exhaust its periods).
    if (!gregorianNoon(anchor, timeZone) ||
        (threshold.timeIntervalSince1970 > 0 && !gregorianNoon(threshold, timeZone))) {
        return std::nullopt;
    }
    Search search{rule, threshold, anchor, skipWeekends, timeZone};
    return mode == ZVLocalCalendarRepeatMode::yearly ? nextYearly(search, interval) : nextMonthly(search, interval);
}

}  // namespace quillet
