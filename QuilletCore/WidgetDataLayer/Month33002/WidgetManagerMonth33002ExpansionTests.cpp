#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Task = ZVWidgetMonth33002TaskModel;

constexpr const char* kBerlin = "Europe/Berlin";

int64_t berlinTime(const std::string& text) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm", "en_US_POSIX", kBerlin)->seconds();
}

std::string berlinText(int64_t seconds) {
    return Platform::DateFormat::format(Platform::Date{double(seconds)}, "yyyy-MM-dd HH:mm", "en_US_POSIX", kBerlin);
}

// Berlin on Sunday 15 March 2026 at 10:00, weeks from Sunday; the range is the March grid, 1 March to 5 April.
class WidgetManagerMonth33002Expansion : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = kBerlin;
        test.setNow("2026-03-15 10:00:00");
        appGroupDefaults().set("currentFristWeekType", 1);
    }

    std::vector<std::string> expand(const Task& task, const std::string& from = "2026-03-01 00:00",
                                    const std::string& to = "2026-04-05 00:00") {
        std::vector<std::string> out;
        WidgetManager::expandMonth33002RepeatTask(task, berlinTime(from), berlinTime(to) + 1, [&](ZVWidgetModel&& row) {
            EXPECT_EQ(row.tmptriggerTime, row.triggerTime);
            out.push_back(berlinText(row.triggerTime));
        });
        return out;
    }

    static Task repeating(int64_t type, const std::string& anchor) {
        return Task{.title = "t", .triggerTime = berlinTime(anchor), .createTime = 1, .repeatType = type};
    }

    testing::TestEnvironment test;
};

TEST_F(WidgetManagerMonth33002Expansion, WeeklyDaysFromTheListOrTheAnchor) {
    auto task = repeating(2, "2026-02-01 09:15");  // a Sunday
    task.repeatWeeklyString = "2,4,9,word,+2";
    auto days = expand(task, "2026-03-01 00:00", "2026-03-15 00:00");
    EXPECT_EQ(days, (std::vector<std::string>{"2026-03-02 09:15", "2026-03-04 09:15", "2026-03-09 09:15",
                                              "2026-03-11 09:15"}));
    for (auto none : {std::optional<std::string>(), std::optional<std::string>("")}) {
        task.repeatWeeklyString = none;
        EXPECT_EQ(expand(task, "2026-03-01 00:00", "2026-03-15 00:00"),
                  (std::vector<std::string>{"2026-03-01 09:15", "2026-03-08 09:15"}));
    }
}

TEST_F(WidgetManagerMonth33002Expansion, EveryOtherWeekCountsFromTheAnchorsWeekStart) {
    // Anchored on Monday 23 February: weeks from Sunday start on 22 February, so 8 and 22 March are off weeks.
    auto task = repeating(2, "2026-02-23 18:00");
    task.repeatIntervalCount = 2;
    task.repeatWeeklyString = "1,2";
    EXPECT_EQ(
        expand(task, "2026-03-01 00:00", "2026-03-29 00:00"),
        (std::vector<std::string>{"2026-03-08 18:00", "2026-03-09 18:00", "2026-03-22 18:00", "2026-03-23 18:00"}));
    // Weeks from Monday: the anchor's week starts on 23 February, and 1 March (a Sunday) closes it.
    appGroupDefaults().set("currentFristWeekType", 2);
    EXPECT_EQ(
        expand(task, "2026-03-01 00:00", "2026-03-29 00:00"),
        (std::vector<std::string>{"2026-03-01 18:00", "2026-03-09 18:00", "2026-03-15 18:00", "2026-03-23 18:00"}));
}

TEST_F(WidgetManagerMonth33002Expansion, MonthlyRules) {
    auto later = repeating(3, "2026-05-01 09:00");
    later.repeatDayIndex = 1;
    EXPECT_TRUE(expand(later).empty());

    // 28 February and 28 March 2026 are Saturdays: both move to the Monday after, the first into March.
    auto workday = repeating(3, "2026-01-28 08:00");
    workday.repeatDayIndex = 28;
    workday.repeatOnlyWorkDay = true;
    EXPECT_EQ(expand(workday), (std::vector<std::string>{"2026-03-02 08:00", "2026-03-30 08:00"}));

    auto days = repeating(3, "2026-01-01 07:00");
    days.repeatMonthType = 2;
    days.repeatWeekInMonth = "days:1,15,L";
    EXPECT_EQ(expand(days), (std::vector<std::string>{"2026-03-01 07:00", "2026-03-15 07:00", "2026-03-31 07:00",
                                                      "2026-04-01 07:00"}));
}

TEST_F(WidgetManagerMonth33002Expansion, ALocalCalendarRuleWalksTheEngine) {
    // The 15th of each Chinese month: 3 March and 2 April 2026, never the Gregorian 3rd of the month.
    auto lunar = repeating(3, "2026-03-03 08:00");
    lunar.repeatWeekInMonth = "local:v1:chinese:4663:1:15:0";
    EXPECT_EQ(expand(lunar), (std::vector<std::string>{"2026-03-03 08:00", "2026-04-02 08:00"}));
    // A padded text still takes the engine walk (no Gregorian day walk), but the engine reads no rule from it:
    // only the anchor itself shows.
    lunar.repeatWeekInMonth = " local:v1:chinese:4663:1:15:0\n";
    EXPECT_EQ(expand(lunar), (std::vector<std::string>{"2026-03-03 08:00"}));
    // Made years ago, the walk starts near the grid and finds the same days.
    lunar = repeating(3, "2019-03-21 08:00");
    lunar.repeatWeekInMonth = "local:v1:chinese:4656:2:15:0";
    EXPECT_EQ(expand(lunar), (std::vector<std::string>{"2026-03-03 08:00", "2026-04-02 08:00"}));
}

TEST_F(WidgetManagerMonth33002Expansion, CountedEndsAreCountedFromTheAnchor) {
    auto weekly = repeating(2, "2026-02-22 10:00");
    weekly.repeatEndType = 2;
    weekly.repeatEndCounts = 5;
    EXPECT_EQ(expand(weekly), (std::vector<std::string>{"2026-03-01 10:00", "2026-03-08 10:00", "2026-03-15 10:00",
                                                        "2026-03-22 10:00"}));

    auto daily = repeating(1, "2026-02-27 09:00");
    daily.repeatEndType = 2;
    daily.repeatEndCounts = 3;
    EXPECT_EQ(expand(daily), (std::vector<std::string>{"2026-03-01 09:00"}));

    auto ended = repeating(1, "2026-02-01 09:00");
    ended.repeatEndType = 1;
    ended.repeatEndDate = berlinTime("2026-02-28 23:00");
    EXPECT_TRUE(expand(ended).empty());
    ended.repeatEndDate = berlinTime("2026-03-02 09:00");
    EXPECT_EQ(expand(ended), (std::vector<std::string>{"2026-03-01 09:00", "2026-03-02 09:00"}));
}

TEST_F(WidgetManagerMonth33002Expansion, DailySteps) {
    auto everyThird = repeating(1, "2026-02-19 09:00");
    everyThird.repeatIntervalCount = 3;
    auto days = expand(everyThird, "2026-03-01 00:00", "2026-03-10 00:00");
    EXPECT_EQ(days, (std::vector<std::string>{"2026-03-03 09:00", "2026-03-06 09:00", "2026-03-09 09:00"}));

    auto workdays = repeating(1, "2026-03-02 07:30");
    workdays.repeatOnlyWorkDay = true;
    EXPECT_EQ(
        expand(workdays, "2026-03-05 00:00", "2026-03-11 00:00"),
        (std::vector<std::string>{"2026-03-05 07:30", "2026-03-06 07:30", "2026-03-09 07:30", "2026-03-10 07:30"}));

    auto huge = repeating(1, "2026-02-19 09:00");
    huge.repeatIntervalCount = INT64_MAX / 1000;
    EXPECT_TRUE(expand(huge).empty());
    // Steps that still fit in 64 bits, up to the largest: no step from the anchor lands in the range.
    for (int64_t interval : {INT64_MAX / 86400, INT64_MAX / 86400 - 1, int64_t{1} << 40}) {
        huge.repeatIntervalCount = interval;
        EXPECT_TRUE(expand(huge).empty()) << interval;
        EXPECT_EQ(expand(huge, "2026-02-19 00:00", "2026-02-20 00:00"), (std::vector<std::string>{"2026-02-19 09:00"}));
    }
}

TEST_F(WidgetManagerMonth33002Expansion, HourlyTasksShowOneOccurrence) {
    auto hourly = repeating(5, "2026-03-01 08:00");
    hourly.repeatIntervalCount = 2;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 10:00"}));
    test.setNow("2026-03-15 10:30:00");
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 12:00"}));
    hourly.isFinish = true;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 10:00"}));
    // A finished task in a later range shows the range's first occurrence; an open one in an earlier range its
    // last (the range takes its end).
    EXPECT_EQ(expand(hourly, "2026-03-20 00:00", "2026-03-21 00:00"), (std::vector<std::string>{"2026-03-20 00:00"}));
    hourly.isFinish = false;
    EXPECT_EQ(expand(hourly, "2026-03-02 00:00", "2026-03-03 00:00"), (std::vector<std::string>{"2026-03-03 00:00"}));
}

TEST_F(WidgetManagerMonth33002Expansion, HourlySkipWindow) {
    test.setNow("2026-03-15 21:30:00");
    auto hourly = repeating(5, "2026-03-01 06:00");
    hourly.repeatSkipTimeRangeEnabled = true;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-16 08:00"}));  // 22:00 ... 07:59 is skipped
    hourly.isFinish = true;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 21:00"}));

    hourly.isFinish = false;
    hourly.repeatSkipStartMinuteOfDay = 1320;
    hourly.repeatSkipEndMinuteOfDay = 1320;  // start equal to end: nothing skipped
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 22:00"}));
    hourly.repeatSkipEndMinuteOfDay = 1440;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-15 22:00"}));

    // With a counted end the engine's iterated occurrences are picked from.
    hourly.repeatSkipEndMinuteOfDay = 480;
    hourly.repeatEndType = 2;
    hourly.repeatEndCounts = 1000;
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-16 08:00"}));

    // A negative start makes a window here, from midnight to the end; the repeat engine reads it as no window.
    hourly.repeatEndType = 0;
    hourly.repeatSkipStartMinuteOfDay = -60;
    test.setNow("2026-03-16 02:30:00");
    EXPECT_EQ(expand(hourly), (std::vector<std::string>{"2026-03-16 08:00"}));
    EXPECT_EQ(berlinText(WidgetManager::nextRepeatOccurrence(hourly, berlinTime("2026-03-16 02:00"),
                                                             berlinTime("2026-03-16 02:30"))),
              "2026-03-16 03:00");
}

TEST_F(WidgetManagerMonth33002Expansion, TaskRowsCarryTheTask) {
    Task task{.title = "Gym",
              .triggerTime = 100,
              .createTime = 7,
              .finishTime = 3,
              .updateTime = 4,
              .isFinish = true,
              .categoryName = "Health",
              .taskIndex = 5,
              .taskParentId = 9,
              .tasksymbol = "Flag_2",
              .repeatType = 2,
              .eventID = "e",
              .isPriority = true};
    auto row = WidgetManager::taskRow(task, 500);
    EXPECT_EQ(row, (ZVWidgetModel{.title = "Gym",
                                  .triggerTime = 500,
                                  .createTime = 7,
                                  .finishTime = 3,
                                  .updateTime = 4,
                                  .isFinish = true,
                                  .categoryName = "Health",
                                  .taskIndex = 5,
                                  .tmptriggerTime = 500,
                                  .tasksymbol = "Flag_2",
                                  .eventID = "e",
                                  .isPriority = true,
                                  .repeatType = 2}));
    task.repeatType = 0;
    EXPECT_EQ(WidgetManager::taskRow(task, 100).tmptriggerTime, 0);
    EXPECT_TRUE(expand(task).empty());
}

}  // namespace
}  // namespace quillet
