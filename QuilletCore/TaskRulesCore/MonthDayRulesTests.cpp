/*
 * Checks the month and day rules against dates written out as text with their weekday. Tables
 * cover the occurrences of one month or year for the different month types and both readings of
 * the day index; separate tests cover the scans' period limit, their grid, overflow and the look
 * back for the weekend shift. The rest call the day builders and the weekend and time-of-day
 * helpers directly. Table rows own their list text, and the rules made from them only refer to it.
 */
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"

namespace quillet {
namespace {

using testing::at;
using testing::text;
using Texts = std::vector<std::string>;
using Use = MonthDayRules::DayIndexUse;

// A rule as a table row holds it: the rule keeps a reference to its list text.
struct MonthRuleRow {
    int64_t monthType = 0;
    std::optional<std::string> text;
    std::optional<std::pair<int64_t, int64_t>> pair;
    int64_t dayIndex = 0;
    Use use = Use::singleDayAndLists;
    bool onlyWorkDay = false;

    // The returned rule refers to this row's `text`, so the row has to outlive it. Keep the row in
    // a named variable or a table when the rule is stored.
    MonthDayRules::Rule rule() const {
        return {.monthType = monthType,
                .text = text,
                .ordinalAndWeekday = pair,
                .dayIndex = dayIndex,
                .dayIndexUse = use,
                .onlyWorkDay = onlyWorkDay};
    }
};

Texts monthRuleTexts(const std::vector<int64_t>& instants) {
    Texts out;
    for (auto instant : instants) out.push_back(text(instant));
    return out;
}

// None becomes an empty list, so an expected value of {} means no occurrence in either overload.
Texts monthRuleTexts(const std::optional<int64_t>& instant) {
    return instant ? Texts{text(*instant)} : Texts{};
}

class MonthDayRulesTest : public ::testing::Test {
protected:
    // Must stay ahead of `calendar`: members are built in this order, and Calendar::current()
    // takes its settings from the environment.
    testing::RepeatEnvironment environment;
    Platform::Calendar calendar = Platform::Calendar::current();
};

// The anchor supplies the time of day and, where the rule names none, the day or the weekday. An
// anchor on 17 January 2024, the third Wednesday, gives 20 March for type 3 and the last
// Wednesday, 27 March, for type 4. In the first workday row, 31 August 2024 is a Saturday, so the
// only occurrence asked of August lies in September.
TEST_F(MonthDayRulesTest, MonthCandidatesOfEveryKind) {
    struct Case {
        std::string name;
        MonthRuleRow row;
        std::string anchor;
        int64_t year, month;
        Texts expected;
    } cases[] = {
        {"single day: the anchor's", {}, "2024-01-31 09:30:00", 2024, 3, {"2024-03-31 09:30:00 Sun"}},
        {"single day: no clamping to a shorter month", {}, "2024-01-31 09:30:00", 2024, 4, {}},
        {"single day: the day index", {.dayIndex = 15}, "2024-01-31 09:30:00", 2024, 4, {"2024-04-15 09:30:00 Mon"}},
        {"single day: the watch's reading keeps the anchor's day",
         {.dayIndex = 15, .use = Use::typeTwoWithoutList},
         "2024-01-20 09:30:00",
         2024,
         4,
         {"2024-04-20 09:30:00 Sat"}},
        {"single day: any other month type",
         {.monthType = 9},
         "2024-01-20 09:30:00",
         2024,
         2,
         {"2024-02-20 09:30:00 Tue"}},
        {"last day of a leap February", {.monthType = 1}, "2024-01-31 09:30:00", 2024, 2, {"2024-02-29 09:30:00 Thu"}},
        {"last day of a common February",
         {.monthType = 1},
         "2024-01-31 09:30:00",
         2023,
         2,
         {"2023-02-28 09:30:00 Tue"}},
        {"day list with the last day",
         {.monthType = 2, .text = "days:15,1,L"},
         "2024-01-31 09:30:00",
         2024,
         4,
         {"2024-04-01 09:30:00 Mon", "2024-04-15 09:30:00 Mon", "2024-04-30 09:30:00 Tue"}},
        {"day list: 30 and L in February give its last day once",
         {.monthType = 2, .text = "days:30,L"},
         "2024-01-31 09:30:00",
         2024,
         2,
         {"2024-02-29 09:30:00 Thu"}},
        {"day list: 30 and L in April coincide",
         {.monthType = 2, .text = "days:30,L"},
         "2024-01-31 09:30:00",
         2024,
         4,
         {"2024-04-30 09:30:00 Tue"}},
        {"empty day list: the day index",
         {.monthType = 2, .text = "days:", .dayIndex = 10},
         "2024-01-31 09:30:00",
         2024,
         4,
         {"2024-04-10 09:30:00 Wed"}},
        {"empty day list, watch: the anchor's day",
         {.monthType = 2, .text = "days:", .dayIndex = 10, .use = Use::typeTwoWithoutList},
         "2024-01-20 09:30:00",
         2024,
         4,
         {"2024-04-20 09:30:00 Sat"}},
        {"type 2 without a list: the day index, for both readings",
         {.monthType = 2, .text = "1,15", .dayIndex = 10, .use = Use::typeTwoWithoutList},
         "2024-01-20 09:30:00",
         2024,
         4,
         {"2024-04-10 09:30:00 Wed"}},
        {"second Tuesday",
         {.monthType = 3, .pair = std::pair(2, 3)},
         "2024-01-31 09:30:00",
         2024,
         3,
         {"2024-03-12 09:30:00 Tue"}},
        {"fifth Monday",
         {.monthType = 3, .pair = std::pair(5, 2)},
         "2024-01-31 09:30:00",
         2024,
         4,
         {"2024-04-29 09:30:00 Mon"}},
        {"no fifth Monday", {.monthType = 3, .pair = std::pair(5, 2)}, "2024-01-31 09:30:00", 2024, 3, {}},
        {"ordinal 0 is the last",
         {.monthType = 3, .pair = std::pair(0, 6)},
         "2024-01-31 09:30:00",
         2024,
         3,
         {"2024-03-29 09:30:00 Fri"}},
        {"no pair: the anchor's ordinal and weekday",
         {.monthType = 3},
         "2024-01-17 09:30:00",
         2024,
         3,
         {"2024-03-20 09:30:00 Wed"}},
        {"weekday outside 1...7", {.monthType = 3, .pair = std::pair(1, 8)}, "2024-01-31 09:30:00", 2024, 3, {}},
        {"last Friday: the ordinal is not read",
         {.monthType = 4, .pair = std::pair(3, 6)},
         "2024-01-31 09:30:00",
         2024,
         3,
         {"2024-03-29 09:30:00 Fri"}},
        {"last weekday: no pair, the anchor's",
         {.monthType = 4},
         "2024-01-17 09:30:00",
         2024,
         3,
         {"2024-03-27 09:30:00 Wed"}},
        {"workdays: a Saturday moves into the next month",
         {.onlyWorkDay = true},
         "2024-07-31 09:30:00",
         2024,
         8,
         {"2024-09-02 09:30:00 Mon"}},
        {"workdays: Saturday and Sunday become one Monday",
         {.monthType = 2, .text = "days:5,6", .onlyWorkDay = true},
         "2024-01-31 09:30:00",
         2024,
         10,
         {"2024-10-07 09:30:00 Mon"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binding the loop variable by reference matters here: the rule points into the table's
        // row, which lives until the test ends.
        auto rule = c.row.rule();
        EXPECT_EQ(monthRuleTexts(MonthDayRules::monthOccurrences(rule, at(c.anchor), c.year, c.month, calendar)),
                  c.expected);
    }
}

// Only a "yearDates:" list reaches other months; the other rows stay in the anchor's month. The
// fourth Friday of February 2024 is the 23rd (2, 9, 16, 23). The last row keeps Saturday 31 August
// although onlyWorkDay is set, where monthOccurrences would move it to 2 September.
TEST_F(MonthDayRulesTest, YearCandidatesOfEveryKind) {
    struct Case {
        std::string name;
        MonthRuleRow row;
        std::string anchor;
        int64_t year;
        Texts expected;
    } cases[] = {
        {"the anchor's date", {}, "2024-02-29 08:00:00", 2028, {"2028-02-29 08:00:00 Tue"}},
        {"no 29 February in a common year", {}, "2024-02-29 08:00:00", 2025, {}},
        {"last day of the anchor's month", {.monthType = 1}, "2024-02-10 08:00:00", 2025, {"2025-02-28 08:00:00 Fri"}},
        {"year dates in order, last days included",
         {.monthType = 2, .text = "yearDates:12-25,1-L,3-1"},
         "2024-02-10 08:00:00",
         2024,
         {"2024-01-31 08:00:00 Wed", "2024-03-01 08:00:00 Fri", "2024-12-25 08:00:00 Wed"}},
        {"year date 2-29 in a common year",
         {.monthType = 2, .text = "yearDates:2-29"},
         "2024-02-10 08:00:00",
         2025,
         {}},
        {"empty year dates: the anchor's month and the day index",
         {.monthType = 2, .text = "yearDates:", .dayIndex = 3},
         "2024-02-10 08:00:00",
         2025,
         {"2025-02-03 08:00:00 Mon"}},
        {"n-th weekday of the anchor's month",
         {.monthType = 3, .pair = std::pair(4, 6)},
         "2024-02-10 08:00:00",
         2024,
         {"2024-02-23 08:00:00 Fri"}},
        {"last weekday of the anchor's month",
         {.monthType = 4, .pair = std::pair(1, 5)},
         "2024-02-10 08:00:00",
         2024,
         {"2024-02-29 08:00:00 Thu"}},
        {"no workday shift in years", {.onlyWorkDay = true}, "2024-08-31 08:00:00", 2024, {"2024-08-31 08:00:00 Sat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rule = c.row.rule();
        EXPECT_EQ(monthRuleTexts(MonthDayRules::yearOccurrences(rule, at(c.anchor), c.year, calendar)), c.expected);
    }
}

// The scans stop after maxPeriods periods: the bound is exact on both sides.
TEST_F(MonthDayRulesTest, ScansVisitAtMostTheirPeriods) {
    // The row is left at its defaults, so the 31st comes from the anchor's day and not from a day
    // index.
    MonthRuleRow day31;
    auto monthly = day31.rule();
    int64_t anchor = at("2024-01-31 09:30:00");
    // January holds only the anchor itself, February no 31st: March is the third period scanned.
    EXPECT_EQ(MonthDayRules::nextInMonths(monthly, anchor, anchor, 1, 2, calendar), 0);
    EXPECT_EQ(text(MonthDayRules::nextInMonths(monthly, anchor, anchor, 1, 3, calendar)), "2024-03-31 09:30:00 Sun");

    // 2024 holds only the anchor itself and 2025 to 2027 have no 29 February, so 2028 is the fifth
    // year scanned: a limit of 4 gives 0 and a limit of 5 finds it.
    MonthRuleRow leapDay{.monthType = 2, .text = "yearDates:2-29"};
    auto yearly = leapDay.rule();
    int64_t leap = at("2024-02-29 08:00:00");
    EXPECT_EQ(MonthDayRules::nextInYears(yearly, leap, leap, 1, 4, calendar), 0);
    EXPECT_EQ(text(MonthDayRules::nextInYears(yearly, leap, leap, 1, 5, calendar)), "2028-02-29 08:00:00 Tue");

    // Day 31 every twelve months from April: no period of the grid has one.
    int64_t april = at("2024-04-15 09:30:00");
    // The index 31 replaces the anchor's 15th, and steps of twelve months visit nothing but
    // Aprils. The scan therefore uses up its 120 periods and gives 0.
    MonthRuleRow day31Index{.dayIndex = 31};
    EXPECT_EQ(MonthDayRules::nextInMonths(day31Index.rule(), april, april, 12, 120, calendar), 0);
}

TEST_F(MonthDayRulesTest, ScansStayOnTheAnchorsGrid) {
    // The day index equals the anchor's day, so these cases depend on the choice of period alone.
    MonthRuleRow first{.dayIndex = 1};
    int64_t anchor = at("2024-01-01 07:00:00");
    // Every third month from January: after May comes July, not June.
    EXPECT_EQ(text(MonthDayRules::nextInMonths(first.rule(), anchor, at("2024-05-10 00:00:00"), 3, 120, calendar)),
              "2024-07-01 07:00:00 Mon");
    // Every second year, three years on: the anchor's year plus 4.
    MonthRuleRow yearlyRow;
    // 2027 is 3 years from the anchor; with an interval of 2 the remainder is 1, so one more year
    // is added and the scan starts in 2028.
    EXPECT_EQ(text(MonthDayRules::nextInYears(yearlyRow.rule(), anchor, at("2027-03-01 00:00:00"), 2, 80, calendar)),
              "2028-01-01 07:00:00 Sat");
    // An interval whose next period does not fit gives none instead of wrapping.
    constexpr int64_t huge = std::numeric_limits<int64_t>::max();
    // The anchor's own period is scanned first and holds only the anchor, which is not later than
    // the reference. The first step then overflows and ends the scan.
    EXPECT_EQ(MonthDayRules::nextInMonths(first.rule(), anchor, anchor, huge, 120, calendar), 0);
    EXPECT_EQ(MonthDayRules::nextInYears(yearlyRow.rule(), anchor, anchor, huge, 80, calendar), 0);
}

// The workday shift's window: an occurrence that a weekend pushed out of the period before is found from the
// period that holds the reference, and only with the shift.
TEST_F(MonthDayRulesTest, WorkdayShiftWindowReachesBackOnePeriod) {
    // The anchor's 31st is a Wednesday; the next month's 31st is a Saturday, and September has
    // none. That leaves the shifted 2 September as the only occurrence between July and October.
    int64_t anchor = at("2024-07-31 09:30:00");
    int64_t sunday = at("2024-09-01 00:00:00");
    MonthRuleRow shifted{.onlyWorkDay = true};
    MonthRuleRow plain;
    EXPECT_EQ(text(MonthDayRules::nextInMonths(shifted.rule(), anchor, sunday, 1, 120, calendar)),
              "2024-09-02 09:30:00 Mon");
    // Without the shift the scan starts in September, finds no 31st there and goes on to October.
    // 31 August lies before the reference, so it would not count in any case.
    EXPECT_EQ(text(MonthDayRules::nextInMonths(plain.rule(), anchor, sunday, 1, 120, calendar)),
              "2024-10-31 09:30:00 Thu");
    // Past the shifted Monday the next one is October's 31st.
    EXPECT_EQ(text(MonthDayRules::nextInMonths(shifted.rule(), anchor, at("2024-09-02 09:30:00"), 1, 120, calendar)),
              "2024-10-31 09:30:00 Thu");
}

// Covers both ways to refuse a day: 0 and 32 fail the range check before the calendar is asked,
// while 29 February 2023 and 31 April pass it and are refused once the calendar has been
// consulted. None of them may turn into a neighbouring date.
TEST_F(MonthDayRulesTest, DaysOfAMonthAreBuiltNeverClamped) {
    Platform::DateComponents time{.hour = 9, .minute = 30, .second = 0};
    struct Case {
        int64_t year, month, day;
        Texts expected;
    } cases[] = {
        {2024, 2, 29, {"2024-02-29 09:30:00 Thu"}},
        {2023, 2, 29, {}},
        {2024, 4, 31, {}},
        {2024, 4, 0, {}},
        {2024, 4, 32, {}},
        {2024, 13, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(monthRuleTexts(MonthDayRules::dayOfMonth(c.year, c.month, c.day, time, calendar)), c.expected);
    }
    EXPECT_EQ(monthRuleTexts(MonthDayRules::lastDayOfMonth(2024, 2, time, calendar)), Texts{"2024-02-29 09:30:00 Thu"});
    // An ordinal of -1 is handled like 0 and asks for the last Friday of March 2024, the 29th.
    EXPECT_EQ(monthRuleTexts(MonthDayRules::nthWeekdayOfMonth(2024, 3, -1, 6, time, calendar)),
              Texts{"2024-03-29 09:30:00 Fri"});
    // Weekday 0 names no day, so the walk back through the month ends without a match.
    EXPECT_EQ(monthRuleTexts(MonthDayRules::lastWeekdayOfMonth(2024, 3, 0, time, calendar)), Texts{});
}

// 28 December 2024 is a Saturday and moves two days; 31 December 2023 is a Sunday and moves one,
// into the next year; the Friday stays. The time 18:15 is kept in all three.
TEST_F(MonthDayRulesTest, WeekendDaysMoveToMonday) {
    struct Case {
        std::string date, expected;
    } cases[] = {
        {"2024-12-28 18:15:00", "2024-12-30 18:15:00 Mon"},
        {"2023-12-31 18:15:00", "2024-01-01 18:15:00 Mon"},
        {"2024-12-27 18:15:00", "2024-12-27 18:15:00 Fri"},
    };
    for (const auto& c : cases) {
        auto moved = MonthDayRules::offWeekend(Platform::Date{double(at(c.date))}, calendar);
        // Stops the test here if there is no date, because the next line dereferences it.
        ASSERT_TRUE(moved) << c.date;
        EXPECT_EQ(text(moved->seconds()), c.expected);
    }
}

// A time of day that the change to summer time skips becomes the first valid instant after the gap.
TEST_F(MonthDayRulesTest, TimeOfDayThatDaylightSavingSkipsMovesForward) {
    // Set before Calendar::current() is called again: the fixture's own calendar was built before
    // this change, so the test uses `berlin` instead.
    environment.env().timeZone = "Europe/Berlin";
    Platform::Calendar berlin = Platform::Calendar::current();
    auto day = Platform::Date{double(at("2024-03-31 00:00:00"))};
    // Berlin's clocks went from 02:00 straight to 03:00 on 31 March 2024, so 02:30 exists on the
    // 30th but not on the target day. The result is 03:00, the end of the gap, and not 03:30.
    auto time = Platform::Date{double(at("2024-03-30 02:30:00"))};
    auto result = MonthDayRules::atTimeOfDay(day, time, berlin);
    ASSERT_TRUE(result);
    EXPECT_EQ(text(result->seconds()), "2024-03-31 03:00:00 Sun");
    // Only the time of day is taken from the January date. It was 21:45:10 in winter time and must
    // read the same on a day that is already in summer time, so the local fields are carried over
    // and not the distance from midnight in UTC.
    auto evening = MonthDayRules::atTimeOfDay(day, Platform::Date{double(at("2024-01-05 21:45:10"))}, berlin);
    ASSERT_TRUE(evening);
    EXPECT_EQ(text(evening->seconds()), "2024-03-31 21:45:10 Sun");
}

}  // namespace
}  // namespace quillet
