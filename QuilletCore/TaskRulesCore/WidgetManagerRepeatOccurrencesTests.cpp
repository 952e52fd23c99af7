/*
 * Checks the repeat step with tables of local date-times: a row's task, anchor and reference go
 * through nextRepeatOccurrence, and the result is compared as text with its weekday, where "none"
 * stands for 0. The helpers build tasks of one repeat type, and the fixture holds the environment
 * whose time zone some tests replace. A separate test compares the workday jump with plain
 * stepping, and another calls addingWorkdays directly.
 */
#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

namespace quillet {
namespace {

using testing::at;
using testing::repeatingTask;
using testing::text;

struct NextCase {
    std::string name;
    ZVWidgetMonth33002TaskModel task;
    std::string anchor;
    std::string after;
    std::string expected;  // local date-time with weekday, or "none"
};

void expectNext(const std::vector<NextCase>& cases) {
    for (const auto& c : cases) {
        // Rows hold text, and it becomes instants only here, so a zone set before the call applies
        // to the anchor, the reference and the printed result alike.
        EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(c.task, at(c.anchor), at(c.after))), c.expected) << c.name;
    }
}

ZVWidgetMonth33002TaskModel workdayTask(int64_t interval) {
    auto task = repeatingTask(1, 0, interval);
    task.repeatOnlyWorkDay = true;
    return task;
}

ZVWidgetMonth33002TaskModel weeklyTask(int64_t interval, std::optional<std::string> weekdays) {
    auto task = repeatingTask(2, 0, interval);
    task.repeatWeeklyString = std::move(weekdays);
    return task;
}

// The default window runs from 22:00 to 08:00, over midnight.
ZVWidgetMonth33002TaskModel hourlyTask(int64_t interval, bool window = false, int64_t start = 1320, int64_t end = 480) {
    auto task = repeatingTask(5, 0, interval);
    task.repeatSkipTimeRangeEnabled = window;
    task.repeatSkipStartMinuteOfDay = start;
    task.repeatSkipEndMinuteOfDay = end;
    return task;
}

class NextRepeatOccurrence : public ::testing::Test {
protected:
    testing::RepeatEnvironment environment;
};

// 2024-01-01 is a Monday.
TEST_F(NextRepeatOccurrence, DailyAndWorkdayRules) {
    // Every 2 days from 1 January gives 3, 5 and 7 January, so a reference on the 6th yields the
    // 7th. An interval of -4 acts as 1. Friday and Saturday both lead to Monday, since a weekend
    // start adds no workday of its own. The reference in March is far enough to take the jump.
    expectNext({
        {"daily", repeatingTask(1, 0), "2024-01-01 09:00:00", "2024-01-01 09:00:00", "2024-01-02 09:00:00 Tue"},
        {"every 3 days, reference before the anchor", repeatingTask(1, 0, 3), "2024-01-01 09:00:00",
         "2023-12-01 00:00:00", "2024-01-04 09:00:00 Thu"},
        {"every 2 days, reference 5 days on", repeatingTask(1, 0, 2), "2024-01-01 09:00:00", "2024-01-06 09:00:00",
         "2024-01-07 09:00:00 Sun"},
        {"interval below 1", repeatingTask(1, 0, -4), "2024-01-01 09:00:00", "2024-01-01 09:00:00",
         "2024-01-02 09:00:00 Tue"},
        {"workday from Friday", workdayTask(1), "2024-01-05 09:00:00", "2024-01-05 09:00:00",
         "2024-01-08 09:00:00 Mon"},
        {"workday from Saturday", workdayTask(1), "2024-01-06 09:00:00", "2024-01-06 09:00:00",
         "2024-01-08 09:00:00 Mon"},
        {"five workdays from Wednesday", workdayTask(5), "2024-01-03 09:00:00", "2024-01-03 09:00:00",
         "2024-01-10 09:00:00 Wed"},
        {"six workdays from Wednesday", workdayTask(6), "2024-01-03 09:00:00", "2024-01-03 09:00:00",
         "2024-01-11 09:00:00 Thu"},
        {"every 3 workdays, far reference", workdayTask(3), "2024-01-01 09:00:00", "2024-03-01 12:00:00",
         "2024-03-04 09:00:00 Mon"},
        {"unknown type 0", repeatingTask(0, 0), "2024-01-01 09:00:00", "2024-01-01 09:00:00", "none"},
        {"unknown type 6", repeatingTask(6, 0), "2024-01-01 09:00:00", "2024-01-01 09:00:00", "none"},
    });
}

TEST_F(NextRepeatOccurrence, PlainDailyStepsAreFixedSecondsWorkdayStepsKeepTheLocalTime) {
    environment.env().timeZone = "Europe/Berlin";
    // 09:00 in Berlin is 08:00 UTC before the change, and 24 hours later 08:00 UTC reads 10:00. In
    // the last row the reference is exactly 479 days of seconds away, which gives 342 workdays: a
    // jump of 337, then six single steps to 8 July.
    expectNext({
        {"daily over the spring change", repeatingTask(1, 0), "2024-03-30 09:00:00", "2024-03-30 09:00:00",
         "2024-03-31 10:00:00 Sun"},
        {"workday over the spring change", workdayTask(1), "2024-03-29 09:00:00", "2024-03-29 09:00:00",
         "2024-04-01 09:00:00 Mon"},
        {"workday, anchor a year before", workdayTask(1), "2023-03-15 09:00:00", "2024-07-06 10:00:00",
         "2024-07-08 09:00:00 Mon"},
    });
    environment.env().timeZone = "America/New_York";
    // In autumn the shift is the other way: 09:00 is 13:00 UTC, which reads 08:00 the next day,
    // while the workday rule stays at 09:00.
    expectNext({
        {"workday over the autumn change", workdayTask(1), "2024-11-01 09:00:00", "2024-11-01 09:00:00",
         "2024-11-04 09:00:00 Mon"},
        {"daily over the autumn change", repeatingTask(1, 0), "2024-11-02 09:00:00", "2024-11-02 09:00:00",
         "2024-11-03 08:00:00 Sun"},
    });
}

// The jump towards a far reference lands where plain workday steps from the anchor would.
TEST_F(NextRepeatOccurrence, WorkdayJumpAgreesWithSteppingFromTheAnchor) {
    environment.env().timeZone = "America/New_York";
    auto calendar = Platform::Calendar::current();
    // Intervals above 1 would expose a jump that leaves the grid. The references all lie more than
    // 15 days on, so every pair takes the jump; the one at 01:30 on 5 November 2023 falls in the
    // hour New York repeats.
    for (int64_t interval : {1, 2, 3, 7}) {
        int64_t anchor = at("2023-02-03 07:45:00");
        for (const char* reference : {"2023-03-20 12:00:00", "2023-11-05 01:30:00", "2024-06-01 00:00:00"}) {
            // Stepping goes on while it equals the reference, because the result must be strictly
            // later.
            int64_t stepped = anchor;
            while (stepped <= at(reference)) stepped = WidgetManager::addingWorkdays(interval, stepped, calendar);
            EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(workdayTask(interval), anchor, at(reference))),
                      text(stepped))
                << interval << " " << reference;
        }
    }
}

// A count of 0 behaves as 1. Seven workdays from Friday the 5th are the 8th to the 12th, then the
// 15th and 16th. From a Saturday, five end on the Friday, as Monday is the first. A count too
// large to reach gives 0.
TEST_F(NextRepeatOccurrence, AddingWorkdays) {
    auto calendar = Platform::Calendar::current();
    struct Case {
        int64_t count;
        std::string from, expected;
    } cases[] = {
        {1, "2024-01-05 09:00:00", "2024-01-08 09:00:00 Mon"},
        {0, "2024-01-05 09:00:00", "2024-01-08 09:00:00 Mon"},
        {1, "2024-01-07 09:00:00", "2024-01-08 09:00:00 Mon"},
        {5, "2024-01-03 09:00:00", "2024-01-10 09:00:00 Wed"},
        {7, "2024-01-05 09:00:00", "2024-01-16 09:00:00 Tue"},
        {5, "2024-01-06 09:00:00", "2024-01-12 09:00:00 Fri"},
        {INT64_MAX, "2024-01-05 09:00:00", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text(WidgetManager::addingWorkdays(c.count, at(c.from), calendar)), c.expected)
            << c.count << " from " << c.from;
    }
}

TEST_F(NextRepeatOccurrence, WeeklyRules) {
    // Weekdays run from 1 for Sunday to 7 for Saturday, so Sunday and the following Saturday share
    // a week, and Saturday to the next listed Sunday is 14 - 6 = 8 days. The far reference is
    // reached by way of 3, 15, 17 and 29 January. The list " 3,9" yields no weekday, so the plain
    // weekly grid applies; a usable 3 would have given Tuesday.
    expectNext({
        {"Mon,Wed from Monday", weeklyTask(1, "2,4"), "2024-01-01 10:00:00", "2024-01-01 10:00:00",
         "2024-01-03 10:00:00 Wed"},
        {"Mon,Wed from Wednesday", weeklyTask(1, "2,4"), "2024-01-03 10:00:00", "2024-01-03 10:00:00",
         "2024-01-08 10:00:00 Mon"},
        {"Mon,Wed, reference later", weeklyTask(1, "4,2"), "2024-01-01 10:00:00", "2024-01-03 12:00:00",
         "2024-01-08 10:00:00 Mon"},
        {"every 2 weeks Mon,Wed from Monday", weeklyTask(2, "2,4"), "2024-01-01 10:00:00", "2024-01-01 10:00:00",
         "2024-01-03 10:00:00 Wed"},
        {"every 2 weeks Mon,Wed from Wednesday", weeklyTask(2, "2,4"), "2024-01-03 10:00:00", "2024-01-03 10:00:00",
         "2024-01-15 10:00:00 Mon"},
        {"every 2 weeks Sun,Sat from Sunday", weeklyTask(2, "1,7"), "2023-12-31 10:00:00", "2023-12-31 10:00:00",
         "2024-01-06 10:00:00 Sat"},
        {"every 2 weeks Sun,Sat from Saturday", weeklyTask(2, "1,7"), "2024-01-06 10:00:00", "2024-01-06 10:00:00",
         "2024-01-14 10:00:00 Sun"},
        {"every 2 weeks, far reference", weeklyTask(2, "2,4"), "2024-01-01 10:00:00", "2024-01-20 00:00:00",
         "2024-01-29 10:00:00 Mon"},
        {"every 3 weeks, no list", weeklyTask(3, std::nullopt), "2024-01-01 10:00:00", "2024-01-01 10:00:00",
         "2024-01-22 10:00:00 Mon"},
        {"every week, unusable list", weeklyTask(1, " 3,9"), "2024-01-01 10:00:00", "2024-01-01 10:00:00",
         "2024-01-08 10:00:00 Mon"},
    });
}

TEST_F(NextRepeatOccurrence, HourlyRules) {
    // With the night window, 21:00 is free but the steps from 22:00 to 07:00 are skipped, and
    // 08:00 passes because the end is exclusive. Equal bounds make no window. A 24-hour step from
    // 23:00 meets the same skipped minute each time, so the result is 0.
    expectNext({
        {"interval 0 steps one hour", hourlyTask(0), "2024-01-01 10:00:00", "2024-01-01 10:00:00",
         "2024-01-01 11:00:00 Mon"},
        {"every 4 hours, reference 10 hours on", hourlyTask(4), "2024-01-01 08:00:00", "2024-01-01 18:00:00",
         "2024-01-01 20:00:00 Mon"},
        {"window lets 21:00 through", hourlyTask(1, true), "2024-01-01 20:00:00", "2024-01-01 20:00:00",
         "2024-01-01 21:00:00 Mon"},
        {"window skips the night", hourlyTask(1, true), "2024-01-01 21:00:00", "2024-01-01 21:00:00",
         "2024-01-02 08:00:00 Tue"},
        {"inactive window", hourlyTask(1, true, 600, 600), "2024-01-01 21:00:00", "2024-01-01 21:00:00",
         "2024-01-01 22:00:00 Mon"},
        {"daily-sized step stuck in the window", hourlyTask(24, true), "2024-01-01 23:00:00", "2024-01-01 23:00:00",
         "none"},
    });
}

}  // namespace
}  // namespace quillet
