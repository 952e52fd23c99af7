/*
 * Checks the Korean calendar's conversions in both directions, first against fixed dates, then by
 * a round trip over consecutive days, then at the ends of the 64-bit range. The fixed dates
 * cluster around month ends, leap months and the turn of the lunar year, where an error of one day
 * would change month or year. The round trip needs no table, because each direction checks the
 * other. The last two tests separate the date conversions, which give none, from the helpers,
 * which must return a value for extreme arguments too.
 */
#include "QuilletCore/TaskRulesCore/ZVKoreanLunisolarCalendar.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using K = ZVKoreanLunisolarCalendar;
using Lunar = K::LunarDate;
using Gregorian = K::GregorianDate;

// The lunar year turns with month 1 and not in January: 2024-02-09 is still 12/30 of 2023, and the
// next day is 1/1 of 2024. A leap month repeats the number before it, so 2023-03-21 is 2/30 and
// 2023-03-22 is 2/1 with the flag set.
TEST(ZVKoreanLunisolarCalendar, GregorianToLunar) {
    struct Case {
        Gregorian gregorian;
        Lunar lunar;
    } cases[] = {
        {{2024, 2, 10}, {2024, 1, 1, false}},   {{2024, 2, 9}, {2023, 12, 30, false}},
        {{2024, 9, 17}, {2024, 8, 15, false}},  {{2023, 3, 21}, {2023, 2, 30, false}},
        {{2023, 3, 22}, {2023, 2, 1, true}},    {{2023, 4, 20}, {2023, 3, 1, false}},
        {{2025, 7, 25}, {2025, 6, 1, true}},    {{2025, 8, 22}, {2025, 6, 29, true}},
        {{2024, 12, 31}, {2024, 12, 1, false}}, {{2025, 1, 29}, {2025, 1, 1, false}},
    };
    for (const auto& c : cases) {
        auto [y, m, d] = c.gregorian;
        EXPECT_EQ(K::lunarDate(y, m, d), c.lunar) << y << "-" << m << "-" << d;
    }
}

// Takes the opposite direction, including dates that look well formed but do not exist. Month 2,
// day 1 of 2023 occurs twice, on February 20 and, as a leap month, on March 22, so the flag alone
// tells the two apart.
TEST(ZVKoreanLunisolarCalendar, LunarToGregorian) {
    struct Case {
        Lunar lunar;
        std::optional<Gregorian> gregorian;
    } cases[] = {
        {{2024, 1, 1, false}, Gregorian{2024, 2, 10}},
        {{2023, 2, 1, true}, Gregorian{2023, 3, 22}},
        {{2023, 2, 1, false}, Gregorian{2023, 2, 20}},
        {{2024, 12, 1, false}, Gregorian{2024, 12, 31}},
        {{2024, 2, 1, true}, std::nullopt},     // 2024 has no leap month
        {{2025, 6, 30, true}, std::nullopt},    // that leap month has 29 days
        {{2024, 12, 30, false}, std::nullopt},  // month 12 of lunar 2024 has 29 days
        {{2025, 5, 1, true}, std::nullopt},     // 2025's leap month is the 6th
        {{2024, 13, 1, false}, std::nullopt},
        {{2024, 1, 31, false}, std::nullopt},
        {{K::kMaxYear + 1, 1, 1, false}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto& l = c.lunar;
        EXPECT_EQ(K::gregorianDate(l.year, l.month, l.day, l.isLeapMonth), c.gregorian)
            << l.year << "/" << l.month << "/" << l.day << (l.isLeapMonth ? " leap" : "");
    }
}

TEST(ZVKoreanLunisolarCalendar, JulianDayNumbersSwitchCalendarsAt1582) {
    EXPECT_EQ(K::julianDayNumber(1, 1, 1900), 2415021);
    // October 4 and October 15, 1582 have neighbouring day numbers, 2299160 and 2299161, because
    // the dates between them were left out.
    EXPECT_EQ(K::julianDayNumber(15, 10, 1582), 2299161);
    EXPECT_EQ(K::julianDayNumber(4, 10, 1582), 2299160);  // Julian calendar before the reform
    EXPECT_EQ(K::gregorianDate(2299160), (Gregorian{1582, 10, 4}));
    EXPECT_EQ(K::gregorianDate(2415021), (Gregorian{1900, 1, 1}));
}

// Every day of several years converts to a lunar date and back to itself; consecutive days advance the lunar date.
TEST(ZVKoreanLunisolarCalendar, DaysRoundTripAndAdvance) {
    int64_t first = K::julianDayNumber(1, 1, 2019);
    int64_t last = K::julianDayNumber(31, 12, 2027);
    std::optional<Lunar> previous;
    for (int64_t jd = first; jd <= last; ++jd) {
        auto g = K::gregorianDate(jd);
        auto lunar = K::lunarDate(g.year, g.month, g.day);
        ASSERT_TRUE(lunar);
        EXPECT_EQ(K::gregorianDate(lunar->year, lunar->month, lunar->day, lunar->isLeapMonth), g)
            << g.year << "-" << g.month << "-" << g.day;
        if (previous && lunar->day != 1) {
            EXPECT_EQ(lunar->day, previous->day + 1);
            EXPECT_EQ(lunar->month, previous->month);
        }
        // A lunar month has 29 or 30 days, so a new month may begin only after a 29th or a 30th.
        if (previous && lunar->day == 1) {
            EXPECT_GE(previous->day, 29);
        }
        previous = lunar;
    }
}

TEST(ZVKoreanLunisolarCalendar, FarYearsGiveNoneInsteadOfOverflowing) {
    EXPECT_EQ(K::lunarDate(INT64_MAX, 1, 1), std::nullopt);
    EXPECT_EQ(K::lunarDate(INT64_MIN, 1, 1), std::nullopt);
    // The year is in range here, but February has no 40th day.
    EXPECT_EQ(K::lunarDate(2024, 2, 40), std::nullopt);
    EXPECT_EQ(K::gregorianDate(INT64_MAX, 1, 1, false), std::nullopt);
    EXPECT_EQ(K::gregorianDate(2024, 1, INT64_MAX, false), std::nullopt);
    // The year limit is inclusive on both sides, so the outermost years must still convert.
    EXPECT_TRUE(K::lunarDate(K::kMaxYear, 12, 31));
    EXPECT_TRUE(K::lunarDate(-K::kMaxYear, 1, 1));
}

// The helpers take any 64-bit argument: no step overflows (the sanitizer build checks), day numbers saturate at the
// ends of the range, and every day number within 64 bits maps to a date that maps back to it.
TEST(ZVKoreanLunisolarCalendar, HelpersSaturateOnExtremeArguments) {
    EXPECT_EQ(K::julianDayNumber(1, 1, INT64_MAX), INT64_MAX);
    EXPECT_EQ(K::julianDayNumber(1, 1, INT64_MIN), INT64_MIN);
    EXPECT_EQ(K::julianDayNumber(INT64_MAX, INT64_MAX, INT64_MAX), INT64_MAX);
    EXPECT_EQ(K::julianDayNumber(INT64_MIN, INT64_MIN, INT64_MIN), INT64_MIN);
    // The month and year are ordinary here, so only the sign of the result is fixed.
    EXPECT_LT(K::julianDayNumber(INT64_MIN, 12, 2024), 0);
    for (int64_t jd : {INT64_MAX, INT64_MAX - 1, int64_t{1} << 62, int64_t{2299161}}) {
        auto date = K::gregorianDate(jd);
        EXPECT_TRUE(date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31) << jd;
        EXPECT_EQ(K::julianDayNumber(date.day, date.month, date.year), jd);
    }
    // No result is compared: the call only has to finish without an overflow.
    K::gregorianDate(INT64_MIN);
    for (int64_t n : {INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1}) {
        K::newMoonDay(n);
        auto sector = K::sunSector(n);
        EXPECT_TRUE(sector >= 0 && sector <= 11) << n;
        K::lunarMonth11(n);
        auto leap = K::leapMonthOffset(n);
        // Such arguments are no real month starts, yet the result has to stay within 1 to 13,
        // since a lunar year has at most 13 months.
        EXPECT_TRUE(leap >= 1 && leap <= 13) << n;
    }
}

}  // namespace
}  // namespace quillet
