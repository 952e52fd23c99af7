/*
 * Computes when a repeating task is next due. nextTriggerTime takes the condition and trigger time
 * from a task and hands them to nextOccurrence, which tries a local calendar rule first and then
 * picks a search by repeat type. Plain daily, weekly and hourly repeats advance by a fixed number
 * of seconds from base, while working days, listed weekdays, months and years go through the
 * calendar. No state is kept between calls, but results depend on the environment's current
 * calendar and time zone.
 */
#include "ZuvoWatch/WatchDataSync/ZVWatchTaskDataManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"

namespace quillet {

namespace {

using Manager = ZVWatchTaskDataManager;
using Platform::Calendar;
using Platform::CalendarUnit;
using RepeatOccurrenceSupport::dateOf;
using RepeatOccurrenceSupport::kSecondsPerDay;
using RepeatOccurrenceSupport::kSecondsPerHour;
using RepeatOccurrenceSupport::kSecondsPerWeek;
using RepeatOccurrenceSupport::wholeSeconds;

constexpr int kMaxWorkdayPasses = 10000;
constexpr int kMaxMonthlyPeriods = 2400;
constexpr int kMaxYearlyPeriods = 400;
// Weekly searches look at 7N + 15 days; intervals beyond a century of weeks search a century.
constexpr int64_t kMaxWeeklyInterval = 5218;

// Keeps the interval at 1 or more, so steps built from it run forward and the weekly remainder is
// never taken by zero.
int64_t intervalOf(const ZVWRepeatConditionValues& c) {
    return c.intervalCount < 2 ? 1 : c.intervalCount;
}

// base, N and a unit in seconds: N * unit, or none when it does not fit.
std::optional<int64_t> scaled(int64_t interval, int64_t unit) {
    int64_t step = 0;
    // The builtin reports an overflow; a plain signed product that overflowed would be undefined.
    if (__builtin_mul_overflow(interval, unit, &step)) return std::nullopt;
    return step;
}

struct Parts {
    std::optional<int> year, month, day;
    Manager::TimeOfDay time;
};

Parts partsOf(int64_t seconds, const Calendar& calendar) {
    auto c = calendar.components(dateOf(seconds));
    Parts p;
    // Years before the common era have no place in a repeat; they read as missing.
    if (c.era.value_or(1) == 1) p.year = c.year;
    p.month = c.month;
    p.day = c.day;
    // Missing clock parts read as 0, while a missing year, month or day stays missing for the
    // callers to test.
    p.time = {c.hour.value_or(0), c.minute.value_or(0), c.second.value_or(0)};
    return p;
}

// Steps by calendar days instead of 86400 seconds, because a local day can last 23 or 25 hours.
std::optional<int64_t> addingDays(int64_t seconds, int64_t days, const Calendar& calendar) {
    auto date = calendar.dateByAdding(CalendarUnit::day, days, dateOf(seconds));
    return date ? wholeSeconds(*date) : std::nullopt;
}

std::optional<int64_t> weekdayOf(int64_t seconds, const Calendar& calendar) {
    auto weekday = calendar.components(dateOf(seconds)).weekday;
    return weekday ? std::optional<int64_t>(*weekday) : std::nullopt;
}

// unique removes only neighbouring duplicates, so the sort has to come first.
std::vector<int64_t> sortedUnique(std::vector<int64_t> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

Platform::DateComponents components(Manager::TimeOfDay time) {
    return {.hour = time.hour, .minute = time.minute, .second = time.second};
}

// The watch's reading of a condition's month and day fields.
MonthDayRules::Rule ruleOf(const ZVWRepeatConditionValues& c) {
    // Only types 3 and 4 read the text as an ordinal and a weekday; for other types the same field
    // can hold a list such as "days:31".
    bool readsPair = c.repeatMonthType == 3 || c.repeatMonthType == 4;
    return {.monthType = c.repeatMonthType,
            .text = c.weekInMonth,
            .ordinalAndWeekday = readsPair ? Manager::parseOrdinalWeekday(c.weekInMonth) : std::nullopt,
            .dayIndex = c.dayIndex,
            .dayIndexUse = MonthDayRules::DayIndexUse::typeTwoWithoutList,
            .onlyWorkDay = c.onlyWorkDay};
}

// The pieces are views into the string passed in, so they must not outlive it. Empty pieces are
// dropped: " 4,,x" gives "4" and "x".
std::vector<std::string_view> trimmedNonEmptyPieces(const std::optional<std::string>& text) {
    std::vector<std::string_view> pieces;
    if (!text) return pieces;
    std::string_view rest = *text;
    while (true) {
        size_t comma = rest.find(',');
        auto piece = Platform::Text::trimmingWhitespaceAndNewlines(rest.substr(0, comma));
        if (!piece.empty()) pieces.push_back(piece);
        // The loop must end before the prefix is removed: npos + 1 wraps to 0, which would remove
        // nothing and read the last piece forever.
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return pieces;
}

}  // namespace

// A piece that is no integer or lies outside 1 to 7 is dropped without spoiling the rest: " 4, 2
// ,2,,9,x" gives 2 and 4. nextWeeklyOccurrence relies on the ascending order for its binary
// search.
std::vector<int64_t> Manager::parseWeekdays(const std::optional<std::string>& text) {
    std::vector<int64_t> days;
    for (auto piece : trimmedNonEmptyPieces(text)) {
        if (auto n = parseRepeatInteger(piece); n && *n >= 1 && *n <= 7) days.push_back(*n);
    }
    return sortedUnique(std::move(days));
}

std::optional<RepeatMonthDays> Manager::parseDaysRule(const std::optional<std::string>& text, int64_t defaultDay) {
    return parseMonthDays(text, defaultDay);
}

std::optional<std::vector<RepeatMonthDay>> Manager::parseYearDates(const std::optional<std::string>& text,
                                                                   int64_t defaultMonth, int64_t defaultDay) {
    return quillet::parseYearDates(text, defaultMonth, defaultDay);
}

// Pieces that are no integers are passed over, so "x, 3 , 12" gives ordinal 3 and weekday 7. The
// search stops at the second integer and ignores what follows; with fewer than two there is no
// pair.
std::optional<std::pair<int64_t, int64_t>> Manager::parseOrdinalWeekday(const std::optional<std::string>& text) {
    std::vector<int64_t> numbers;
    for (auto piece : trimmedNonEmptyPieces(text)) {
        if (auto n = parseRepeatInteger(piece)) numbers.push_back(*n);
        if (numbers.size() == 2) return std::pair(numbers[0], std::clamp<int64_t>(numbers[1], 1, 7));
    }
    return std::nullopt;
}

std::optional<int64_t> Manager::startOfWeek(int64_t date, const Calendar& calendar) {
    auto dayStart = calendar.startOfDay(dateOf(date));
    auto weekday = calendar.components(dayStart).weekday;
    if (!weekday) return wholeSeconds(dayStart);
    // Adding 7 keeps the remainder from going negative. With Monday (2) as first weekday, a
    // Wednesday (4) goes back 2 days and a Sunday (1) goes back (1 - 2 + 7) % 7 = 6.
    int64_t back = (*weekday - calendar.firstWeekday() + 7) % 7;
    auto start = calendar.dateByAdding(CalendarUnit::day, -back, dayStart);
    return wholeSeconds(start.value_or(dayStart));
}

int64_t Manager::fixedStepOccurrence(int64_t now, int64_t base, int64_t step) {
    // A step that does not advance has no later grid point. With a valid one, three-day steps from
    // the 10th at 09:00 pass the 13th and give the 16th when now is the 15th at 10:00.
    if (step <= 0) return base;
    return RepeatOccurrenceSupport::nextGridPoint(base, now, step);
}

std::optional<int64_t> Manager::nextTriggerTime(const ZVWTaskModel& task, int64_t now) {
    auto condition = task.repeatCondition();
    if (!condition) return std::nullopt;
    int64_t base = task.values().triggerTime;
    int64_t next = nextOccurrence(condition->values(), base, now);
    // A result equal to base counts as none as well, so a trigger time is only ever moved forward.
    return next > base ? std::optional<int64_t>(next) : std::nullopt;
}

int64_t Manager::nextOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    // Local calendar rules share types 3 and 4 with the ordinary monthly and yearly repeats, so
    // they must be tried before the switch. A 0 from here is an answer too and ends the search.
    if (auto local = nextLocalCalendarOccurrence(condition, base, now)) return *local;
    switch (condition.repeatType) {
        case 1:
            return nextDailyOccurrence(condition, base, now);
        case 2:
            return nextWeeklyOccurrence(condition, base, now);
        case 3:
            return nextMonthlyOccurrence(condition, base, now);
        case 4:
            return nextYearlyOccurrence(condition, base, now);
        case 5:
            return nextHourlyOccurrence(condition, base, now);
        default:
            return 0;
    }
}

std::optional<int64_t> Manager::nextLocalCalendarOccurrence(const ZVWRepeatConditionValues& condition, int64_t base,
                                                            int64_t now) {
    // Other types ignore a local rule left in the text: a daily condition that carries one still
    // repeats daily.
    if (condition.repeatType != 3 && condition.repeatType != 4) return std::nullopt;
    if (!hasLocalCalendarRulePrefix(condition.weekInMonth)) return std::nullopt;
    auto rule = ZVLocalCalendarRepeatRule::parse(*condition.weekInMonth);
    // The prefix has already matched, so a text that fails to parse ends as no occurrence instead
    // of being read as an ordinary month rule.
    if (!rule) return 0;
    bool yearly = condition.repeatType == 4;
    int64_t ref = std::max(now, base);
    // The search starts from ref but also gets base, and the working-day flag is passed on for
    // monthly rules alone.
    auto next = quillet::nextLocalCalendarOccurrence(
        *rule, yearly ? ZVLocalCalendarRepeatMode::yearly : ZVLocalCalendarRepeatMode::monthly, intervalOf(condition),
        dateOf(ref), dateOf(base), !yearly && condition.onlyWorkDay, Platform::Environment::current().timeZone);
    auto seconds = next ? wholeSeconds(*next) : std::nullopt;
    return seconds && *seconds > ref ? *seconds : 0;
}

// Without working days a step is N times 86400 seconds, so the local clock can shift: from 28
// March 2026 at 09:00 in Berlin one day leads to 10:00 on the 29th, as the clocks go forward that
// night.
int64_t Manager::nextDailyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    int64_t interval = intervalOf(condition);
    if (!condition.onlyWorkDay) {
        auto step = scaled(interval, kSecondsPerDay);
        return step ? fixedStepOccurrence(now, base, *step) : 0;
    }
    int64_t ref = std::max(now, base);
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t value = base;
    // The walk starts at base, not at ref, so an interval above 1 keeps the rhythm of the series.
    // The check follows the step, so at least one step is taken even when now is before base; the
    // cap bounds the walk when now is far ahead.
    for (int pass = 0; pass < kMaxWorkdayPasses; ++pass) {
        auto next = RepeatOccurrenceSupport::addWorkdays(interval, value, calendar);
        if (!next) return 0;
        value = *next;
        if (value > ref) break;
    }
    return value;
}

// With listed weekdays, scans day by day from the day of ref and accepts a listed day whose week
// lies a multiple of N weeks after the week of base. For N = 2, Mondays and Wednesdays, base
// Monday 2 March 2026 and now 4 March at 10:00, the 4th at 09:00 has passed, the 9th and 11th fall
// in week 1, and the 16th in week 2 is returned.
int64_t Manager::nextWeeklyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    int64_t interval = intervalOf(condition);
    auto days = parseWeekdays(condition.repeatWeeklyString);
    // No valid weekday, whether the list is missing or all its pieces were dropped, means plain
    // steps of N weeks from base.
    if (days.empty()) {
        auto step = scaled(interval, kSecondsPerWeek);
        return step ? fixedStepOccurrence(now, base, *step) : 0;
    }
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t ref = std::max(now, base);
    auto week0 = startOfWeek(base, calendar);
    auto day0 = wholeSeconds(calendar.startOfDay(dateOf(ref)));
    if (!week0 || !day0) return 0;
    auto time = partsOf(base, calendar).time;
    // Capping the interval keeps the product from overflowing. The week test below still uses the
    // full interval, so INT64_MAX accepts no week but that of base.
    int64_t span = 7 * std::min(interval, kMaxWeeklyInterval) + 15;
    for (int64_t i = 0; i < span; ++i) {
        auto day = addingDays(*day0, i, calendar);
        if (!day) return 0;
        auto weekday = weekdayOf(*day, calendar);
        if (!weekday || !std::binary_search(days.begin(), days.end(), *weekday)) continue;
        auto parts = partsOf(*day, calendar);
        if (!parts.year || !parts.month || !parts.day) continue;
        auto candidate = MonthDayRules::dayOfMonth(*parts.year, *parts.month, *parts.day, components(time), calendar);
        // The scan begins on the day of ref itself, where the clock time of base may already be
        // over.
        if (!candidate || *candidate <= ref) continue;
        auto weekStart = startOfWeek(*day, calendar);
        // Week starts are whole days apart, so rounding the distance absorbs a daylight-saving hour.
        int64_t weeks = weekStart ? std::llround(double(*weekStart - *week0) / kSecondsPerDay) / 7 : 0;
        // Two weeks across a spring clock change are 335 hours or 13.96 days, which round to 14
        // and count as 2.
        if (weeks < 0 || weeks % interval != 0) continue;
        return *candidate;
    }
    return 0;
}

// Years before the common era have no date here (see partsOf), so the helpers of one period have none for them.
std::vector<int64_t> Manager::monthlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base, int64_t year,
                                                 int64_t month, const Calendar& calendar) {
    if (year < 1) return {};
    return MonthDayRules::monthOccurrences(ruleOf(condition), base, year, month, calendar);
}

// Works in calendar months, not in seconds: every second month from 31 January 2026, with now on
// 15 March, gives 31 March. A base whose year reads as missing gives no occurrence before any
// search.
int64_t Manager::nextMonthlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    if (!partsOf(base, calendar).year) return 0;
    return MonthDayRules::nextInMonths(ruleOf(condition), base, now, intervalOf(condition), kMaxMonthlyPeriods,
                                       calendar);
}

std::vector<int64_t> Manager::yearlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base, int64_t year,
                                                const Calendar& calendar) {
    if (year < 1) return {};
    return MonthDayRules::yearOccurrences(ruleOf(condition), base, year, calendar);
}

// Years of the series that lack the date are passed over. From 29 February 2024 with N = 3 the
// years 2027, 2030 and 2033 have no such day, so 2036 is the first that does.
int64_t Manager::nextYearlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    if (!partsOf(base, calendar).year) return 0;
    return MonthDayRules::nextInYears(ruleOf(condition), base, now, intervalOf(condition), kMaxYearlyPeriods, calendar);
}

// Finds the first hourly grid point after now, then lets the skip policy move it on if a window is
// active. With a window from minute 1320 to 480, that is 22:00 to 08:00, hourly steps from 21:00
// and now at 21:30, the first point 22:00 is skipped and 08:00 is returned.
int64_t Manager::nextHourlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    auto step = scaled(intervalOf(condition), kSecondsPerHour);
    if (!step) return 0;
    int64_t first = fixedStepOccurrence(now, base, *step);
    // 0 stands for no occurrence and must not reach the policy, which would take it for a moment
    // in 1970.
    if (first == 0) return 0;
    if (!ZVHourlyRepeatSkipPolicy::isWindowActive(condition.skipTimeRangeEnabled, condition.skipStartMinuteOfDay,
                                                  condition.skipEndMinuteOfDay)) {
        return first;
    }
    // The step goes along so that the result stays on the grid of base. Steps of 24 hours from
    // 23:00 meet that window every day and end in no occurrence.
    return ZVHourlyRepeatSkipPolicy::firstAllowedOccurrence(first, *step, condition.skipStartMinuteOfDay,
                                                            condition.skipEndMinuteOfDay,
                                                            RepeatOccurrenceSupport::currentCalendar());
}

std::optional<int64_t> Manager::lastDayOccurrence(int64_t year, int64_t month, TimeOfDay time,
                                                  const Calendar& calendar) {
    // The year is checked here so that the shared rules are asked only about years of the common
    // era.
    if (year < 1) return std::nullopt;
    return MonthDayRules::lastDayOfMonth(year, month, components(time), calendar);
}

std::optional<int64_t> Manager::lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday, TimeOfDay time,
                                                      const Calendar& calendar) {
    if (year < 1) return std::nullopt;
    return MonthDayRules::lastWeekdayOfMonth(year, month, weekday, components(time), calendar);
}

std::optional<int64_t> Manager::nthWeekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                     TimeOfDay time, const Calendar& calendar) {
    if (year < 1) return std::nullopt;
    return MonthDayRules::nthWeekdayOfMonth(year, month, ordinal, weekday, components(time), calendar);
}

}  // namespace quillet
