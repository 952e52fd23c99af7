#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"

// Monthly and yearly repeat rules: the hand-off of "local:" rules to the local-calendar search, and the scan over
// months or years that lists the occurrences of one period at a time.
#include <algorithm>
#include <climits>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

namespace quillet {

using namespace RepeatOccurrenceSupport;
using Platform::Calendar;
using Platform::DateComponents;

namespace {

constexpr int kMaxMonthPeriods = 120;
constexpr int kMaxYearPeriods = 80;
constexpr int kMaxWorkdayShift = 7;

// Proleptic Gregorian year numbers (0 is 1 BC) to and from the calendar's era and year of era.
std::optional<int64_t> extendedYear(const DateComponents& c) {
    if (!c.year) return std::nullopt;
    return c.era == 0 ? 1 - int64_t(*c.year) : int64_t(*c.year);
}

std::optional<int> asField(int64_t value) {
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

struct AnchorFacts {
    DateComponents time;  // hour, minute and second (0 when the calendar gives none)
    DateComponents components;
    int64_t dayIndex = 1;  // repeatDayIndex, or the anchor's day when it is below 1
};

AnchorFacts anchorFacts(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, const Calendar& calendar) {
    AnchorFacts facts;
    facts.components = calendar.components(dateOf(anchor));
    const auto& c = facts.components;
    facts.time = {.hour = c.hour.value_or(0), .minute = c.minute.value_or(0), .second = c.second.value_or(0)};
    facts.dayIndex = task.repeatDayIndex >= 1 ? task.repeatDayIndex : c.day.value_or(1);
    return facts;
}

// The instant of a day of a month at a time of day; none when the calendar does not have that day (no clamping).
std::optional<int64_t> dateOn(int64_t year, int64_t month, int64_t day, const DateComponents& time,
                              const Calendar& calendar) {
    if (day < 1 || day > 31 || !asField(year)) return std::nullopt;
    auto yearOfEra = asField(year >= 1 ? year : 1 - year);
    auto monthField = asField(month);
    if (!yearOfEra || !monthField) return std::nullopt;
    DateComponents c = time;
    c.era = year >= 1 ? 1 : 0;
    c.year = yearOfEra;
    c.month = monthField;
    c.day = static_cast<int>(day);
    auto date = calendar.date(c);
    if (!date) return std::nullopt;
    auto back = calendar.components(*date);
    if (extendedYear(back) != year || back.month != month || back.day != day) return std::nullopt;
    return wholeSeconds(*date);
}

std::optional<int64_t> lastDayOf(int64_t year, int64_t month, const DateComponents& time, const Calendar& calendar) {
    auto first = dateOn(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    return dateOn(year, month, calendar.daysInMonth(dateOf(*first)), time, calendar);
}

// The ordinal and weekday of month types 3 and 4: the pair in repeatWeekInMonth, else the anchor's.
std::pair<int64_t, int64_t> ordinalAndWeekday(const ZVWidgetMonth33002TaskModel& task, const AnchorFacts& anchor) {
    if (auto pair = parseRepeatPair(task.repeatWeekInMonth)) return *pair;
    return {anchor.components.weekdayOrdinal.value_or(1), anchor.components.weekday.value_or(1)};
}

std::vector<int64_t> sortedDistinct(std::vector<std::optional<int64_t>> candidates) {
    std::vector<int64_t> result;
    for (auto c : candidates) {
        if (c) result.push_back(*c);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// A Saturday or Sunday occurrence moves to the following Monday at the same local time.
std::optional<int64_t> shiftedOffWeekend(int64_t instant, const Calendar& calendar) {
    auto date = dateOf(instant);
    for (int i = 0; i < kMaxWorkdayShift; ++i) {
        auto weekday = calendar.components(date).weekday;
        if (weekday != 1 && weekday != 7) break;
        auto next = calendar.dateByAdding(Platform::CalendarUnit::day, 1, date);
        if (!next) return std::nullopt;
        date = *next;
    }
    return wholeSeconds(date);
}

int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Raises `period` to the next point of the grid start + k * interval at or after it; false on overflow.
bool alignToGrid(int64_t start, int64_t interval, int64_t& period) {
    int64_t distance = 0;
    if (__builtin_sub_overflow(period, start, &distance)) return false;
    if (distance > 0 && distance % interval != 0) {
        return !__builtin_add_overflow(period, interval - distance % interval, &period);
    }
    return true;
}

}  // namespace

namespace RepeatOccurrenceSupport {

int64_t nextMonthlyOrYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    if (!hasLocalCalendarRulePrefix(task.repeatWeekInMonth)) {
        return task.repeatType == 3 ? WidgetManager::nextMonthlyOccurrence(task, anchor, after)
                                    : WidgetManager::nextYearlyOccurrence(task, anchor, after);
    }
    // An unreadable local rule ends the repeat; it never falls back to the ordinary rule.
    auto rule = WidgetManager::localCalendarRepeatRule(task);
    if (!rule) return 0;
    int64_t threshold = std::max(anchor, after);
    bool skipWeekends = rule->second == ZVLocalCalendarRepeatMode::monthly && task.repeatOnlyWorkDay;
    auto next = nextLocalCalendarOccurrence(rule->first, rule->second, effectiveInterval(task), dateOf(threshold),
                                            dateOf(anchor), skipWeekends, Platform::Environment::current().timeZone);
    auto seconds = next ? wholeSeconds(*next) : std::nullopt;
    return seconds && *seconds > threshold ? *seconds : 0;
}

}  // namespace RepeatOccurrenceSupport

std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> WidgetManager::localCalendarRepeatRule(
    const ZVWidgetMonth33002TaskModel& task) {
    if (task.repeatType != 3 && task.repeatType != 4) return std::nullopt;
    auto rule = ZVLocalCalendarRepeatRule::parse(task.repeatWeekInMonth.value_or(""));
    if (!rule) return std::nullopt;
    return std::pair(*rule,
                     task.repeatType == 3 ? ZVLocalCalendarRepeatMode::monthly : ZVLocalCalendarRepeatMode::yearly);
}

int64_t WidgetManager::nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    const auto& calendar = currentCalendar();
    int64_t latest = std::max(anchor, after);
    auto a = calendar.components(dateOf(anchor));
    auto r = calendar.components(dateOf(latest));
    auto anchorYear = extendedYear(a);
    auto latestYear = extendedYear(r);
    if (!anchorYear || !latestYear || !a.month || !r.month) return 0;
    // Consecutive months have consecutive indexes.
    int64_t first = *anchorYear * 12 + (*a.month - 1);
    int64_t period = std::max(first, *latestYear * 12 + (*r.month - 1));
    int64_t interval = effectiveInterval(task);
    if (!alignToGrid(first, interval, period)) return 0;
    // An occurrence of the period before that the workday shift moved into a later month must not be missed.
    if (task.repeatOnlyWorkDay && first < period) period -= interval;
    for (int i = 0; i < kMaxMonthPeriods; ++i) {
        int64_t year = floorDiv(period, 12);
        auto occurrences = monthlyRepeatOccurrences(task, anchor, year, period - year * 12 + 1, calendar);
        auto later = std::upper_bound(occurrences.begin(), occurrences.end(), latest);
        if (later != occurrences.end()) return *later;
        if (__builtin_add_overflow(period, interval, &period)) return 0;
    }
    return 0;
}

int64_t WidgetManager::nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    const auto& calendar = currentCalendar();
    int64_t latest = std::max(anchor, after);
    auto firstYear = extendedYear(calendar.components(dateOf(anchor)));
    auto latestYear = extendedYear(calendar.components(dateOf(latest)));
    if (!firstYear || !latestYear) return 0;
    int64_t year = std::max(*firstYear, *latestYear);
    int64_t interval = effectiveInterval(task);
    if (!alignToGrid(*firstYear, interval, year)) return 0;
    for (int i = 0; i < kMaxYearPeriods; ++i) {
        auto occurrences = yearlyRepeatOccurrences(task, anchor, year, calendar);
        auto later = std::upper_bound(occurrences.begin(), occurrences.end(), latest);
        if (later != occurrences.end()) return *later;
        if (__builtin_add_overflow(year, interval, &year)) return 0;
    }
    return 0;
}

std::vector<int64_t> WidgetManager::monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                             int64_t year, int64_t month, const Calendar& calendar) {
    auto facts = anchorFacts(task, anchor, calendar);
    const auto& time = facts.time;
    std::vector<std::optional<int64_t>> candidates;
    switch (task.repeatMonthType) {
        case 1:
            candidates.push_back(lastDayOf(year, month, time, calendar));
            break;
        case 2:
            if (auto list = parseMonthDays(task.repeatWeekInMonth, facts.dayIndex)) {
                for (auto day : list->days) candidates.push_back(dateOn(year, month, day, time, calendar));
                if (list->includesLastDay) candidates.push_back(lastDayOf(year, month, time, calendar));
            } else {
                candidates.push_back(dateOn(year, month, facts.dayIndex, time, calendar));
            }
            break;
        case 3: {
            auto [ordinal, weekday] = ordinalAndWeekday(task, facts);
            candidates.push_back(weekdayOccurrence(year, month, ordinal, weekday, time, calendar));
            break;
        }
        case 4:
            candidates.push_back(
                lastWeekdayOccurrence(year, month, ordinalAndWeekday(task, facts).second, time, calendar));
            break;
        default:
            candidates.push_back(dateOn(year, month, facts.dayIndex, time, calendar));
            break;
    }
    if (task.repeatOnlyWorkDay) {
        for (auto& candidate : candidates) {
            if (candidate) candidate = shiftedOffWeekend(*candidate, calendar);
        }
    }
    return sortedDistinct(std::move(candidates));
}

std::vector<int64_t> WidgetManager::yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                            int64_t year, const Calendar& calendar) {
    auto facts = anchorFacts(task, anchor, calendar);
    if (!facts.components.month) return {};
    int64_t month = *facts.components.month;
    const auto& time = facts.time;
    std::vector<std::optional<int64_t>> candidates;
    switch (task.repeatMonthType) {
        case 1:
            candidates.push_back(lastDayOf(year, month, time, calendar));
            break;
        case 2:
            if (auto dates = parseYearDates(task.repeatWeekInMonth, month, facts.dayIndex)) {
                for (const auto& entry : *dates) {
                    candidates.push_back(entry.isLastDay
                                             ? lastDayOf(year, entry.month, time, calendar)
                                             : dateOn(year, entry.month, entry.day.value_or(0), time, calendar));
                }
            } else {
                candidates.push_back(dateOn(year, month, facts.dayIndex, time, calendar));
            }
            break;
        case 3: {
            auto [ordinal, weekday] = ordinalAndWeekday(task, facts);
            candidates.push_back(weekdayOccurrence(year, month, ordinal, weekday, time, calendar));
            break;
        }
        case 4:
            candidates.push_back(
                lastWeekdayOccurrence(year, month, ordinalAndWeekday(task, facts).second, time, calendar));
            break;
        default:
            candidates.push_back(dateOn(year, month, facts.dayIndex, time, calendar));
            break;
    }
    return sortedDistinct(std::move(candidates));
}

std::optional<int64_t> WidgetManager::weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                        const DateComponents& time, const Calendar& calendar) {
    if (ordinal < 1) return lastWeekdayOccurrence(year, month, weekday, time, calendar);
    auto first = dateOn(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    int days = calendar.daysInMonth(dateOf(*first));
    int64_t count = 0;
    for (int day = 1; day <= days; ++day) {
        auto date = dateOn(year, month, day, time, calendar);
        if (date && weekdayOf(*date, calendar) == weekday && ++count == ordinal) return date;
    }
    return std::nullopt;
}

std::optional<int64_t> WidgetManager::lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                                            const DateComponents& time, const Calendar& calendar) {
    auto first = dateOn(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    for (int day = calendar.daysInMonth(dateOf(*first)); day >= 1; --day) {
        auto date = dateOn(year, month, day, time, calendar);
        if (date && weekdayOf(*date, calendar) == weekday) return date;
    }
    return std::nullopt;
}

}  // namespace quillet
