#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"

// Conversions between instants and dates of the local calendars of repeat rules. Every conversion works on whole
// days in the time zone given; a Gregorian day is converted at its 12:00 so that neither the local calendar's
// day boundary nor a daylight-saving change moves it to a neighbouring day. None instead of a failure throughout.
namespace quillet {

// The mean length of a month of the local calendars in days (a lunation; Hijri months average the same to 10^-4
// days). Their months never stray more than a few days from a count of mean months.
inline constexpr double kMeanLocalMonthDays = 29.530588853;

// A date of a local calendar; the year is numbered as in ZVLocalCalendarRepeatRule.
struct ZVLocalCalendarDate {
    int64_t year = 0;
    int64_t month = 1;  // 1...12
    int64_t day = 1;    // 1...30
    bool isLeapMonth = false;

    bool operator==(const ZVLocalCalendarDate&) const = default;
};

// 12:00 on the Gregorian day of the instant.
std::optional<Platform::Date> gregorianNoon(Platform::Date instant, const std::string& timeZone);
// The local date on which the instant falls.
std::optional<ZVLocalCalendarDate> localCalendarDate(Platform::Date instant, ZVLocalCalendarKind kind,
                                                     const std::string& timeZone);
// The Chinese date of a noon that the platform reports as day 0: the 30th of the day before's month, when the
// day before is a 29th and the day after a 1st.
std::optional<ZVLocalCalendarDate> chineseDayZeroFallback(Platform::Date noon, const Platform::Calendar& chinese);
// The start of the Gregorian day of a local date; none when the local date does not exist.
std::optional<Platform::Date> dayStart(int64_t localYear, int64_t month, int64_t day, bool isLeapMonth,
                                       ZVLocalCalendarKind kind, const std::string& timeZone);
// The start of the day on which the local month n months after the one beginning on the base day begins.
std::optional<Platform::Date> localMonthStart(int64_t addingMonths, Platform::Date to, ZVLocalCalendarKind kind,
                                              const std::string& timeZone);
// The Gregorian day of one instant at the time of day of another; with skipWeekends a Saturday or Sunday moves to
// the following Monday.
std::optional<Platform::Date> combineDayWithTimeOfDay(Platform::Date day, Platform::Date timeFrom, bool skipWeekends,
                                                      const std::string& timeZone);
// Whether two instants fall on the same Gregorian day in the time zone.
bool isSameGregorianDay(Platform::Date a, Platform::Date b, const std::string& timeZone);

}  // namespace quillet
