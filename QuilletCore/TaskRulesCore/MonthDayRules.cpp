/*
 * Turns a monthly or yearly rule into the instants on which it falls. The anchor's fields and
 * default days are read first, candidates() chooses a builder by month type, and the builders all
 * end in dayOfMonth, which refuses days that do not exist. Only monthOccurrences applies the
 * weekend shift; empty candidates and duplicates are dropped last. The two scans place their start
 * on the anchor's grid and step along it until a period holds an occurrence after the reference.
 * Nothing is kept between calls.
 */
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"

#include <algorithm>
#include <climits>

#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

namespace quillet::MonthDayRules {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;
using Platform::DateComponents;
using RepeatOccurrenceSupport::dateOf;
using RepeatOccurrenceSupport::weekdayOf;
using RepeatOccurrenceSupport::wholeSeconds;

// The calendar builds no date with a year beyond a million, so a scan that passes it is over.
constexpr int64_t kLargestYear = 1000000;

// Proleptic Gregorian year numbers (0 is 1 BC) from the calendar's era and year of era.
std::optional<int64_t> extendedYear(const DateComponents& c) {
    // Era 0 counts backwards, so year 1 of it becomes 0 and year 2 becomes -1; this makes years
    // consecutive for the period arithmetic.
    if (!c.year) return std::nullopt;
    return c.era == 0 ? 1 - int64_t(*c.year) : int64_t(*c.year);
}

// Narrows to the int that DateComponents holds; a value that does not fit gives none instead of
// wrapping to another year or month.
std::optional<int> asField(int64_t value) {
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

struct AnchorFacts {
    DateComponents components;
    DateComponents time;         // hour, minute and second (0 when the calendar gives none)
    int64_t singleDay = 1;       // the day of a single-day rule and the default day of a list
    int64_t dayWithoutList = 1;  // month type 2 when its text holds no list
};

// Works out both default days. With day index 15 and an anchor on the 20th, singleDayAndLists
// gives 15 for both, while typeTwoWithoutList gives singleDay 20 and dayWithoutList 15. An index
// below 1 leaves the anchor's day in both.
AnchorFacts anchorFacts(const Rule& rule, int64_t anchor, const Calendar& calendar) {
    AnchorFacts facts;
    facts.components = calendar.components(dateOf(anchor));
    const auto& c = facts.components;
    facts.time = {.hour = c.hour.value_or(0), .minute = c.minute.value_or(0), .second = c.second.value_or(0)};
    int64_t anchorDay = c.day.value_or(1);
    facts.dayWithoutList = rule.dayIndex >= 1 ? rule.dayIndex : anchorDay;
    facts.singleDay = rule.dayIndexUse == DayIndexUse::singleDayAndLists ? facts.dayWithoutList : anchorDay;
    return facts;
}

// The rule's pair is taken whole or not at all; without it, an anchor on 17 January 2024 gives the
// third Wednesday.
std::pair<int64_t, int64_t> ordinalAndWeekday(const Rule& rule, const AnchorFacts& anchor) {
    if (rule.ordinalAndWeekday) return *rule.ordinalAndWeekday;
    return {anchor.components.weekdayOrdinal.value_or(1), anchor.components.weekday.value_or(1)};
}

// The days that a list of month type 2 names: a "days:" list in the month, or with wholeYear a "yearDates:" list
// over the year. False when the text holds no such list.
bool addListed(const Rule& rule, const AnchorFacts& facts, int64_t year, int64_t month, bool wholeYear,
               const Calendar& calendar, std::vector<std::optional<int64_t>>& found) {
    const auto& time = facts.time;
    if (wholeYear) {
        auto dates = parseYearDates(rule.text, month, facts.singleDay);
        if (!dates) return false;
        for (const auto& entry : *dates) {
            // An entry without a day is passed on as day 0, which dayOfMonth refuses, so it adds
            // no occurrence.
            found.push_back(entry.isLastDay ? lastDayOfMonth(year, entry.month, time, calendar)
                                            : dayOfMonth(year, entry.month, entry.day.value_or(0), time, calendar));
        }
        return true;
    }
    auto list = parseMonthDays(rule.text, facts.singleDay);
    if (!list) return false;
    for (auto day : list->days) found.push_back(dayOfMonth(year, month, day, time, calendar));
    if (list->includesLastDay) found.push_back(lastDayOfMonth(year, month, time, calendar));
    return true;
}

// The candidates of a rule in month `month` of `year` (with wholeYear, over the year for month type 2).
std::vector<std::optional<int64_t>> candidates(const Rule& rule, const AnchorFacts& facts, int64_t year, int64_t month,
                                               bool wholeYear, const Calendar& calendar) {
    const auto& time = facts.time;
    std::vector<std::optional<int64_t>> found;
    switch (rule.monthType) {
        case 1:
            found.push_back(lastDayOfMonth(year, month, time, calendar));
            break;
        case 2:
            // The return value tells a missing list from one that matches nothing: "days:31" in
            // April counts as a list and yields no day, so the fallback day is not added.
            if (!addListed(rule, facts, year, month, wholeYear, calendar, found)) {
                found.push_back(dayOfMonth(year, month, facts.dayWithoutList, time, calendar));
            }
            break;
        case 3: {
            auto [ordinal, weekday] = ordinalAndWeekday(rule, facts);
            found.push_back(nthWeekdayOfMonth(year, month, ordinal, weekday, time, calendar));
            break;
        }
        case 4:
            found.push_back(lastWeekdayOfMonth(year, month, ordinalAndWeekday(rule, facts).second, time, calendar));
            break;
        default:
            found.push_back(dayOfMonth(year, month, facts.singleDay, time, calendar));
            break;
    }
    return found;
}

// Sorting has to come first, because std::unique removes only neighbouring duplicates and the
// scans run a binary search on the result.
std::vector<int64_t> sortedDistinct(const std::vector<std::optional<int64_t>>& candidates) {
    std::vector<int64_t> result;
    for (auto c : candidates) {
        if (c) result.push_back(*c);
    }
    std::sort(result.begin(), result.end());
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// Rounds down where plain division rounds towards zero. Month index -1 must belong to year -1, not
// year 0; the month is then -1 + 12 + 1 = 12, December.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Raises `period` to the next point of the grid start + k * interval at or after it; false on overflow.
bool alignToGrid(int64_t start, int64_t interval, int64_t& period) {
    int64_t distance = 0;
    // The interval must be at least 1, as the remainder is taken by it. With start 24288 (January
    // 2024), period 24292 (May) and interval 3, the distance 4 leaves 1, so 2 is added and the
    // period becomes 24294, July.
    if (__builtin_sub_overflow(period, start, &distance)) return false;
    if (distance > 0 && distance % interval != 0) {
        return !__builtin_add_overflow(period, interval - distance % interval, &period);
    }
    return true;
}

}  // namespace

std::vector<int64_t> monthOccurrences(const Rule& rule, int64_t anchor, int64_t year, int64_t month,
                                      const Calendar& calendar) {
    auto found = candidates(rule, anchorFacts(rule, anchor, calendar), year, month, false, calendar);
    // The shift runs before duplicates are removed, since it can create them: Saturday 5 and
    // Sunday 6 October 2024 both become Monday the 7th. A day that cannot be moved is dropped.
    if (rule.onlyWorkDay) {
        for (auto& candidate : found) {
            auto moved = candidate ? offWeekend(dateOf(*candidate), calendar) : std::nullopt;
            candidate = moved ? wholeSeconds(*moved) : std::nullopt;
        }
    }
    return sortedDistinct(found);
}

std::vector<int64_t> yearOccurrences(const Rule& rule, int64_t anchor, int64_t year, const Calendar& calendar) {
    auto facts = anchorFacts(rule, anchor, calendar);
    // The month types without a year list work in the anchor's month, so an anchor without one has
    // no occurrences. The rule's onlyWorkDay is not read here.
    if (!facts.components.month) return {};
    return sortedDistinct(candidates(rule, facts, year, *facts.components.month, true, calendar));
}

// Scans month indexes, year * 12 + month - 1. With the weekend shift it starts one interval early:
// for an anchor of 31 July 2024 and a reference of 1 September, the scan begins in August, whose
// Saturday the 31st has moved to 2 September. It does not step back from the anchor's own period.
// That extra period counts towards maxPeriods.
int64_t nextInMonths(const Rule& rule, int64_t anchor, int64_t after, int64_t interval, int maxPeriods,
                     const Calendar& calendar) {
    int64_t latest = std::max(anchor, after);
    auto a = calendar.components(dateOf(anchor));
    auto r = calendar.components(dateOf(latest));
    auto anchorYear = extendedYear(a);
    auto latestYear = extendedYear(r);
    if (!anchorYear || !latestYear || !a.month || !r.month) return 0;
    // Consecutive months have consecutive indexes.
    int64_t first = *anchorYear * 12 + (*a.month - 1);
    int64_t period = std::max(first, *latestYear * 12 + (*r.month - 1));
    if (!alignToGrid(first, interval, period)) return 0;
    // An occurrence of the period before that the weekend shift moved into a later month must not be missed.
    if (rule.onlyWorkDay && first < period) period -= interval;
    for (int i = 0; i < maxPeriods; ++i) {
        // Splits the index again: 24294 gives year 2024 and month 24294 - 24288 + 1 = 7.
        int64_t year = floorDiv(period, 12);
        if (year > kLargestYear) return 0;
        auto occurrences = monthOccurrences(rule, anchor, year, period - year * 12 + 1, calendar);
        // upper_bound skips an occurrence equal to the reference, so passing the last result as
        // `after` moves the scan on.
        auto later = std::upper_bound(occurrences.begin(), occurrences.end(), latest);
        if (later != occurrences.end()) return *later;
        if (__builtin_add_overflow(period, interval, &period)) return 0;
    }
    return 0;
}

// The same scan with the year itself as the period. No earlier period is needed, because
// yearOccurrences never carries a date into another year.
int64_t nextInYears(const Rule& rule, int64_t anchor, int64_t after, int64_t interval, int maxPeriods,
                    const Calendar& calendar) {
    int64_t latest = std::max(anchor, after);
    auto firstYear = extendedYear(calendar.components(dateOf(anchor)));
    auto latestYear = extendedYear(calendar.components(dateOf(latest)));
    if (!firstYear || !latestYear) return 0;
    int64_t year = std::max(*firstYear, *latestYear);
    if (!alignToGrid(*firstYear, interval, year)) return 0;
    for (int i = 0; i < maxPeriods; ++i) {
        if (year > kLargestYear) return 0;
        auto occurrences = yearOccurrences(rule, anchor, year, calendar);
        auto later = std::upper_bound(occurrences.begin(), occurrences.end(), latest);
        if (later != occurrences.end()) return *later;
        if (__builtin_add_overflow(year, interval, &year)) return 0;
    }
    return 0;
}

std::optional<int64_t> dayOfMonth(int64_t year, int64_t month, int64_t day, const DateComponents& time,
                                  const Calendar& calendar) {
    // Testing that the year fits an int first also keeps 1 - year below from overflowing on
    // extreme 64-bit values.
    if (day < 1 || day > 31 || !asField(year)) return std::nullopt;
    auto yearOfEra = asField(year >= 1 ? year : 1 - year);
    auto monthField = asField(month);
    if (!yearOfEra || !monthField) return std::nullopt;
    DateComponents c = time;
    // The inverse of extendedYear: year 0 is written as year 1 of era 0.
    c.era = year >= 1 ? 1 : 0;
    c.year = yearOfEra;
    c.month = monthField;
    c.day = static_cast<int>(day);
    auto date = calendar.date(c);
    if (!date) return std::nullopt;
    // The calendar moves a day the month does not have into the next month; such a day is none.
    auto back = calendar.components(*date);
    // For example, 31 April comes back as 1 May and is refused. Comparing year and month as well
    // as day also catches a date that rolled over but kept its day number.
    if (extendedYear(back) != year || back.month != month || back.day != day) return std::nullopt;
    return wholeSeconds(*date);
}

std::optional<int64_t> lastDayOfMonth(int64_t year, int64_t month, const DateComponents& time,
                                      const Calendar& calendar) {
    auto first = dayOfMonth(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    // The calendar needs a date inside the month to tell its length, hence the first day built
    // above.
    return dayOfMonth(year, month, calendar.daysInMonth(dateOf(*first)), time, calendar);
}

std::optional<int64_t> nthWeekdayOfMonth(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                         const DateComponents& time, const Calendar& calendar) {
    if (ordinal < 1) return lastWeekdayOfMonth(year, month, weekday, time, calendar);
    auto first = dayOfMonth(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    int days = calendar.daysInMonth(dateOf(*first));
    int64_t count = 0;
    for (int day = 1; day <= days; ++day) {
        auto date = dayOfMonth(year, month, day, time, calendar);
        // The order of the conditions matters: the count goes up only on a matching weekday. A
        // fifth Monday in March 2024 is none, since the count stops at 4 on the 25th.
        if (date && weekdayOf(*date, calendar) == weekday && ++count == ordinal) return date;
    }
    return std::nullopt;
}

std::optional<int64_t> lastWeekdayOfMonth(int64_t year, int64_t month, int64_t weekday, const DateComponents& time,
                                          const Calendar& calendar) {
    auto first = dayOfMonth(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    // Walks back from the end, so the first match is the last such weekday. A weekday outside 1 to
    // 7 matches no day and gives none.
    for (int day = calendar.daysInMonth(dateOf(*first)); day >= 1; --day) {
        auto date = dayOfMonth(year, month, day, time, calendar);
        if (date && weekdayOf(*date, calendar) == weekday) return date;
    }
    return std::nullopt;
}

std::optional<Date> atTimeOfDay(Date day, Date time, const Calendar& calendar) {
    auto d = calendar.components(day);
    auto t = calendar.components(time);
    // The year and the hour stand in for the whole of each set of components: a date the calendar
    // cannot break down gives none.
    if (!d.year || !t.hour) return std::nullopt;
    return calendar.date({.era = d.era,
                          .year = d.year,
                          .month = d.month,
                          .day = d.day,
                          .hour = t.hour,
                          .minute = t.minute,
                          .second = t.second,
                          .nanosecond = t.nanosecond});
}

std::optional<Date> offWeekend(Date date, const Calendar& calendar) {
    // At most a week, in practice one or two days.
    for (int i = 0; i < 7; ++i) {
        // A Saturday takes two steps and a Sunday one; a weekday leaves at once with the date
        // unchanged.
        auto weekday = calendar.components(date).weekday;
        if (weekday != 1 && weekday != 7) break;
        // Adds a calendar day rather than 86400 seconds, so the local time stays the same across a
        // daylight-saving change.
        auto next = calendar.dateByAdding(CalendarUnit::day, 1, date);
        if (!next) return std::nullopt;
        date = *next;
    }
    return date;
}

}  // namespace quillet::MonthDayRules
