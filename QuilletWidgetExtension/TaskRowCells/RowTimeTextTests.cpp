/*
 * Pins the texts that task rows show for a due time, from the date and time patterns up to the
 * finished string. The fixture fixes the zone and the clock, which together decide what counts as
 * today. Each test then writes settings where it needs them, builds a style and a task, and
 * compares the results of the pattern and text functions. A test that changes the zone sets the
 * clock again after it.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;

// Sunday 15 March 2026, 10:00 in Berlin; English app language; settings absent unless a test sets them.
class RowTimeText : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 10:00:00");
    }
    testing::TestEnvironment test;
};

TEST_F(RowTimeText, PatternsFollowBothSettingsAndTheStyleId) {
    struct Case {
        // todayPattern is expected for a task due today at 18:30 and tomorrowPattern for one due
        // tomorrow at 09:00. todayRowPattern comes from a function that takes no task, so it is
        // the same for both.
        int64_t dateFormat, timeFormat;
        std::optional<std::string> widgetid;
        std::string datePattern, todayPattern, tomorrowPattern, todayRowPattern;
    };
    // Date format 1 puts the day first, while 0 and 2 put the month first. In the patterns with a
    // date, time formats 0 and 1 give the 24-hour clock, 2 and -1 the 12-hour one. The ids are
    // matched by case: "12001_App" drops the date from the today row pattern, "12001_app" keeps
    // it.
    const Case cases[] = {
        {0, 0, "12001", "MM/dd", "HH:mm", "HH:mm MM/dd", "HH:mm"},
        {1, 1, "12001", "dd/MM", "HH:mm", "HH:mm dd/MM", "HH:mm"},
        {2, 2, "12001", "MM/dd", "HH:mm", "hh:mm aa MM/dd", "hh:mm aa"},
        {0, -1, "12001_App", "MM/dd", "hh:mm aa", "hh:mm aa MM/dd", "hh:mm aa"},
        {0, 2, "12001_app", "MM/dd", "HH:mm", "hh:mm aa MM/dd", "hh:mm aa MM/dd"},
        {1, 2, "11001", "dd/MM", "HH:mm", "hh:mm aa dd/MM", "hh:mm aa dd/MM"},
        {1, 0, std::nullopt, "dd/MM", "HH:mm", "HH:mm dd/MM", "HH:mm dd/MM"},
        {0, 0, "32001", "MM/dd", "HH:mm", "HH:mm MM/dd", "HH:mm"},
        // Date-less ids: no day text, so even a task due today gets the pattern with date.
        {0, 2, "32001_App", "", "hh:mm aa MM/dd", "hh:mm aa MM/dd", "hh:mm aa"},
        {1, 0, "23001_App", "", "HH:mm dd/MM", "HH:mm dd/MM", "HH:mm"},
    };
    auto today = taskRow(false, localTime("2026-03-15 18:30:00"));
    auto tomorrow = taskRow(false, localTime("2026-03-16 09:00:00"));
    for (const auto& c : cases) {
        setSetting("currentDateFormat", c.dateFormat);
        setSetting("currentTimeFormat", c.timeFormat);
        auto style = styleRow(std::nullopt, c.widgetid);
        SCOPED_TRACE(c.widgetid.value_or("(none)") + " " + std::to_string(c.dateFormat) + "/" +
                     std::to_string(c.timeFormat));
        EXPECT_EQ(rowDatePattern(style), c.datePattern);
        EXPECT_EQ(rowTimePattern(today, style), c.todayPattern);
        EXPECT_EQ(rowTimePattern(tomorrow, style), c.tomorrowPattern);
        EXPECT_EQ(todayRowTimePattern(style), c.todayRowPattern);
    }
}

TEST_F(RowTimeText, TextsOfTimedAndDateOnlyTasks) {
    // With day first, the 12-hour clock and widget 12001 the three functions all differ: 18:30
    // today reads "18:30", "06:30 PM" and "18:30 15/03".
    setSetting("currentDateFormat", 1);
    setSetting("currentTimeFormat", 2);
    auto style = styleRow(std::nullopt, "12001");
    struct Case {
        std::string when;
        bool onlyDay;
        std::string rowText, todayRowText, decoratedText;
    };
    // The decorated text takes no style. It keeps the 24-hour clock and the date in every case
    // here, and a date-only task due today gives "15/03" there, not the word "Today".
    const Case cases[] = {
        {"2026-03-15 18:30:00", false, "18:30", "06:30 PM", "18:30 15/03"},
        {"2026-03-16 09:05:00", false, "09:05 AM 16/03", "09:05 AM", "09:05 16/03"},
        {"2026-03-15 00:00:00", true, "Today", "Today", "15/03"},
        {"2026-03-16 00:00:00", true, "16/03", "16/03", "16/03"},
        // The same month and day of another year is not today.
        {"2025-03-15 00:00:00", true, "15/03", "15/03", "15/03"},
        {"2025-03-15 18:30:00", false, "06:30 PM 15/03", "06:30 PM", "18:30 15/03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        auto task = taskRow(false, localTime(c.when), c.onlyDay);
        EXPECT_EQ(rowTimeText(task, style), c.rowText);
        EXPECT_EQ(todayRowTimeText(task, style), c.todayRowText);
        EXPECT_EQ(decoratedTodayRowTimeText(task), c.decoratedText);
    }
    // Both 0 and -1 stand for no due time, with or without the date-only flag, and must give empty
    // text rather than a day in 1970.
    for (int64_t unset : {0, -1}) {
        for (bool onlyDay : {false, true}) {
            auto task = taskRow(false, unset, onlyDay);
            EXPECT_EQ(rowTimeText(task, style), "");
            EXPECT_EQ(todayRowTimeText(task, style), "");
            EXPECT_EQ(decoratedTodayRowTimeText(task), "");
        }
    }
}

TEST_F(RowTimeText, DateLessStylesShowNoDayAndReportTheUnreadableText) {
    auto style = styleRow(std::nullopt, "32001_App");
    // The capture is opened before the call so that it holds what that call prints. The whole list
    // is compared below, so a second line would fail as well as a missing one.
    Platform::Console::Capture console;
    EXPECT_EQ(rowTimeText(taskRow(false, localTime("2026-03-15 00:00:00"), true), style), "");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Invalid date format: "});
}

TEST_F(RowTimeText, TodayIsTheLocalDayOfTheDeviceZone) {
    // This local day has only 23 hours, so 24 hours after its midnight is already 01:00 on the
    // 9th. Today must therefore be found by calendar day, not by counting seconds.
    test.env().timeZone = "America/New_York";
    test.setNow("2026-03-08 23:30:00");  // the day clocks sprang forward
    auto style = styleRow(std::nullopt, "12001");
    auto lateToday = taskRow(false, localTime("2026-03-08 23:59:59"), true);
    auto earlyToday = taskRow(false, localTime("2026-03-08 00:00:00"), true);
    // Only half an hour after the clock's time, yet on the next local day, so it shows its date.
    auto nextDay = taskRow(false, localTime("2026-03-09 00:00:00"), true);
    EXPECT_EQ(rowTimeText(lateToday, style), "Today");
    EXPECT_EQ(rowTimeText(earlyToday, style), "Today");
    EXPECT_EQ(rowTimeText(nextDay, style), "03/09");
}

TEST_F(RowTimeText, HomeTodayFollowsTheAppLanguage) {
    // The word is looked up in the language current at the call, so the switch has to come first.
    Platform::Localization::setCurrentLanguage("zh-Hans");
    auto task = taskRow(false, localTime("2026-03-15 00:00:00"), true);
    EXPECT_EQ(todayRowDateText(task), "今天");
}

}  // namespace
}  // namespace quillet
