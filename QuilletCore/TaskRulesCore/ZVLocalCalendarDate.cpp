/*
 * Converts instants to local calendar dates and back. Chinese and Hijri dates come from platform
 * calendars read at Gregorian noon, while Korean dates are computed from the Gregorian year, month
 * and day. The way back builds a candidate instant, converts it forward again and accepts it only
 * if the same date returns, so both directions must agree on year numbering and leap flags. The
 * calendars are shared through a cache held by each thread. A step that fails gives none, which
 * the callers pass on.
 */
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarDate.h"

#include <climits>
#include <cmath>
#include <map>
#include <utility>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/ZVKoreanLunisolarCalendar.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;
using Platform::DateComponents;

// Local years and month counts beyond these lie far outside the platform calendars' range; ICU's 32-bit day
// arithmetic is not asked about them.
constexpr int64_t kMaxLocalYear = ZVKoreanLunisolarCalendar::kMaxYear;
// This comes to 12,000,000 months, which keeps the later multiplication and the cast to a day
// count far inside 64 bits.
constexpr int64_t kMaxMonthOffset = 12 * kMaxLocalYear;

// ICU calendars are costly to make; each thread keeps one per identifier and zone (map nodes keep their address).
const Calendar& cachedCalendar(Calendar::Identifier identifier, const std::string& timeZone) {
    // Being thread-local, the map needs no lock. The returned reference lives as long as the
    // thread, so it must not be handed to another one. The zone is part of the key because the
    // same instant can fall on different days in different zones.
    thread_local std::map<std::pair<Calendar::Identifier, std::string>, Calendar> calendars;
    auto key = std::pair(identifier, timeZone);
    auto it = calendars.find(key);
    if (it == calendars.end()) it = calendars.emplace(key, Calendar(identifier, timeZone)).first;
    return it->second;
}

const Calendar& gregorian(const std::string& timeZone) {
    return cachedCalendar(Calendar::Identifier::gregorian, timeZone);
}

// Korean leaves the switch and gets the Gregorian calendar, since its lunar dates are derived from
// Gregorian fields.
const Calendar& calendarOf(ZVLocalCalendarKind kind, const std::string& timeZone) {
    switch (kind) {
        case ZVLocalCalendarKind::chinese:
            return cachedCalendar(Calendar::Identifier::chinese, timeZone);
        case ZVLocalCalendarKind::hijriSaudi:
            return cachedCalendar(Calendar::Identifier::islamicUmmAlQura, timeZone);
        case ZVLocalCalendarKind::hijriKuwaiti:
            return cachedCalendar(Calendar::Identifier::islamic, timeZone);
        case ZVLocalCalendarKind::hijriCivil:
            return cachedCalendar(Calendar::Identifier::islamicCivil, timeZone);
        case ZVLocalCalendarKind::korean:
            break;
    }
    return gregorian(timeZone);
}

// Calendar fields are int, and a plain cast would turn a huge value into a plausible small one:
// INT64_MAX would become -1.
std::optional<int> asField(int64_t value) {
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

// Systems before 17 are not asked for the Chinese leap-month flag; it is derived from the month before.
bool readsLeapMonthFlag() {
    // The version is read on each call and not cached, so a changed environment takes effect at
    // once.
    return Platform::Environment::current().systemVersion.isAtLeast(17);
}

// The month holding `date` (day `day` of month `month`) is a leap month when the month before it carries the same
// number and ended on its 29th or 30th.
bool derivedLeapFlag(Date date, int day, int month, const Calendar& chinese) {
    // From day 15 this goes back 14 days to the 1st, and the next step goes one day further, to
    // the last day of the month before.
    auto first = chinese.dateByAdding(CalendarUnit::day, 1 - int64_t(day), date);
    if (!first) return false;
    auto previous = chinese.dateByAdding(CalendarUnit::day, -1, *first);
    if (!previous) return false;
    auto c = chinese.components(*previous);
    // On 2025-07-25 the day before is 6/30 and the month is again 6, so it is a leap month. In the
    // regular 6th month the day before belongs to month 5, so the flag stays false.
    return c.month == month && (c.day == 29 || c.day == 30);
}

// Has to pass before chineseYearNumber, which reads era and year without checking them. The day is
// left to the callers because day 0 takes a path of its own.
bool isValidChineseYear(const DateComponents& c) {
    return c.era && *c.era >= 1 && c.year && *c.year >= 1 && *c.year <= 60 && c.month && *c.month >= 1 &&
           *c.month <= 12;
}

// Joins the 60-year cycles into one running count: era 78, year 60 gives 77 * 60 + 60 = 4680, and
// era 79, year 1 gives 4681.
int64_t chineseYearNumber(const DateComponents& c) {
    return (int64_t(*c.era) - 1) * 60 + *c.year;
}

std::optional<ZVLocalCalendarDate> chineseDate(Date noon, const Calendar& chinese) {
    auto c = chinese.components(noon);
    // Dropping the flag here makes the choice below fall to derivedLeapFlag on older systems.
    if (!readsLeapMonthFlag()) c.isLeapMonth.reset();
    if (!isValidChineseYear(c) || !c.day) return std::nullopt;
    // This must come before the range check, which would reject day 0.
    if (*c.day == 0) return chineseDayZeroFallback(noon, chinese);
    if (*c.day < 1 || *c.day > 30) return std::nullopt;
    bool leap = c.isLeapMonth ? *c.isLeapMonth : derivedLeapFlag(noon, *c.day, *c.month, chinese);
    return ZVLocalCalendarDate{.year = chineseYearNumber(c), .month = *c.month, .day = *c.day, .isLeapMonth = leap};
}

// Hijri calendars have no leap months, so the flag is always false, and years before 1 give none.
std::optional<ZVLocalCalendarDate> hijriDate(Date noon, const Calendar& calendar) {
    auto c = calendar.components(noon);
    if (!c.year || !c.month || !c.day || *c.year < 1 || *c.month < 1 || *c.month > 12 || *c.day < 1 || *c.day > 30) {
        return std::nullopt;
    }
    return ZVLocalCalendarDate{.year = *c.year, .month = *c.month, .day = *c.day, .isLeapMonth = false};
}

// The instant is used as it is, without moving it to noon, because only its Gregorian date in the
// zone enters the computation.
std::optional<ZVLocalCalendarDate> koreanDate(Date instant, const std::string& timeZone) {
    auto c = gregorian(timeZone).components(instant);
    if (!c.era || !c.year || !c.month || !c.day) return std::nullopt;
    int64_t year = *c.era == 0 ? 1 - int64_t(*c.year) : *c.year;  // proleptic: 1 BC is year 0
    auto lunar = ZVKoreanLunisolarCalendar::lunarDate(year, *c.month, *c.day);
    if (!lunar) return std::nullopt;
    return ZVLocalCalendarDate{
        .year = lunar->year, .month = lunar->month, .day = lunar->day, .isLeapMonth = lunar->isLeapMonth};
}

// Noon of a Gregorian date given by year (proleptic, 0 = 1 BC), month and day.
std::optional<Date> gregorianNoonOf(int64_t year, int64_t month, int64_t day, const std::string& timeZone) {
    // Reverses the year mapping of koreanDate: year 0 becomes era 0, year 1, and year -4 becomes
    // era 0, year 5.
    auto era = year >= 1 ? 1 : 0;
    auto y = asField(year >= 1 ? year : 1 - year);
    auto m = asField(month);
    auto d = asField(day);
    if (!y || !m || !d) return std::nullopt;
    return gregorian(timeZone).date({.era = era, .year = *y, .month = *m, .day = *d, .hour = 12});
}

// An instant inside the local date, before it is checked to convert back.
std::optional<Date> instantInside(int64_t year, int64_t month, int64_t day, bool isLeapMonth, ZVLocalCalendarKind kind,
                                  const std::string& timeZone) {
    // This bound comes first so that the year arithmetic below works on small numbers.
    if (year > kMaxLocalYear || year < -kMaxLocalYear) return std::nullopt;
    if (kind == ZVLocalCalendarKind::korean) {
        auto date = ZVKoreanLunisolarCalendar::gregorianDate(year, month, day, isLeapMonth);
        if (!date) return std::nullopt;
        return gregorianNoonOf(date->year, date->month, date->day, timeZone);
    }
    auto m = asField(month);
    auto d = asField(day);
    if (!m || !d) return std::nullopt;
    if (kind == ZVLocalCalendarKind::chinese) {
        if (year < 1) return std::nullopt;
        // Subtracting 1 before dividing keeps the 60th year in its own cycle: 4680 gives era 78,
        // year 60, where a plain division would give era 79, year 0. The check for years below 1
        // is needed because C++ division rounds toward zero.
        auto era = asField((year - 1) / 60 + 1);
        if (!era) return std::nullopt;
        int cycleYear = static_cast<int>((year - 1) % 60 + 1);
        return calendarOf(kind, timeZone)
            .date({.era = *era, .year = cycleYear, .month = *m, .day = *d, .hour = 12, .isLeapMonth = isLeapMonth});
    }
    auto y = asField(year);
    if (!y) return std::nullopt;
    // The leap flag is not passed on here. A Hijri date asked for with the flag set fails later in
    // dayStart, since hijriDate returns false for it.
    return calendarOf(kind, timeZone).date({.year = *y, .month = *m, .day = *d, .hour = 12});
}

}  // namespace

std::optional<Date> gregorianNoon(Date instant, const std::string& timeZone) {
    const auto& calendar = gregorian(timeZone);
    auto c = calendar.components(instant);
    if (!c.year || !c.month || !c.day) return std::nullopt;
    // The era is carried over so that a BC year does not turn into the AD year of the same number.
    return calendar.date({.era = c.era, .year = c.year, .month = c.month, .day = c.day, .hour = 12});
}

std::optional<ZVLocalCalendarDate> localCalendarDate(Date instant, ZVLocalCalendarKind kind,
                                                     const std::string& timeZone) {
    if (kind == ZVLocalCalendarKind::korean) return koreanDate(instant, timeZone);
    auto noon = gregorianNoon(instant, timeZone);
    if (!noon) return std::nullopt;
    const auto& calendar = calendarOf(kind, timeZone);
    return kind == ZVLocalCalendarKind::chinese ? chineseDate(*noon, calendar) : hijriDate(*noon, calendar);
}

std::optional<ZVLocalCalendarDate> chineseDayZeroFallback(Date noon, const Calendar& chinese) {
    const auto& calendar = gregorian(chinese.timeZone());
    auto yesterday = calendar.dateByAdding(CalendarUnit::day, -1, noon);
    // The neighbours are found with the Gregorian calendar, so the steps do not depend on how the
    // Chinese calendar reports the day in question.
    auto tomorrow = calendar.dateByAdding(CalendarUnit::day, 1, noon);
    if (!yesterday || !tomorrow) return std::nullopt;
    auto before = chinese.components(*yesterday);
    if (!readsLeapMonthFlag()) before.isLeapMonth.reset();
    auto after = chinese.components(*tomorrow);
    // An absent day compares unequal to 29 or 1, so missing fields end here as well.
    if (before.day != 29 || after.day != 1 || !isValidChineseYear(before)) return std::nullopt;
    // The 30th shares its month with the 29th before it, so year, month and leap flag are all
    // taken from that day.
    bool leap = before.isLeapMonth ? *before.isLeapMonth : derivedLeapFlag(*yesterday, 29, *before.month, chinese);
    return ZVLocalCalendarDate{
        .year = chineseYearNumber(before), .month = *before.month, .day = 30, .isLeapMonth = leap};
}

std::optional<Date> dayStart(int64_t localYear, int64_t month, int64_t day, bool isLeapMonth, ZVLocalCalendarKind kind,
                             const std::string& timeZone) {
    auto instant = instantInside(localYear, month, day, isLeapMonth, kind, timeZone);
    if (!instant) return std::nullopt;
    // The platform moves a date it does not have (the 30th of a 29-day month, a missing leap month) silently.
    auto back = localCalendarDate(*instant, kind, timeZone);
    // All four fields must match. Day 30 of a 29-day month would return as another date and is
    // refused here instead of shifting the result.
    if (!back || *back != ZVLocalCalendarDate{localYear, month, day, isLeapMonth}) return std::nullopt;
    return gregorian(timeZone).startOfDay(*instant);
}

// Korean months are found by estimate and search, the others by the platform's month arithmetic.
// Both ways accept only a day that converts to a 1st.
std::optional<Date> localMonthStart(int64_t addingMonths, Date to, ZVLocalCalendarKind kind,
                                    const std::string& timeZone) {
    const auto& calendar = gregorian(timeZone);
    if (addingMonths > kMaxMonthOffset || addingMonths < -kMaxMonthOffset) return std::nullopt;
    if (kind == ZVLocalCalendarKind::korean) {
        // Twelve months give 354.37, rounded to 354 days, which leads from 2024-02-10 straight to
        // 2025-01-29.
        double days = std::round(static_cast<double>(addingMonths) * kMeanLocalMonthDays);
        auto guess = calendar.dateByAdding(CalendarUnit::day, static_cast<int64_t>(days), to);
        if (!guess) return std::nullopt;
        // Months have at least 29 days, so these seven days hold at most one 1st and the order of
        // the search does not matter.
        for (int64_t d = -3; d <= 3; ++d) {
            auto candidate = calendar.dateByAdding(CalendarUnit::day, d, *guess);
            if (!candidate) continue;
            auto local = localCalendarDate(*candidate, kind, timeZone);
            if (local && local->day == 1) return calendar.startOfDay(*candidate);
        }
        return std::nullopt;
    }
    auto noon = gregorianNoon(to, timeZone);
    if (!noon) return std::nullopt;
    auto moved = calendarOf(kind, timeZone).dateByAdding(CalendarUnit::month, addingMonths, *noon);
    if (!moved) return std::nullopt;
    auto local = localCalendarDate(*moved, kind, timeZone);
    // Landing on another day means the base was not the first day of a month, so there is no month
    // start to report.
    if (!local || local->day != 1) return std::nullopt;
    return calendar.startOfDay(*moved);
}

std::optional<Date> combineDayWithTimeOfDay(Date day, Date timeFrom, bool skipWeekends, const std::string& timeZone) {
    const auto& calendar = gregorian(timeZone);
    auto result = MonthDayRules::atTimeOfDay(day, timeFrom, calendar);
    // The weekend is judged after the time of day is set, and a failed combination is returned
    // before it can be read.
    if (!result || !skipWeekends) return result;
    return MonthDayRules::offWeekend(*result, calendar);
}

// The zone decides the answer: two instants can share a day in one zone and be split by midnight
// in another.
bool isSameGregorianDay(Date a, Date b, const std::string& timeZone) {
    return gregorian(timeZone).isDate(a, b);
}

}  // namespace quillet
