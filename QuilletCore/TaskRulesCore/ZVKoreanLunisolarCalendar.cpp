/*
 * Converts dates to and from a lunisolar calendar by computing new moons and the sun's longitude
 * for UTC+9, without a table of months. Both directions work on day numbers and place a month
 * between two successive eleventh months, the ones that hold the winter solstice. A span of 13
 * months has a leap month, the first in which the sun enters no new 30-degree sector. The way back
 * to a Gregorian date is confirmed by converting the result forward again. No state is kept
 * between calls.
 */
#include "QuilletCore/TaskRulesCore/ZVKoreanLunisolarCalendar.h"

#include <cmath>
#include <cstdint>

namespace quillet {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDr = kPi / 180;
constexpr double kTimeZone = 0.375;  // UTC+9 as a fraction of a day
constexpr double kLunation = 29.530588853;
constexpr double kNewMoonOrigin = 2415021.076998695;
constexpr int64_t kJulianDay19000101 = 2415021;
// The month-start search moves one lunation per step; a valid date is found within a step or two.
constexpr int kMaxSearchSteps = 64;

// The helpers are public and take any 64-bit argument: out of the calendar's range their results mean nothing,
// but every step saturates at the ends of the 64-bit range instead of overflowing.
int64_t floorToInt(double v) {
    if (std::isnan(v)) return 0;
    // Converting a double outside the 64-bit range is undefined, so both ends are tested first.
    // 2^63 itself does not fit, hence >=, while -2^63 does, hence <.
    if (v >= 9.2233720368547758e18) return INT64_MAX;
    if (v < -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(std::floor(v));
}

int64_t saturated(__int128 v) {
    return v > INT64_MAX ? INT64_MAX : v < INT64_MIN ? INT64_MIN : static_cast<int64_t>(v);
}

int64_t plus(int64_t a, int64_t b) {
    return saturated(__int128{a} + b);
}

bool isValidYear(int64_t year) {
    return year >= -ZVKoreanLunisolarCalendar::kMaxYear && year <= ZVKoreanLunisolarCalendar::kMaxYear;
}

}  // namespace

// Computed in 128 bits, where no 64-bit argument overflows, then saturated.
int64_t ZVKoreanLunisolarCalendar::julianDayNumber(int64_t day, int64_t month, int64_t year) {
    // a is 1 for January and February and 0 for later months, so the year starts in March and the
    // leap day comes last. For 1 January 2000, a = 1, y = 6799 and m = 10, which gives day
    // 2451545.
    __int128 a = (14 - __int128{month}) / 12;
    __int128 y = __int128{year} + 4800 - a;
    __int128 m = month + 12 * a - 3;
    __int128 jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
    // Day 2299161 is 15 October 1582, the first Gregorian day. A date below it is counted again by
    // the Julian calendar, which has no century rule.
    if (jd < 2299161) jd = day + (153 * m + 2) / 5 + 365 * y + y / 4 - 32083;
    return saturated(jd);
}

// Computed in 128 bits; every 64-bit day number gives a year, month and day within 64 bits.
ZVKoreanLunisolarCalendar::GregorianDate ZVKoreanLunisolarCalendar::gregorianDate(int64_t jd) {
    __int128 b = 0;
    __int128 c = 0;
    // The split matches julianDayNumber: days up to 2299160 come back as Julian calendar dates.
    if (jd > 2299160) {
        __int128 a = __int128{jd} + 32044;
        b = (4 * a + 3) / 146097;
        c = a - (146097 * b) / 4;
    } else {
        c = __int128{jd} + 32082;
    }
    // d is the year within the century, e the day counted from 1 March and m the month counted
    // from March. Day 2451545 gives b = 67, d = 99, e = 306 and m = 10, which is 1 January 2000.
    __int128 d = (4 * c + 3) / 1461;
    __int128 e = c - (1461 * d) / 4;
    __int128 m = (5 * e + 2) / 153;
    return {.year = saturated(100 * b + d - 4800 + m / 10),
            .month = saturated(m + 3 - 12 * (m / 10)),
            .day = saturated(e - (153 * m + 2) / 5 + 1)};
}

double ZVKoreanLunisolarCalendar::newMoon(int64_t kIndex) {
    double k = static_cast<double>(kIndex);
    double T = k / 1236.85;
    double T2 = T * T;
    double T3 = T2 * T;
    double Jd1 = 2415020.75933 + 29.53058868 * k + 0.0001178 * T2 - 0.000000155 * T3 +
                 0.00033 * std::sin((166.56 + 132.87 * T - 0.009173 * T2) * kDr);
    double M = 359.2242 + 29.10535608 * k - 0.0000333 * T2 - 0.00000347 * T3;
    double Mpr = 306.0253 + 385.81691806 * k + 0.0107306 * T2 + 0.00001236 * T3;
    double F = 21.2964 + 390.67050646 * k - 0.0016528 * T2 - 0.00000239 * T3;
    double C1 = (0.1734 - 0.000393 * T) * std::sin(M * kDr) + 0.0021 * std::sin(2 * M * kDr) -
                0.4068 * std::sin(Mpr * kDr) + 0.0161 * std::sin(2 * Mpr * kDr) - 0.0004 * std::sin(3 * Mpr * kDr) +
                0.0104 * std::sin(2 * F * kDr) - 0.0051 * std::sin((M + Mpr) * kDr) -
                0.0074 * std::sin((M - Mpr) * kDr) + 0.0004 * std::sin((2 * F + M) * kDr) -
                0.0004 * std::sin((2 * F - M) * kDr) - 0.0006 * std::sin((2 * F + Mpr) * kDr) +
                0.0010 * std::sin((2 * F - Mpr) * kDr) + 0.0005 * std::sin((M + 2 * Mpr) * kDr);
    double deltaT = T < -11 ? 0.001 + 0.000839 * T + 0.0002261 * T2 - 0.00000845 * T3 - 0.000000081 * T * T3
                            : -0.000278 + 0.000265 * T + 0.000262 * T2;
    return Jd1 + C1 - deltaT;
}

int64_t ZVKoreanLunisolarCalendar::newMoonDay(int64_t k) {
    // Julian dates turn at noon, so half a day moves the turn to midnight and kTimeZone moves it
    // to midnight at UTC+9. A new moon at 2451550.26, the evening of 6 January 2000 in UTC,
    // becomes 2451551.135 and so belongs to 7 January.
    return floorToInt(newMoon(k) + 0.5 + kTimeZone);
}

double ZVKoreanLunisolarCalendar::sunLongitude(double jdn) {
    double T = (jdn - 2451545.0) / 36525;
    double T2 = T * T;
    double M = 357.52910 + 35999.05030 * T - 0.0001559 * T2 - 0.00000048 * T * T2;
    double L0 = 280.46645 + 36000.76983 * T + 0.0003032 * T2;
    double DL = (1.914600 - 0.004817 * T - 0.000014 * T2) * std::sin(M * kDr) +
                (0.019993 - 0.000101 * T) * std::sin(2 * M * kDr) + 0.000290 * std::sin(3 * M * kDr);
    double L = (L0 + DL) * kDr;
    return L - kPi * 2 * std::floor(L / (kPi * 2));
}

int64_t ZVKoreanLunisolarCalendar::sunSector(int64_t dayNumber) {
    // The longitude is taken at local midnight as the day begins. Sectors of 30 degrees count from
    // 0, so 9 starts at 270 degrees, the winter solstice.
    return floorToInt(sunLongitude(static_cast<double>(dayNumber) - 0.5 - kTimeZone) / kPi * 6);
}

int64_t ZVKoreanLunisolarCalendar::lunarMonth11(int64_t year) {
    int64_t off = plus(julianDayNumber(31, 12, year), -kJulianDay19000101);
    int64_t k = floorToInt(static_cast<double>(off) / kLunation);
    int64_t nm = newMoonDay(k);
    // If the sun has already reached sector 9 when this month begins, the solstice fell in the
    // month before. For 2024 the new moon of 31 December is too late, so month 11 starts on 1
    // December; for 2023 the one of 13 December stands.
    if (sunSector(nm) >= 9) nm = newMoonDay(plus(k, -1));
    return nm;
}

int64_t ZVKoreanLunisolarCalendar::leapMonthOffset(int64_t monthStart11) {
    int64_t k = floorToInt((static_cast<double>(monthStart11) - kNewMoonOrigin) / kLunation + 0.5);
    for (int64_t i = 1; i <= 12; ++i) {
        // Equal sectors at two successive month starts mean the sun entered no new sector in
        // between. After month 11 of 2022 this first holds at i = 4, the month from 22 March 2023,
        // which repeats month 2.
        if (sunSector(newMoonDay(plus(k, i))) == sunSector(newMoonDay(plus(k, i + 1)))) return i;
    }
    return 13;
}

std::optional<ZVKoreanLunisolarCalendar::LunarDate> ZVKoreanLunisolarCalendar::lunarDate(int64_t year, int64_t month,
                                                                                         int64_t day) {
    if (!isValidYear(year) || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    int64_t dn = julianDayNumber(day, month, year);
    int64_t k = floorToInt((static_cast<double>(dn) - kNewMoonOrigin) / kLunation);

    // The month start is the last new-moon day not after dn, searched in both directions.
    int64_t n = k + 1;
    if (newMoonDay(n) > dn) {
        for (int step = 0; step < kMaxSearchSteps && newMoonDay(n) > dn; ++step) --n;
    } else {
        for (int step = 0; step < kMaxSearchSteps && newMoonDay(n + 1) <= dn; ++step) ++n;
    }
    int64_t ms = newMoonDay(n);

    int64_t a11 = lunarMonth11(year);
    int64_t b11 = a11;
    int64_t lunarYear = year;
    if (a11 < ms) {
        lunarYear = year + 1;
        b11 = lunarMonth11(year + 1);
    } else {
        a11 = lunarMonth11(year - 1);
    }
    int64_t lunarDay = dn - ms + 1;
    // Months last 29 or 30 days, and over 13 months the excess above 29 adds up to about 7 days,
    // so the quotient is the exact number of months since a11.
    int64_t diff = floorToInt(static_cast<double>(ms - a11) / 29);
    bool leap = false;
    int64_t lunarMonth = diff + 11;
    // Twelve months take about 354 days and thirteen about 384, so only a span with a leap month
    // exceeds 365.
    if (b11 - a11 > 365) {
        int64_t leapOff = leapMonthOffset(a11);
        leap = diff == leapOff;
        if (diff >= leapOff) lunarMonth = diff + 10;
    }
    if (lunarMonth > 12) lunarMonth -= 12;
    // Months 11 and 12 at the start of the span belong to the lunar year before. For 1 January
    // 2024 the month began on 13 December 2023, so diff is 0, the month 11, the day 20 and the
    // year 2023.
    if (lunarMonth >= 11 && diff < 4) lunarYear -= 1;
    return LunarDate{.year = lunarYear, .month = lunarMonth, .day = lunarDay, .isLeapMonth = leap};
}

std::optional<ZVKoreanLunisolarCalendar::GregorianDate> ZVKoreanLunisolarCalendar::gregorianDate(int64_t lunarYear,
                                                                                                 int64_t month,
                                                                                                 int64_t day,
                                                                                                 bool isLeapMonth) {
    if (!isValidYear(lunarYear) || month < 1 || month > 12 || day < 1 || day > 30) return std::nullopt;
    int64_t a11 = 0;
    int64_t b11 = 0;
    // Months 11 and 12 open the span that starts in their own lunar year; months 1 to 10 lie in
    // the span begun a year earlier.
    if (month >= 11) {
        a11 = lunarMonth11(lunarYear);
        b11 = lunarMonth11(lunarYear + 1);
    } else {
        a11 = lunarMonth11(lunarYear - 1);
        b11 = lunarMonth11(lunarYear);
    }
    int64_t k = floorToInt((static_cast<double>(a11) - kNewMoonOrigin) / kLunation + 0.5);
    int64_t off = month - 11;
    if (off < 0) off += 12;
    if (b11 - a11 > 365) {
        int64_t leapOff = leapMonthOffset(a11);
        int64_t leapMonth = leapOff - 2;
        if (leapMonth < 0) leapMonth += 12;
        if (isLeapMonth) {
            if (month != leapMonth) return std::nullopt;
            off += 1;
        } else if (off >= leapOff) {
            // Months from the leap month on sit one place later. With leapOff 4, month 2 stays at
            // 3, its leap month is at 4, and month 3 moves from 4 to 5.
            off += 1;
        }
    } else if (isLeapMonth) {
        return std::nullopt;
    }
    auto date = gregorianDate(newMoonDay(k + off) + day - 1);
    // A day the month does not have (the 30th of a 29-day month) lands in the next month.
    auto back = lunarDate(date.year, date.month, date.day);
    if (!back || *back != LunarDate{lunarYear, month, day, isLeapMonth}) return std::nullopt;
    return date;
}

}  // namespace quillet
