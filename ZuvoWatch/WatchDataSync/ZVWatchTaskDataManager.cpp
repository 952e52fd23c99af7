#include "ZuvoWatch/WatchDataSync/ZVWatchTaskDataManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Text.h"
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
constexpr int64_t kMaxMonthlyPeriods = 2400;
constexpr int64_t kMaxYearlyPeriods = 400;
// Weekly searches look at 7N + 15 days; intervals beyond a century of weeks search a century.
constexpr int64_t kMaxWeeklyInterval = 5218;
constexpr int64_t kLargestYear = 1000000;

int64_t intervalOf(const ZVWRepeatConditionValues& c) {
    return c.intervalCount < 2 ? 1 : c.intervalCount;
}

// base, N and a unit in seconds: N * unit, or none when it does not fit.
std::optional<int64_t> scaled(int64_t interval, int64_t unit) {
    int64_t step = 0;
    if (__builtin_mul_overflow(interval, unit, &step)) return std::nullopt;
    return step;
}

struct Parts {
    std::optional<int> year, month, day, weekday;
    Manager::TimeOfDay time;
};

Parts partsOf(int64_t seconds, const Calendar& calendar) {
    auto c = calendar.components(dateOf(seconds));
    Parts p;
    // Years before the common era have no place in a repeat; they read as missing.
    if (c.era.value_or(1) == 1) p.year = c.year;
    p.month = c.month;
    p.day = c.day;
    p.weekday = c.weekday;
    p.time = {c.hour.value_or(0), c.minute.value_or(0), c.second.value_or(0)};
    return p;
}

// The date of day d in month m of year y at the time of day; none when that day does not exist.
std::optional<int64_t> dateOfDay(int64_t year, int64_t month, int64_t day, Manager::TimeOfDay time,
                                 const Calendar& calendar) {
    if (year < 1 || year > kLargestYear || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    auto date = calendar.date({.era = 1,
                               .year = int(year),
                               .month = int(month),
                               .day = int(day),
                               .hour = time.hour,
                               .minute = time.minute,
                               .second = time.second});
    if (!date) return std::nullopt;
    auto back = calendar.components(*date);
    if (back.year != int(year) || back.month != int(month) || back.day != int(day)) return std::nullopt;
    return wholeSeconds(*date);
}

std::optional<int64_t> addingDays(int64_t seconds, int64_t days, const Calendar& calendar) {
    auto date = calendar.dateByAdding(CalendarUnit::day, days, dateOf(seconds));
    return date ? wholeSeconds(*date) : std::nullopt;
}

std::optional<int64_t> weekdayOf(int64_t seconds, const Calendar& calendar) {
    auto weekday = calendar.components(dateOf(seconds)).weekday;
    return weekday ? std::optional<int64_t>(*weekday) : std::nullopt;
}

bool isWeekend(std::optional<int64_t> weekday) {
    return weekday == 1 || weekday == 7;
}

std::vector<int64_t> sortedUnique(std::vector<int64_t> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The weekday ordinal of a day of the month: 1 for days 1 to 7, 2 for 8 to 14 ...
int64_t ordinalOf(int64_t day) {
    return (day - 1) / 7 + 1;
}

std::vector<std::string_view> trimmedNonEmptyPieces(const std::optional<std::string>& text) {
    std::vector<std::string_view> pieces;
    if (!text) return pieces;
    std::string_view rest = *text;
    while (true) {
        size_t comma = rest.find(',');
        auto piece = Platform::Text::trimmingWhitespaceAndNewlines(rest.substr(0, comma));
        if (!piece.empty()) pieces.push_back(piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return pieces;
}

}  // namespace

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
    int64_t back = (*weekday - calendar.firstWeekday() + 7) % 7;
    auto start = calendar.dateByAdding(CalendarUnit::day, -back, dayStart);
    return wholeSeconds(start.value_or(dayStart));
}

int64_t Manager::fixedStepOccurrence(int64_t now, int64_t base, int64_t step) {
    if (step <= 0) return base;
    return RepeatOccurrenceSupport::nextGridPoint(base, now, step);
}

std::optional<int64_t> Manager::nextTriggerTime(const ZVWTaskModel& task, int64_t now) {
    auto condition = task.repeatCondition();
    if (!condition) return std::nullopt;
    int64_t base = task.values().triggerTime;
    int64_t next = nextOccurrence(condition->values(), base, now);
    return next > base ? std::optional<int64_t>(next) : std::nullopt;
}

int64_t Manager::nextOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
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
    if (condition.repeatType != 3 && condition.repeatType != 4) return std::nullopt;
    if (!hasLocalCalendarRulePrefix(condition.weekInMonth)) return std::nullopt;
    auto rule = ZVLocalCalendarRepeatRule::parse(*condition.weekInMonth);
    if (!rule) return 0;
    bool yearly = condition.repeatType == 4;
    int64_t ref = std::max(now, base);
    auto next = quillet::nextLocalCalendarOccurrence(
        *rule, yearly ? ZVLocalCalendarRepeatMode::yearly : ZVLocalCalendarRepeatMode::monthly, intervalOf(condition),
        dateOf(ref), dateOf(base), !yearly && condition.onlyWorkDay, Platform::Environment::current().timeZone);
    auto seconds = next ? wholeSeconds(*next) : std::nullopt;
    return seconds && *seconds > ref ? *seconds : 0;
}

int64_t Manager::nextDailyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    int64_t interval = intervalOf(condition);
    if (!condition.onlyWorkDay) {
        auto step = scaled(interval, kSecondsPerDay);
        return step ? fixedStepOccurrence(now, base, *step) : 0;
    }
    int64_t ref = std::max(now, base);
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t value = base;
    for (int pass = 0; pass < kMaxWorkdayPasses; ++pass) {
        auto next = RepeatOccurrenceSupport::addWorkdays(interval, value, calendar);
        if (!next) return 0;
        value = *next;
        if (value > ref) break;
    }
    return value;
}

int64_t Manager::nextWeeklyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    int64_t interval = intervalOf(condition);
    auto days = parseWeekdays(condition.repeatWeeklyString);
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
    int64_t span = 7 * std::min(interval, kMaxWeeklyInterval) + 15;
    for (int64_t i = 0; i < span; ++i) {
        auto day = addingDays(*day0, i, calendar);
        if (!day) return 0;
        auto weekday = weekdayOf(*day, calendar);
        if (!weekday || !std::binary_search(days.begin(), days.end(), *weekday)) continue;
        auto parts = partsOf(*day, calendar);
        if (!parts.year || !parts.month || !parts.day) continue;
        auto candidate = dateOfDay(*parts.year, *parts.month, *parts.day, time, calendar);
        if (!candidate || *candidate <= ref) continue;
        auto weekStart = startOfWeek(*day, calendar);
        // Week starts are whole days apart, so rounding the distance absorbs a daylight-saving hour.
        int64_t weeks = weekStart ? std::llround(double(*weekStart - *week0) / kSecondsPerDay) / 7 : 0;
        if (weeks < 0 || weeks % interval != 0) continue;
        return *candidate;
    }
    return 0;
}

std::vector<int64_t> Manager::monthlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base, int64_t year,
                                                 int64_t month, const Calendar& calendar) {
    auto parts = partsOf(base, calendar);
    int64_t baseDay = parts.day.value_or(1);
    int64_t baseWeekday = parts.weekday.value_or(1);
    std::vector<int64_t> found;
    auto add = [&](std::optional<int64_t> date) {
        if (date) found.push_back(*date);
    };
    switch (condition.repeatMonthType) {
        case 1:
            add(lastDayOccurrence(year, month, parts.time, calendar));
            break;
        case 2:
            if (auto rule = parseDaysRule(condition.weekInMonth, baseDay)) {
                for (int64_t day : rule->days) add(dateOfDay(year, month, day, parts.time, calendar));
                if (rule->includesLastDay) add(lastDayOccurrence(year, month, parts.time, calendar));
            } else {
                add(dateOfDay(year, month, condition.dayIndex >= 1 ? condition.dayIndex : baseDay, parts.time,
                              calendar));
            }
            break;
        case 3: {
            auto pair = parseOrdinalWeekday(condition.weekInMonth).value_or(std::pair(ordinalOf(baseDay), baseWeekday));
            add(nthWeekdayOccurrence(year, month, pair.first, pair.second, parts.time, calendar));
            break;
        }
        case 4: {
            auto pair = parseOrdinalWeekday(condition.weekInMonth);
            add(lastWeekdayOccurrence(year, month, pair ? pair->second : baseWeekday, parts.time, calendar));
            break;
        }
        default:
            add(dateOfDay(year, month, baseDay, parts.time, calendar));
            break;
    }
    if (condition.onlyWorkDay) {
        for (auto& date : found) {
            for (int move = 0; move < 7 && isWeekend(weekdayOf(date, calendar)); ++move) {
                auto next = addingDays(date, 1, calendar);
                if (!next) break;
                date = *next;
            }
        }
    }
    return sortedUnique(std::move(found));
}

int64_t Manager::nextMonthlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t interval = intervalOf(condition);
    int64_t ref = std::max(now, base);
    auto b = partsOf(base, calendar);
    auto r = partsOf(ref, calendar);
    if (!b.year || !b.month || !r.year || !r.month) return 0;
    int64_t a = int64_t(*b.year) * 12 + *b.month - 1;
    int64_t f = int64_t(*r.year) * 12 + *r.month - 1;
    int64_t start = a;
    if (f >= a) {
        int64_t offset = (f - a) % interval;
        if (offset != 0 && __builtin_add_overflow(f, interval - offset, &f)) return 0;
        start = condition.onlyWorkDay && a < f ? f - interval : f;
    }
    for (int64_t k = 0; k < kMaxMonthlyPeriods; ++k) {
        int64_t p = 0;
        int64_t step = 0;
        if (__builtin_mul_overflow(k, interval, &step) || __builtin_add_overflow(start, step, &p)) return 0;
        if (p / 12 > kLargestYear) return 0;
        for (int64_t occurrence : monthlyOccurrences(condition, base, p / 12, p % 12 + 1, calendar)) {
            if (occurrence > ref) return occurrence;
        }
    }
    return 0;
}

std::vector<int64_t> Manager::yearlyOccurrences(const ZVWRepeatConditionValues& condition, int64_t base, int64_t year,
                                                const Calendar& calendar) {
    auto parts = partsOf(base, calendar);
    if (!parts.month) return {};
    int64_t baseMonth = *parts.month;
    int64_t baseDay = parts.day.value_or(1);
    int64_t baseWeekday = parts.weekday.value_or(1);
    std::vector<int64_t> found;
    auto add = [&](std::optional<int64_t> date) {
        if (date) found.push_back(*date);
    };
    switch (condition.repeatMonthType) {
        case 1:
            add(lastDayOccurrence(year, baseMonth, parts.time, calendar));
            break;
        case 2:
            if (auto rule = parseYearDates(condition.weekInMonth, baseMonth, baseDay)) {
                for (const auto& token : *rule) {
                    add(token.isLastDay ? lastDayOccurrence(year, token.month, parts.time, calendar)
                                        : dateOfDay(year, token.month, token.day.value_or(1), parts.time, calendar));
                }
            } else {
                add(dateOfDay(year, baseMonth, condition.dayIndex >= 1 ? condition.dayIndex : baseDay, parts.time,
                              calendar));
            }
            break;
        case 3: {
            auto pair = parseOrdinalWeekday(condition.weekInMonth).value_or(std::pair(ordinalOf(baseDay), baseWeekday));
            add(nthWeekdayOccurrence(year, baseMonth, pair.first, pair.second, parts.time, calendar));
            break;
        }
        case 4: {
            auto pair = parseOrdinalWeekday(condition.weekInMonth);
            add(lastWeekdayOccurrence(year, baseMonth, pair ? pair->second : baseWeekday, parts.time, calendar));
            break;
        }
        default:
            add(dateOfDay(year, baseMonth, baseDay, parts.time, calendar));
            break;
    }
    return sortedUnique(std::move(found));
}

int64_t Manager::nextYearlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t interval = intervalOf(condition);
    int64_t ref = std::max(now, base);
    auto b = partsOf(base, calendar);
    if (!b.year) return 0;
    int64_t baseYear = *b.year;
    int64_t y = std::max<int64_t>(partsOf(ref, calendar).year.value_or(baseYear), baseYear);
    int64_t distance = y - baseYear;
    int64_t start = baseYear;
    if (distance > 0) {
        int64_t offset = distance % interval;
        start = y;
        if (offset != 0 && __builtin_add_overflow(y, interval - offset, &start)) return 0;
    }
    for (int64_t t = 0; t < kMaxYearlyPeriods; ++t) {
        int64_t year = 0;
        int64_t step = 0;
        if (__builtin_mul_overflow(t, interval, &step) || __builtin_add_overflow(start, step, &year)) return 0;
        if (year > kLargestYear) return 0;
        for (int64_t occurrence : yearlyOccurrences(condition, base, year, calendar)) {
            if (occurrence > ref) return occurrence;
        }
    }
    return 0;
}

int64_t Manager::nextHourlyOccurrence(const ZVWRepeatConditionValues& condition, int64_t base, int64_t now) {
    auto step = scaled(intervalOf(condition), kSecondsPerHour);
    if (!step) return 0;
    int64_t first = fixedStepOccurrence(now, base, *step);
    if (first == 0) return 0;
    if (!ZVHourlyRepeatSkipPolicy::isWindowActive(condition.skipTimeRangeEnabled, condition.skipStartMinuteOfDay,
                                                  condition.skipEndMinuteOfDay)) {
        return first;
    }
    return ZVHourlyRepeatSkipPolicy::firstAllowedOccurrence(first, *step, condition.skipStartMinuteOfDay,
                                                            condition.skipEndMinuteOfDay,
                                                            RepeatOccurrenceSupport::currentCalendar());
}

std::optional<int64_t> Manager::lastDayOccurrence(int64_t year, int64_t month, TimeOfDay time,
                                                  const Calendar& calendar) {
    auto first = dateOfDay(year, month, 1, time, calendar);
    if (!first) return std::nullopt;
    return dateOfDay(year, month, calendar.daysInMonth(dateOf(*first)), time, calendar);
}

std::optional<int64_t> Manager::lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday, TimeOfDay time,
                                                      const Calendar& calendar) {
    for (int64_t day = 31; day >= 1; --day) {
        auto date = dateOfDay(year, month, day, time, calendar);
        if (date && weekdayOf(*date, calendar) == weekday) return date;
    }
    return std::nullopt;
}

std::optional<int64_t> Manager::nthWeekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                     TimeOfDay time, const Calendar& calendar) {
    if (ordinal < 1) return lastWeekdayOccurrence(year, month, weekday, time, calendar);
    int64_t seen = 0;
    for (int64_t day = 1; day <= 31; ++day) {
        auto date = dateOfDay(year, month, day, time, calendar);
        if (!date || weekdayOf(*date, calendar) != weekday) continue;
        if (++seen == ordinal) return date;
    }
    return std::nullopt;
}

}  // namespace quillet
