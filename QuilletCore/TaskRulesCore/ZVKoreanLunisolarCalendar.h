#pragma once

#include <cstdint>
#include <optional>

namespace quillet {

// The Korean lunar calendar, computed by astronomy for UTC+9 (Ho Ngoc Duc's lunar calendar algorithm with new-moon
// and solar-longitude series after Jean Meeus): months begin on the local day of the new moon, month 11 holds the
// winter solstice, and in a 13-month year the leap month is the first month after month 11 in which the sun enters
// no new 30-degree sector. Days are Julian day numbers; Gregorian dates from 1582-10-15, Julian before.
class ZVKoreanLunisolarCalendar {
public:
    ZVKoreanLunisolarCalendar() = delete;

    struct LunarDate {
        int64_t year = 0;  // numbered like the Gregorian year in which its month 1 begins
        int64_t month = 1;
        int64_t day = 1;
        bool isLeapMonth = false;
        bool operator==(const LunarDate&) const = default;
    };
    struct GregorianDate {
        int64_t year = 0;
        int64_t month = 1;
        int64_t day = 1;
        bool operator==(const GregorianDate&) const = default;
    };

    // Years the conversions accept; beyond them the astronomical series mean nothing.
    static constexpr int64_t kMaxYear = 1000000;

    static int64_t julianDayNumber(int64_t day, int64_t month, int64_t year);
    static GregorianDate gregorianDate(int64_t julianDayNumber);
    static double newMoon(int64_t k);
    static int64_t newMoonDay(int64_t k);
    static double sunLongitude(double julianDay);
    static int64_t sunSector(int64_t dayNumber);
    static int64_t lunarMonth11(int64_t year);
    static int64_t leapMonthOffset(int64_t monthStart11);

    // A Gregorian date as a lunar date; none only for a year beyond kMaxYear.
    static std::optional<LunarDate> lunarDate(int64_t gregorianYear, int64_t month, int64_t day);
    // A lunar date as a Gregorian date; none when the lunar date does not exist.
    static std::optional<GregorianDate> gregorianDate(int64_t lunarYear, int64_t month, int64_t day, bool isLeapMonth);
};

}  // namespace quillet
