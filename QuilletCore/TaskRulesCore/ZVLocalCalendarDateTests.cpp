/*
 * Runs the local date conversions against the platform's calendars, with Berlin as the usual zone.
 * Tables of known dates cover each calendar kind, leap months, missing dates and extreme
 * arguments, and a final sweep checks that conversion and day start reverse each other. The system
 * version in the shared environment selects how the Chinese leap flag is obtained, so the Chinese
 * tests run on both sides of version 17 with the same expected dates.
 */
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarDate.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"

namespace quillet {
namespace {

using Kind = ZVLocalCalendarKind;
using Platform::Date;
using testing::at;

Date date(const std::string& local) {
    return Date{double(at(local))};
}

// The zone is set before each test. zone() reads it back from the current environment, so a test
// that switches zones passes on the new one without further changes.
class ZVLocalCalendarDateTest : public ::testing::Test {
protected:
    void SetUp() override { env.env().timeZone = "Europe/Berlin"; }
    std::string zone() const { return Platform::Environment::current().timeZone; }
    testing::RepeatEnvironment env;
};

// Chinese years are counted through all 60-year cycles, so 2024-02-10 begins year 4661 and not
// 2024. The rows around 2025-07-25 matter most: 6/30 is followed by 6/1 with the leap flag, and
// only after 6/29 of that second month does month 7 begin.
TEST_F(ZVLocalCalendarDateTest, ChineseYearsAndLeapMonthsOnBothSystemPaths) {
    struct Case {
        std::string day;
        ZVLocalCalendarDate local;
    } cases[] = {
        {"2024-02-10 09:00:00", {4661, 1, 1, false}},  // era 78, cycle year 41
        {"2024-02-09 23:59:59", {4660, 12, 30, false}},
        {"2024-09-17 00:30:00", {4661, 8, 15, false}},  // 00:30 local is still that day
        {"2025-06-25 12:00:00", {4662, 6, 1, false}},
        {"2025-07-24 12:00:00", {4662, 6, 30, false}},
        {"2025-07-25 12:00:00", {4662, 6, 1, true}},  // the leap 6th month
        {"2025-08-22 12:00:00", {4662, 6, 29, true}},
        {"2025-08-23 12:00:00", {4662, 7, 1, false}},
        {"2023-03-22 12:00:00", {4660, 2, 1, true}},
    };
    // Version 17.0 uses the platform's own leap flag, and 16.4 derives it from the month before.
    // One table serves both, so a difference between the two ways shows up as a failure.
    for (auto version : {Platform::SystemVersion{17, 0}, Platform::SystemVersion{16, 4}}) {
        env.env().systemVersion = version;
        for (const auto& c : cases) {
            EXPECT_EQ(localCalendarDate(date(c.day), Kind::chinese, zone()), c.local)
                << c.day << " on " << version.text();
        }
    }
}

// The Korean rows lie half an hour after and before midnight, to show that the whole local day
// maps to one date. Korean years follow the Gregorian number, while Hijri years have their own
// count. March 10 and 11 show the civil calendar passing from 8/29 to 9/1.
TEST_F(ZVLocalCalendarDateTest, LocalDatesOfEveryKind) {
    struct Case {
        std::string day;
        Kind kind;
        ZVLocalCalendarDate local;
    } cases[] = {
        {"2024-02-10 00:30:00", Kind::korean, {2024, 1, 1, false}},
        {"2025-07-25 23:30:00", Kind::korean, {2025, 6, 1, true}},
        {"2024-03-11 12:00:00", Kind::hijriSaudi, {1445, 9, 1, false}},
        {"2024-03-10 12:00:00", Kind::hijriCivil, {1445, 8, 29, false}},
        {"2024-03-11 12:00:00", Kind::hijriCivil, {1445, 9, 1, false}},
        {"2024-07-06 12:00:00", Kind::hijriKuwaiti, {1446, 1, 1, false}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(localCalendarDate(date(c.day), c.kind, zone()), c.local)
            << c.day << " " << localCalendarKindText(c.kind);
    }
}

// The fallback is called directly, so the test does not depend on the platform ever reporting day
// 0. The date in 2017 ends a leap month, so its flag has to be carried over from the 29th on both
// versions.
TEST_F(ZVLocalCalendarDateTest, DayZeroOfTheChineseCalendarIsTheThirtieth) {
    Platform::Calendar chinese(Platform::Calendar::Identifier::chinese, zone());
    for (auto version : {Platform::SystemVersion{17, 0}, Platform::SystemVersion{16, 0}}) {
        env.env().systemVersion = version;
        EXPECT_EQ(chineseDayZeroFallback(date("2024-02-09 12:00:00"), chinese),
                  (ZVLocalCalendarDate{4660, 12, 30, false}));
        EXPECT_EQ(chineseDayZeroFallback(date("2023-03-21 12:00:00"), chinese),
                  (ZVLocalCalendarDate{4660, 2, 30, false}));
        EXPECT_EQ(chineseDayZeroFallback(date("2017-08-21 12:00:00"), chinese),
                  (ZVLocalCalendarDate{4654, 6, 30, true}));
        // Not between a 29th and a 1st.
        EXPECT_EQ(chineseDayZeroFallback(date("2024-02-15 12:00:00"), chinese), std::nullopt);
        // This day is itself a 1st, so the day after it is a 2nd and the condition fails.
        EXPECT_EQ(chineseDayZeroFallback(date("2024-02-10 12:00:00"), chinese), std::nullopt);
    }
}

// The rows without a start fail at different points. Years such as 2000000 exceed the year limit,
// a month of INT64_MAX does not fit an int field, and dates such as day 30 of a 29-day month are
// found only when the instant is converted back.
TEST_F(ZVLocalCalendarDateTest, DayStartIsLocalMidnightOrNoneForMissingDates) {
    struct Case {
        ZVLocalCalendarDate local;
        Kind kind;
        std::optional<std::string> start;
    } cases[] = {
        {{4661, 1, 1, false}, Kind::chinese, "2024-02-10 00:00:00"},
        {{4662, 6, 1, true}, Kind::chinese, "2025-07-25 00:00:00"},
        {{4662, 4, 1, true}, Kind::chinese, std::nullopt},  // 4662's leap month is the 6th
        {{4662, 6, 30, true}, Kind::chinese, std::nullopt},
        {{2024, 1, 1, false}, Kind::korean, "2024-02-10 00:00:00"},
        {{2024, 12, 30, false}, Kind::korean, std::nullopt},
        {{1445, 9, 1, false}, Kind::hijriSaudi, "2024-03-11 00:00:00"},
        {{1446, 1, 30, false}, Kind::hijriCivil, "2024-08-06 00:00:00"},
        {{1446, 2, 30, false}, Kind::hijriCivil, std::nullopt},  // civil Safar has 29 days
        {{1446, 2, 1, true}, Kind::hijriCivil, std::nullopt},
        {{1446, 13, 1, false}, Kind::hijriKuwaiti, std::nullopt},
        {{0, 1, 1, false}, Kind::chinese, std::nullopt},
        {{INT64_MAX, 1, 1, false}, Kind::chinese, std::nullopt},
        {{INT64_MAX, 1, 1, false}, Kind::hijriSaudi, std::nullopt},
        {{2000000, 1, 1, false}, Kind::hijriCivil, std::nullopt},
        {{INT64_MIN, 1, 1, false}, Kind::korean, std::nullopt},
        {{4661, INT64_MAX, 1, false}, Kind::chinese, std::nullopt},
        {{4661, 1, INT64_MIN, false}, Kind::chinese, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto& l = c.local;
        auto start = dayStart(l.year, l.month, l.day, l.isLeapMonth, c.kind, zone());
        // An empty start stands for an expected none, so existing and missing dates go through the
        // same comparison.
        auto expected = c.start ? std::optional(date(*c.start)) : std::nullopt;
        EXPECT_EQ(start, expected) << localCalendarKindText(c.kind) << " " << l.year << "/" << l.month << "/" << l.day;
    }
}

// Offsets count real months, leap months included: from 2025-06-25 one month leads to the leap 6th
// month on July 25, and two lead to month 7 on August 23. The INT64 rows must be turned away by
// the offset limit before any day arithmetic.
TEST_F(ZVLocalCalendarDateTest, LocalMonthStarts) {
    struct Case {
        Kind kind;
        std::string base;
        int64_t months;
        std::optional<std::string> start;
    } cases[] = {
        {Kind::chinese, "2024-02-10 00:00:00", 0, "2024-02-10 00:00:00"},
        {Kind::chinese, "2025-06-25 00:00:00", 1, "2025-07-25 00:00:00"},  // the leap month counts
        {Kind::chinese, "2025-06-25 00:00:00", 2, "2025-08-23 00:00:00"},
        {Kind::korean, "2024-02-10 00:00:00", 0, "2024-02-10 00:00:00"},
        {Kind::korean, "2025-06-25 00:00:00", 1, "2025-07-25 00:00:00"},
        {Kind::korean, "2024-02-10 00:00:00", 12, "2025-01-29 00:00:00"},
        {Kind::hijriCivil, "2024-03-11 00:00:00", 1, "2024-04-10 00:00:00"},
        {Kind::hijriCivil, "2024-03-12 00:00:00", 1, std::nullopt},  // the base is no month's first day
        {Kind::hijriSaudi, "2024-03-11 00:00:00", 0, "2024-03-11 00:00:00"},
        {Kind::chinese, "2024-02-10 00:00:00", INT64_MAX, std::nullopt},
        {Kind::korean, "2024-02-10 00:00:00", INT64_MAX, std::nullopt},
        {Kind::korean, "2024-02-10 00:00:00", INT64_MIN, std::nullopt},
    };
    for (const auto& c : cases) {
        auto start = localMonthStart(c.months, date(c.base), c.kind, zone());
        auto expected = c.start ? std::optional(date(*c.start)) : std::nullopt;
        EXPECT_EQ(start, expected) << localCalendarKindText(c.kind) << " " << c.base << " + " << c.months;
    }
}

// March 30 and 31, 2024 are a Saturday and a Sunday, so both move to Monday, April 1. The time
// comes from a January day in winter time and must read 09:15:30 in summer time as well.
TEST_F(ZVLocalCalendarDateTest, CombineTakesTheTimeOfDayAndMovesOffWeekends) {
    auto time = date("2024-01-03 09:15:30");
    EXPECT_EQ(combineDayWithTimeOfDay(date("2024-03-30 00:00:00"), time, true, zone()), date("2024-04-01 09:15:30"));
    EXPECT_EQ(combineDayWithTimeOfDay(date("2024-03-31 00:00:00"), time, true, zone()), date("2024-04-01 09:15:30"));
    EXPECT_EQ(combineDayWithTimeOfDay(date("2024-03-30 00:00:00"), time, false, zone()), date("2024-03-30 09:15:30"));
    // The DST day in Berlin keeps the wall-clock time.
    EXPECT_EQ(combineDayWithTimeOfDay(date("2024-03-31 00:00:00"), time, false, zone()), date("2024-03-31 09:15:30"));
    // An instant this far out has no usable calendar date, so the result is none and not a wrong
    // day.
    EXPECT_EQ(combineDayWithTimeOfDay(Date{1e300}, time, false, zone()), std::nullopt);
}

// A few hundred days per calendar convert to a local date whose day start is that day's midnight.
TEST_F(ZVLocalCalendarDateTest, DaysRoundTripInEveryCalendar) {
    // One zone lies east of UTC and the other west, so a day taken in UTC by mistake would show as
    // a shift in at least one of them.
    for (auto zoneName : {"Europe/Berlin", "America/New_York"}) {
        env.env().timeZone = zoneName;
        for (auto version : {Platform::SystemVersion{17, 0}, Platform::SystemVersion{16, 0}}) {
            env.env().systemVersion = version;
            for (auto kind : {Kind::chinese, Kind::korean, Kind::hijriSaudi, Kind::hijriKuwaiti, Kind::hijriCivil}) {
                // The version changes only how the Chinese leap flag is found, so the other kinds
                // would merely repeat the same run.
                if (version.major < 17 && kind != Kind::chinese) continue;
                auto midnight = date("2019-01-01 00:00:00");
                Platform::Calendar gregorian(Platform::Calendar::Identifier::gregorian, zoneName);
                // With steps of 9 days, 300 rounds reach from January 2019 into May 2026 and touch
                // each lunar month at least three times.
                for (int i = 0; i < 300; ++i) {
                    // On a day when the clocks change, twelve hours after midnight is 11:00 or
                    // 13:00, which is still the same day.
                    auto local = localCalendarDate(midnight.addingSeconds(3600 * 12), kind, zone());
                    ASSERT_TRUE(local) << localCalendarKindText(kind);
                    EXPECT_EQ(dayStart(local->year, local->month, local->day, local->isLeapMonth, kind, zone()),
                              midnight)
                        << localCalendarKindText(kind) << " " << zoneName << " day " << i;
                    // Stepping by calendar days keeps the value at midnight. Adding 9 * 86,400
                    // seconds would be an hour off after a clock change, and the comparison with
                    // the day start would fail.
                    midnight = *gregorian.dateByAdding(Platform::CalendarUnit::day, 9, midnight);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillet
