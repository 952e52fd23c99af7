/*
 * Runs monthly and yearly rules through the public entry points and compares the results as
 * readable local times. The task builders set the rule fields, walk steps from one occurrence to
 * the next, and a fixture fixes the zone to UTC for each test. Other tests call the month lists
 * and weekday functions directly to reach ranges that stepping does not. A result of 0 shows up as
 * "none" in the expected texts.
 */
#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

namespace quillet {
namespace {

using testing::at;
using testing::repeatingTask;
using testing::text;

// The trigger time is left at 0 because the tests pass the anchor separately. A day index of 0
// makes the rule use the anchor's day.
ZVWidgetMonth33002TaskModel monthlyTask(int64_t monthType, std::optional<std::string> weekInMonth = std::nullopt,
                                        int64_t interval = 1, int64_t dayIndex = 0, bool workdays = false) {
    auto task = repeatingTask(3, 0, interval);
    task.repeatMonthType = monthType;
    task.repeatWeekInMonth = std::move(weekInMonth);
    task.repeatDayIndex = dayIndex;
    task.repeatOnlyWorkDay = workdays;
    return task;
}

// Month types have the same numbers for both repeat types, so only the repeat type is changed. The
// workday setting stays off.
ZVWidgetMonth33002TaskModel yearlyTask(int64_t monthType, std::optional<std::string> weekInMonth = std::nullopt,
                                       int64_t interval = 1, int64_t dayIndex = 0) {
    auto task = monthlyTask(monthType, std::move(weekInMonth), interval, dayIndex);
    task.repeatType = 4;
    return task;
}

// The occurrences that stepping from the anchor yields, each from the one before.
std::vector<std::string> walk(const ZVWidgetMonth33002TaskModel& task, const std::string& anchor, int count) {
    std::vector<std::string> out;
    int64_t current = at(anchor);
    for (int i = 0; i < count; ++i) {
        // Each result serves as anchor and reference for the next step, so intervals count from
        // the latest occurrence. A rule that takes its day from the anchor would drift after a
        // shifted date; one with its own day index does not.
        current = WidgetManager::nextRepeatOccurrence(task, current, current);
        out.push_back(text(current));
        // The "none" is already in the list at this point, so a rule that ends shows it as its
        // last entry.
        if (current == 0) break;
    }
    return out;
}

using Texts = std::vector<std::string>;

class MonthlyYearlyOccurrences : public ::testing::Test {
protected:
    // Has to be alive while times are parsed and formatted, since both use the environment's zone.
    // Its destructor puts the previous environment back after each test.
    testing::RepeatEnvironment environment;
};

// Weekdays count from Sunday = 1, so the pair "2,3" is the second Tuesday. Without a pair the
// position comes from the anchor: 17 January 2024 lies in days 15...21 and is thus the third
// Wednesday. For the 31st with workdays only, 31 August 2024 is a Saturday and moves to Monday 2
// September; the next step starts there, finds no 31st in September and reaches 31 October. Month
// type 4 ignores the pair's first number, so "3,6" is the last Friday.
TEST_F(MonthlyYearlyOccurrences, MonthlyRules) {
    struct Case {
        std::string name;
        ZVWidgetMonth33002TaskModel task;
        std::string anchor;
        Texts expected;
    } cases[] = {
        {"day 31 skips short months",
         monthlyTask(0, std::nullopt, 1, 31),
         "2024-01-31 09:00:00",
         {"2024-03-31 09:00:00 Sun", "2024-05-31 09:00:00 Fri", "2024-07-31 09:00:00 Wed"}},
        {"the anchor's day",
         monthlyTask(0),
         "2024-01-15 09:00:00",
         {"2024-02-15 09:00:00 Thu", "2024-03-15 09:00:00 Fri"}},
        {"last day",
         monthlyTask(1),
         "2024-01-31 09:00:00",
         {"2024-02-29 09:00:00 Thu", "2024-03-31 09:00:00 Sun", "2024-04-30 09:00:00 Tue"}},
        {"last day, common year", monthlyTask(1), "2023-01-31 09:00:00", {"2023-02-28 09:00:00 Tue"}},
        {"days 1 and 15",
         monthlyTask(2, "days:1,15"),
         "2024-01-01 09:00:00",
         {"2024-01-15 09:00:00 Mon", "2024-02-01 09:00:00 Thu"}},
        {"days 1 and 15 every 3 months",
         monthlyTask(2, "days:1,15", 3),
         "2024-01-15 09:00:00",
         {"2024-04-01 09:00:00 Mon", "2024-04-15 09:00:00 Mon"}},
        {"list without prefix is the single day",
         monthlyTask(2, "1,15", 1, 20),
         "2024-01-20 09:00:00",
         {"2024-02-20 09:00:00 Tue"}},
        {"31st on a Saturday moves to Monday",
         monthlyTask(0, std::nullopt, 1, 31, true),
         "2024-07-31 09:00:00",
         {"2024-09-02 09:00:00 Mon", "2024-10-31 09:00:00 Thu"}},
        {"second Tuesday",
         monthlyTask(3, "2,3"),
         "2024-01-09 09:00:00",
         {"2024-02-13 09:00:00 Tue", "2024-03-12 09:00:00 Tue"}},
        {"fifth Monday skips months without one",
         monthlyTask(3, "5,2"),
         "2024-01-29 09:00:00",
         {"2024-04-29 09:00:00 Mon", "2024-07-29 09:00:00 Mon"}},
        {"ordinal 0 is the last Friday", monthlyTask(3, "0,6"), "2024-01-26 09:00:00", {"2024-02-23 09:00:00 Fri"}},
        {"no pair: the anchor's third Wednesday",
         monthlyTask(3),
         "2024-01-17 09:00:00",
         {"2024-02-21 09:00:00 Wed", "2024-03-20 09:00:00 Wed"}},
        {"last Friday by the pair's second number",
         monthlyTask(4, "3,6"),
         "2024-01-26 09:00:00",
         {"2024-02-23 09:00:00 Fri", "2024-03-29 09:00:00 Fri"}},
        {"no April has a 31st", monthlyTask(0, std::nullopt, 12, 31), "2024-04-15 09:00:00", {"none"}},
        {"a local rule with a typing error",
         monthlyTask(0, " local:v1:chinese:4661:8:15"),
         "2024-01-15 09:00:00",
         {"none"}},
    };
    // The number of expected texts sets the number of steps, so nothing is checked beyond the last
    // one listed.
    for (const auto& c : cases) EXPECT_EQ(walk(c.task, c.anchor, int(c.expected.size())), c.expected) << c.name;
}

// September has no 31st, so its only occurrence is August's, shifted from Saturday to the 2nd. A
// search that began with the month of the reference time would miss it and return 31 October.
TEST_F(MonthlyYearlyOccurrences, WorkdayShiftOfThePreviousPeriodIsNotMissed) {
    auto task = monthlyTask(0, std::nullopt, 1, 31, true);
    EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(task, at("2024-07-31 09:00:00"), at("2024-09-01 12:00:00"))),
              "2024-09-02 09:00:00 Mon");
}

// The anchor supplies the time 09:30 to all lists, and its day to rules that have none of their
// own.
TEST_F(MonthlyYearlyOccurrences, MonthLists) {
    auto calendar = Platform::Calendar::current();
    auto month = [&](const ZVWidgetMonth33002TaskModel& task, int64_t year, int64_t m) {
        Texts out;
        for (auto t : WidgetManager::monthlyRepeatOccurrences(task, at("2024-01-05 09:30:00"), year, m, calendar)) {
            out.push_back(text(t));
        }
        return out;
    };
    // February 2024 has no 30th, so that entry falls away and only the last day remains.
    EXPECT_EQ(month(monthlyTask(2, "days:30,L"), 2024, 2), (Texts{"2024-02-29 09:30:00 Thu"}));
    // In April the 30th is also the last day; the two entries merge into one occurrence.
    EXPECT_EQ(month(monthlyTask(2, "days:30,L"), 2024, 4), (Texts{"2024-04-30 09:30:00 Tue"}));
    // 5 and 6 October 2024 are a Saturday and a Sunday. Both move to Monday the 7th, so duplicates
    // have to be removed after the shift, not just before it.
    EXPECT_EQ(month(monthlyTask(2, "days:5,6", 1, 0, true), 2024, 10), (Texts{"2024-10-07 09:30:00 Mon"}));
    // Without the workday setting, weekend dates stay where they are.
    EXPECT_EQ(month(monthlyTask(2, "days:1,15,L"), 2024, 6),
              (Texts{"2024-06-01 09:30:00 Sat", "2024-06-15 09:30:00 Sat", "2024-06-30 09:30:00 Sun"}));
    // A day index above 31 gives nothing in a single-day rule, whereas parseMonthDays clamps its
    // default day.
    EXPECT_EQ(month(monthlyTask(0, std::nullopt, 1, 40), 2024, 6), Texts{});
    EXPECT_EQ(month(monthlyTask(3, "9,2"), 2024, 6), Texts{});
    EXPECT_EQ(month(monthlyTask(4, "1,8"), 2024, 6), Texts{});
    // Month 13 is refused and not carried over into January of the next year.
    EXPECT_EQ(month(monthlyTask(0), 2024, 13), Texts{});
    // Extreme years and months must give an empty list and not overflow in the date arithmetic.
    EXPECT_EQ(month(monthlyTask(0), INT64_MAX, 1), Texts{});
    EXPECT_EQ(month(monthlyTask(1), INT64_MIN, INT64_MIN), Texts{});
}

// Rules without a date of their own take the month from the anchor: the last-day rule started on
// 28 February 2023 gives 29 February in 2024. The empty list combines the anchor's February with
// day index 30, a date that no year has, so the search ends with none. In the year-date list the
// step after 31 December wraps to the first entry, 15 January of the next year.
TEST_F(MonthlyYearlyOccurrences, YearlyRules) {
    struct Case {
        std::string name;
        ZVWidgetMonth33002TaskModel task;
        std::string anchor;
        Texts expected;
    } cases[] = {
        {"the anchor's date",
         yearlyTask(0),
         "2024-03-10 07:00:00",
         {"2025-03-10 07:00:00 Mon", "2026-03-10 07:00:00 Tue"}},
        {"29 February only in leap years",
         yearlyTask(2, "yearDates:2-29"),
         "2024-02-29 07:00:00",
         {"2028-02-29 07:00:00 Tue"}},
        {"last day of February",
         yearlyTask(1),
         "2023-02-28 07:00:00",
         {"2024-02-29 07:00:00 Thu", "2025-02-28 07:00:00 Fri"}},
        {"a year-date list in date order",
         yearlyTask(2, "yearDates:12-L,1-15,12-25"),
         "2024-01-15 07:00:00",
         {"2024-12-25 07:00:00 Wed", "2024-12-31 07:00:00 Tue", "2025-01-15 07:00:00 Wed"}},
        {"an empty year-date list falls on the 30th of the anchor's February",
         yearlyTask(2, "yearDates:", 1, 30),
         "2024-02-29 07:00:00",
         {"none"}},
        {"second Sunday of May",
         yearlyTask(3, "2,1"),
         "2024-05-12 07:00:00",
         {"2025-05-11 07:00:00 Sun", "2026-05-10 07:00:00 Sun"}},
        {"last Monday of the anchor's month", yearlyTask(4, "1,2"), "2024-05-27 07:00:00", {"2025-05-26 07:00:00 Mon"}},
        {"every 4 years", yearlyTask(0, std::nullopt, 4), "2024-03-10 07:00:00", {"2028-03-10 07:00:00 Fri"}},
    };
    for (const auto& c : cases) EXPECT_EQ(walk(c.task, c.anchor, int(c.expected.size())), c.expected) << c.name;

    // With interval 2 and a reference three years on, the scan starts in the anchor's year plus 4.
    EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(yearlyTask(0, std::nullopt, 2), at("2020-05-10 07:00:00"),
                                                       at("2023-06-01 00:00:00"))),
              "2024-05-10 07:00:00 Fri");
}

// The time of day comes from the components, not from an anchor. January 2024 begins on a Monday,
// so its Tuesdays are the 2nd and the 9th, and ordinal 2 gives the 9th.
TEST_F(MonthlyYearlyOccurrences, WeekdayOccurrences) {
    auto calendar = Platform::Calendar::current();
    Platform::DateComponents time{.hour = 18, .minute = 5, .second = 0};
    EXPECT_EQ(text(WidgetManager::weekdayOccurrence(2024, 1, 2, 3, time, calendar).value_or(0)),
              "2024-01-09 18:05:00 Tue");
    EXPECT_EQ(text(WidgetManager::weekdayOccurrence(2024, 1, -1, 2, time, calendar).value_or(0)),
              "2024-01-29 18:05:00 Mon");
    // The Mondays of February 2024 are the 5th, 12th, 19th and 26th; a fifth one is not carried
    // into March.
    EXPECT_EQ(WidgetManager::weekdayOccurrence(2024, 2, 5, 2, time, calendar), std::nullopt);
    EXPECT_EQ(WidgetManager::weekdayOccurrence(2024, 2, 1, 0, time, calendar), std::nullopt);
    // A huge ordinal must give none without overflowing when it is turned into a day number.
    EXPECT_EQ(WidgetManager::weekdayOccurrence(2024, 2, INT64_MAX, 2, time, calendar), std::nullopt);
    EXPECT_EQ(text(WidgetManager::lastWeekdayOccurrence(2024, 2, 5, time, calendar).value_or(0)),
              "2024-02-29 18:05:00 Thu");
    EXPECT_EQ(WidgetManager::lastWeekdayOccurrence(2024, 2, 8, time, calendar), std::nullopt);
}

// The same text yields a monthly or a yearly mode purely by the task's repeat type; with type 2 it
// yields no rule at all.
TEST_F(MonthlyYearlyOccurrences, LocalCalendarRulesOnlyForMonthlyAndYearlyTypes) {
    auto task = monthlyTask(0, "local:v1:chinese:4661:8:15:0");
    auto rule = WidgetManager::localCalendarRepeatRule(task);
    // Stops the test if there is no rule, because the next line dereferences it.
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->second, ZVLocalCalendarRepeatMode::monthly);
    task.repeatType = 4;
    EXPECT_EQ(WidgetManager::localCalendarRepeatRule(task)->second, ZVLocalCalendarRepeatMode::yearly);
    task.repeatType = 2;
    EXPECT_EQ(WidgetManager::localCalendarRepeatRule(task), std::nullopt);
    // The hand-off trims; the rule reader does not.
    task = monthlyTask(0, " local:v1:chinese:4661:8:15:0");
    EXPECT_EQ(WidgetManager::localCalendarRepeatRule(task), std::nullopt);
    // The result is 0 although an ordinary monthly rule would find 1 February from this anchor,
    // which shows that the unreadable local rule is not replaced by the ordinary one.
    EXPECT_EQ(WidgetManager::nextRepeatOccurrence(task, at("2024-01-01 00:00:00"), at("2024-01-01 00:00:00")), 0);
}

}  // namespace
}  // namespace quillet
