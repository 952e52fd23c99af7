/*
 * Checks the month calendar model against a fixed clock, time zone and first weekday, all of which
 * the fixture sets before a test body runs. Tests build task documents from local time texts, pass
 * them to the grid, week strip, day list or whole-state functions, and compare plain values such
 * as day numbers and titles. The shared defaults are both input (date pattern, first weekday,
 * selected day) and output (first-use and all-done flags), so the order of calls within a test
 * matters. Tests of console lines open a capture just before the calls they judge.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using testing::localTime;
using testing::monthDocument;
using testing::monthTask;

// Keeps the test environment as a member, so that clock, zone and defaults are in place before
// SetUp changes them.
class MonthCalendarModel : public ::testing::Test {
protected:
    // The zone comes first because a local time text names an instant only within a zone. The
    // present day is then Sunday 15 March 2026 and weeks start on Sunday (type 1) unless a test
    // chooses otherwise.
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 09:30:00");
        appGroupDefaults().set("currentFristWeekType", 1);
    }
    // The days of the shown month that carry the task mark.
    static std::set<int64_t> markedDays(const std::vector<ZVMonthWidgetModel>& cells) {
        // A set makes the result independent of cell order and of how many tasks share a day. Day
        // numbers suffice as keys because the cells of neighbouring months carry no task mark.
        std::set<int64_t> days;
        for (const auto& cell : cells) {
            if (cell.isHasTask) days.insert(cell.monthDay);
        }
        return days;
    }
    // Keeps the list's order, since several tests compare it exactly. A task without a title would
    // show up as an empty text and fail the comparison instead of vanishing from it.
    static std::vector<std::string> titles(const std::vector<ZVWidgetModel>& tasks) {
        std::vector<std::string> out;
        for (const auto& task : tasks) out.push_back(task.title.value_or(""));
        return out;
    }

    testing::TestEnvironment test;
};

// Cell counts follow from leading days plus month length, filled up to full weeks. February 2026
// from Monday has 6 leading cells (26 to 31 January) and 28 days, 34 in all, so one trailing cell
// makes 35 and the last number is 1. March from Sunday has 31 days and needs 4 trailing cells.
TEST_F(MonthCalendarModel, MonthGridsWithSundayAndMondayFirstWeeks) {
    const struct {
        const char* now;
        int firstWeekType;
        size_t cells;
        int64_t firstDay;
        bool firstIsOtherMonth;
        int64_t lastDay;
        size_t otherMonthCells;
    } cases[] = {
        // February 2026 starts on a Sunday: no leading cell, four rows.
        {"2026-02-10 12:00:00", 1, 28, 1, false, 28, 0},
        {"2026-02-10 12:00:00", 2, 35, 26, true, 1, 7},
        // March 2026 from Monday: six leading cells, six rows, five trailing cells.
        {"2026-03-15 12:00:00", 2, 42, 23, true, 5, 11},
        {"2026-03-15 12:00:00", 1, 35, 1, false, 4, 4},
    };
    for (const auto& c : cases) {
        test.setNow(c.now);
        appGroupDefaults().set("currentFristWeekType", c.firstWeekType);
        auto cells = makeMonthDays(monthDocument({}), "");
        // Names the case in each failure message, as all four run through the same assertions.
        std::string label = std::string(c.now) + " first weekday " + std::to_string(c.firstWeekType);
        ASSERT_EQ(cells.size(), c.cells) << label;
        EXPECT_EQ(cells.front().monthDay, c.firstDay) << label;
        EXPECT_EQ(cells.front().isOtherMonth, c.firstIsOtherMonth) << label;
        EXPECT_EQ(cells.back().monthDay, c.lastDay) << label;
        size_t others = 0;
        for (const auto& cell : cells) {
            // The flag adds 0 or 1, so this counts leading and trailing cells together: 6 + 5 = 11
            // for March from Monday.
            others += cell.isOtherMonth;
            if (cell.isOtherMonth) {
                EXPECT_FALSE(cell.monthDateString || cell.isHasTask || cell.isToday) << label;
            }
        }
        EXPECT_EQ(others, c.otherMonthCells) << label;
    }
}

// The selected mark rests on equal texts, so the grid has to write its day texts in the same
// pattern as the selected day. "05/03/2026" is 5 March under pattern 1, while pattern 2 writes
// that day as "03/05/2026".
TEST_F(MonthCalendarModel, DayTextsAndTaskKeysFollowTheUsersDatePattern) {
    const struct {
        int64_t dateFormat;
        const char* selected;
    } cases[] = {{0, "2026/03/05"}, {1, "05/03/2026"}, {2, "03/05/2026"}};
    // One document serves all patterns, because a task stores an instant and not a day text.
    auto document = monthDocument({monthTask("Dentist", localTime("2026-03-05 10:00:00"))});
    for (const auto& c : cases) {
        appGroupDefaults().set("currentDateFormat", c.dateFormat);
        auto cells = makeMonthDays(document, c.selected);
        const auto& fifth = cells[4];  // March 2026 starts on the first weekday, Sunday
        EXPECT_EQ(fifth.monthDay, 5);
        EXPECT_EQ(fifth.monthDateString, c.selected);
        EXPECT_TRUE(fifth.isToday) << c.selected;
        EXPECT_TRUE(fifth.isHasTask) << c.selected;
        EXPECT_FALSE(cells[5].isToday);
        EXPECT_EQ(markedDays(cells), (std::set<int64_t>{5}));
    }
}

// The grid marks a task from the month's very first second on (a strict bound would leave the 1st unmarked).
TEST_F(MonthCalendarModel, TaskAtMidnightOfTheFirstMarksDayOneInGridAndStrip) {
    // 3 March 2026 is a Tuesday, so the week from Sunday begins on the 1st and the strip's first
    // cell is the month's first day. The February task ends one second before that midnight and
    // must mark neither the grid nor the strip.
    test.setNow("2026-03-03 12:00:00");
    auto document = monthDocument({monthTask("Rent", localTime("2026-03-01 00:00:00")),
                                   monthTask("Last of February", localTime("2026-02-28 23:59:59"))});
    EXPECT_EQ(markedDays(makeMonthDays(document, "")), (std::set<int64_t>{1}));
    auto strip = makeWeekStrip(document, "");
    ASSERT_EQ(strip.size(), 7u);
    EXPECT_EQ(strip[0]->weekTimeString, "2026/03/01");
    EXPECT_TRUE(strip[0]->isHasTask);
    EXPECT_FALSE(strip[1]->isHasTask);
}

// A day computed as 86400 seconds after the previous one would drift by an hour after each clock
// change and put the tasks near midnight on the wrong day. The times therefore sit on both sides
// of the day boundaries.
TEST_F(MonthCalendarModel, GridsOfDaylightSavingMonthsMarkEachTaskOnItsOwnDay) {
    const struct {
        const char* zone;
        const char* now;
        std::vector<const char*> times;
        std::set<int64_t> days;
    } cases[] = {
        // Berlin springs forward on 29 March: that day has 23 hours.
        {"Europe/Berlin",
         "2026-03-15 12:00:00",
         {"2026-03-28 23:30:00", "2026-03-29 00:00:00", "2026-03-29 23:59:59", "2026-03-30 00:00:00"},
         {28, 29, 30}},
        // Santiago skips midnight on 6 September: the day starts at 01:00.
        {"America/Santiago",
         "2026-09-15 12:00:00",
         {"2026-09-05 23:59:59", "2026-09-06 01:00:00", "2026-09-06 23:59:59", "2026-09-07 00:00:00"},
         {5, 6, 7}},
        // Santiago falls back at midnight of 5 April: 4 April has 25 hours.
        {"America/Santiago",
         "2026-04-15 12:00:00",
         {"2026-04-03 23:59:59", "2026-04-04 23:30:00", "2026-04-05 00:00:00"},
         {3, 4, 5}},
    };
    for (const auto& c : cases) {
        test.env().timeZone = c.zone;
        test.setNow(c.now);
        std::vector<ZVWidgetModel> tasks;
        // Tasks are built after the zone is set, because the same text is another instant in
        // another zone. The time doubles as the title, as an untitled task would mark nothing.
        for (const char* time : c.times) tasks.push_back(monthTask(time, localTime(time)));
        EXPECT_EQ(markedDays(makeMonthDays(monthDocument(tasks), "")), c.days) << c.zone << " " << c.now;
    }
}

// The day list covers the selected local calendar day, [its start, the next day's start), in both views.
TEST_F(MonthCalendarModel, DayListsCoverTheLocalCalendarDayInBothViews) {
    // The added seconds reach instants that a local time text cannot name unambiguously: on a
    // 25-hour day 23:30 occurs twice, and only an offset from the day's start picks the second
    // one.
    const struct {
        const char* zone;
        const char* selected;
        std::vector<std::pair<const char*, int64_t>> listed;     // local time, seconds added
        std::vector<std::pair<const char*, int64_t>> notListed;  // local time, seconds added
    } cases[] = {
        {"Europe/Berlin",
         "2026/03/10",
         {{"2026-03-10 00:00:00", 0}, {"2026-03-10 23:59:59", 0}},
         {{"2026-03-09 23:59:59", 0}, {"2026-03-11 00:00:00", 0}}},
        // 23 hours: the next midnight is 23 hours after the start.
        {"Europe/Berlin", "2026/03/29", {{"2026-03-29 23:59:59", 0}}, {{"2026-03-30 00:00:00", 0}}},
        // 25 hours: the second 23:30 lies 24.5 hours after the start.
        {"America/Santiago", "2026/04/04", {{"2026-04-04 00:00:00", 88200}}, {{"2026-04-05 00:00:00", 0}}},
        {"America/Santiago", "2026/09/06", {{"2026-09-06 01:00:00", 0}}, {{"2026-09-07 00:00:00", 0}}},
    };
    for (const auto& c : cases) {
        test.env().timeZone = c.zone;
        // The present day differs from the selected day in each case, and in two zones even the
        // month does, so the lists must follow the selected day and not the clock.
        test.setNow("2026-03-15 09:30:00");
        std::vector<ZVWidgetModel> tasks;
        std::vector<std::string> expected;
        for (const auto& [time, plus] : c.listed) {
            tasks.push_back(monthTask(std::string("in ") + time, localTime(time) + plus));
            expected.push_back(tasks.back().title.value());
        }
        for (const auto& [time, plus] : c.notListed) {
            tasks.push_back(monthTask(std::string("out ") + time, localTime(time) + plus));
        }
        // An occurrence of a repeating task at the very start of the day belongs to it too.
        auto repeating = monthTask("repeating", 100);
        // The task's own trigger time of 100 seconds lies in 1970, so only the occurrence time can
        // bring it into the selected day. The first ten characters of the listed time are its
        // date. On 6 September in Santiago that midnight is skipped, and the row is expected all
        // the same.
        repeating.tmptriggerTime = localTime(std::string(c.listed.front().first).substr(0, 10) + " 00:00:00");
        tasks.push_back(repeating);
        // Expected last although its occurrence opens the day: unfinished tasks keep the
        // document's order and are not sorted by time.
        expected.push_back("repeating");
        ZVWidgetStyleModel style;
        for (const char* code : {"33001", "32001"}) {
            EXPECT_EQ(titles(makeDisplayTasks(style, monthDocument(tasks), c.selected, code)), expected)
                << c.zone << " " << c.selected << " " << code;
        }
    }
}

// The calls build on each other. The first one shows real tasks under "33001", so the later empty
// lists of that view are really empty and not filled with sample rows.
TEST_F(MonthCalendarModel, DayListOrderLimitAndAllDoneFlag) {
    const int64_t noon = localTime("2026-03-15 12:00:00");
    std::vector<ZVWidgetModel> tasks;
    // Odd numbers below 10 are finished: t1, t3, t5, t7 and t9. That leaves seven unfinished
    // tasks, and the limit of 10 has room for three finished ones, so t7 and t9 drop out. Cutting
    // to 10 before ordering would instead lose the unfinished t10 and t11.
    for (int i = 0; i < 12; ++i) tasks.push_back(monthTask("t" + std::to_string(i), noon + i, i % 2 == 1 && i < 10));
    ZVWidgetStyleModel shown;
    shown.showCompletedTask = true;
    EXPECT_EQ(titles(makeDisplayTasks(shown, monthDocument(tasks), "2026/03/15", "33001")),
              (std::vector<std::string>{"t0", "t2", "t4", "t6", "t8", "t10", "t11", "t1", "t3", "t5"}));
    // Finished tasks that are listed do not make the day "all done"; neither would a mix with
    // unfinished ones.
    EXPECT_FALSE(appGroupDefaults().boolean("isAllTasksCompete33001"));

    std::vector<ZVWidgetModel> done = {monthTask("a", noon, true), monthTask("b", noon + 1, true)};
    ZVWidgetStyleModel hidden;
    // The default style hides finished tasks. With both tasks done nothing is left to list, and
    // the flag tells this apart from a day that never had a task.
    EXPECT_TRUE(makeDisplayTasks(hidden, monthDocument(done), "2026/03/15", "33001").empty());
    EXPECT_TRUE(appGroupDefaults().boolean("isAllTasksCompete33001"));
    // The same day with finished tasks shown lists both and clears the flag again, so the flag
    // describes the latest call.
    EXPECT_EQ(makeDisplayTasks(shown, monthDocument(done), "2026/03/15", "33001").size(), 2u);
    EXPECT_FALSE(appGroupDefaults().boolean("isAllTasksCompete33001"));
    // A day without any task is not "all done".
    makeDisplayTasks(hidden, monthDocument(done), "2026/03/16", "33001");
    EXPECT_FALSE(appGroupDefaults().boolean("isAllTasksCompete33001"));
    // The key ends in the view's code, so calls for the large view leave no value at all for the
    // medium one.
    EXPECT_FALSE(appGroupDefaults().object("isAllTasksCompete32001"));
}

// Follows one view through its first use: samples, then a real task, then a day that is empty for
// good.
TEST_F(MonthCalendarModel, SampleRowsUntilARealTaskWasShown) {
    ZVWidgetStyleModel style;
    const auto empty = monthDocument({});
    EXPECT_EQ(
        titles(makeDisplayTasks(style, empty, "2026/03/15", "32001")),
        (std::vector<std::string>{"Tap + to add a task", "Tick the box when it is done", "Plan your day in Quillet"}));
    // Sample rows do not count as real tasks; if they set the flag, they would disappear after a
    // single render.
    EXPECT_FALSE(appGroupDefaults().boolean("32001"));
    auto document = monthDocument({monthTask("Real", localTime("2026-03-15 08:00:00"))});
    EXPECT_EQ(titles(makeDisplayTasks(style, document, "2026/03/15", "32001")), std::vector<std::string>{"Real"});
    EXPECT_TRUE(appGroupDefaults().boolean("32001"));
    // The same empty document that gave three sample rows above now gives none, since the flag
    // outlives the task that set it.
    EXPECT_TRUE(makeDisplayTasks(style, empty, "2026/03/15", "32001").empty());
    EXPECT_FALSE(appGroupDefaults().boolean("33001")) << "each view keeps its own first-use flag";
}

// An empty category and "All" both let every titled task through, including the one without a
// category. "Work" requires a match and so drops the uncategorised task as well as "home". The
// untitled task is missing from all three lists.
TEST_F(MonthCalendarModel, CategoryFilterAndUntitledTasks) {
    const int64_t noon = localTime("2026-03-15 12:00:00");
    auto uncategorised = monthTask("none", noon + 2);
    uncategorised.categoryName.reset();
    auto untitled = monthTask("", noon + 3);
    auto document =
        monthDocument({monthTask("work", noon), monthTask("home", noon + 1, false, "Home"), uncategorised, untitled});
    const struct {
        const char* category;
        std::vector<std::string> listed;
    } cases[] = {{"", {"work", "home", "none"}}, {"All", {"work", "home", "none"}}, {"Work", {"work"}}};
    for (const auto& c : cases) {
        ZVWidgetStyleModel style;
        style.selTaskCategoryName = c.category;
        EXPECT_EQ(titles(makeDisplayTasks(style, document, "2026/03/15", "33001")), c.listed) << c.category;
    }
}

// The strip shows the present week and takes just the weekday from the selected day. Wednesday is
// number 4, at index 3 when the week runs from Sunday and at index 2 when it runs from Monday.
TEST_F(MonthCalendarModel, WeekStripMarksTheSelectedWeekdayInThePresentWeek) {
    test.setNow("2026-03-18 09:00:00");  // a Wednesday
    auto document = monthDocument({monthTask("Thursday", localTime("2026-03-19 18:00:00"))});
    const struct {
        int firstWeekType;
        std::vector<int64_t> numbers;
        size_t selectedIndex;
        size_t thursdayIndex;
    } cases[] = {{1, {1, 2, 3, 4, 5, 6, 7}, 3, 4}, {2, {2, 3, 4, 5, 6, 7, 1}, 2, 3}};
    for (const auto& c : cases) {
        appGroupDefaults().set("currentFristWeekType", c.firstWeekType);
        // A Wednesday two weeks back marks this week's Wednesday.
        auto strip = makeWeekStrip(document, "2026/03/04");
        ASSERT_EQ(strip.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            // A Monday start rotates the cells but keeps the numbering, so Sunday stays 1 and
            // moves to the end.
            EXPECT_EQ(strip[i]->weekTextNumber, c.numbers[i]);
            EXPECT_EQ(strip[i]->isToday, i == c.selectedIndex) << i;
            EXPECT_EQ(strip[i]->isHasTask, i == c.thursdayIndex) << i;
        }
        EXPECT_EQ(strip[c.selectedIndex]->weekText, "W");
        // The cell's date is the 19th of the present week, not the 5th, which is the Thursday of
        // the selected day's week.
        EXPECT_EQ(strip[c.thursdayIndex]->weekTimeString, "2026/03/19");
        // A selected day that is no day marks nothing.
        for (const auto& cell : makeWeekStrip(document, "someday")) EXPECT_FALSE(cell->isToday);
    }
}

// "03/04/2026" shows why the order of patterns matters: day first makes it Friday 3 April (6),
// month first Wednesday 4 March (4). "18/03/2026" under pattern 0 succeeds through a later
// pattern, the unknown setting 7 still reads a year-first text, and hyphens fit none.
TEST_F(MonthCalendarModel, WeekdayNumbersTryTheUsersPatternFirst) {
    const struct {
        int64_t dateFormat;
        const char* text;
        std::optional<int> weekday;
    } cases[] = {
        {0, "2026/03/18", 4}, {0, "18/03/2026", 4}, {1, "03/04/2026", 6},
        {2, "03/04/2026", 4}, {7, "2026/03/22", 1}, {0, "2026-03-18", std::nullopt},
    };
    for (const auto& c : cases) {
        appGroupDefaults().set("currentDateFormat", c.dateFormat);
        EXPECT_EQ(convertDateToWeekdayNumber(c.text), c.weekday) << c.dateFormat << " " << c.text;
    }
    // Opened after the loop, so that the line printed for the hyphenated text above is not
    // captured. With setting 1 the message lists the day-first pattern at the head and the other
    // two behind it.
    Platform::Console::Capture console;
    appGroupDefaults().set("currentDateFormat", 1);
    EXPECT_FALSE(convertDateToWeekdayNumber(""));
    EXPECT_FALSE(convertDateToWeekdayNumber("soon"));
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"⚠️ convertDateToWeekdayNumber: dateString is empty",
                                        "⚠️ convertDateToWeekdayNumber: Failed to parse date string 'soon' with "
                                        "formats: [\"dd/MM/yyyy\", \"yyyy/MM/dd\", \"MM/dd/yyyy\"]"}));
}

// Each failure only prints a line; the returned text is the same. The inner scopes end one capture
// before the next begins, so each sees the lines of its own call.
TEST_F(MonthCalendarModel, EmptyDayTextAndItsConsoleLines) {
    auto& defaults = appGroupDefaults();
    {
        Platform::Console::Capture console;
        EXPECT_EQ(monthNoTaskTitle(), "No tasks");
        EXPECT_EQ(console.lines(), std::vector<std::string>{"无法获取缓存中的时间戳或日期字符串"});
    }
    // With the range stored, the function gets as far as reading the day. "2026/03/40" has the
    // right shape but names no day, which leads to the other console line.
    defaults.set("cachemonthbeginTime", int64_t{1772319600});
    defaults.set("cachemonthendTime", int64_t{1774994399});
    defaults.set("dateTimeString", std::string("2026/03/40"));
    {
        Platform::Console::Capture console;
        EXPECT_EQ(monthNoTaskTitle(), "No tasks");
        EXPECT_EQ(console.lines(), std::vector<std::string>{"无法将 currentday 转换为 Date 对象"});
    }
    defaults.set("dateTimeString", std::string("2026/03/20"));
    Platform::Console::Capture console;
    monthNoTaskTitle();
    EXPECT_TRUE(console.lines().empty());
}

// Without a stored day both functions fall back to the present one, and the text follows the date
// pattern.
TEST_F(MonthCalendarModel, SelectedDayTitleAndSelectedDayText) {
    auto& defaults = appGroupDefaults();
    EXPECT_EQ(selectedDayTitle(), "Today");
    EXPECT_EQ(selectedWidgetDayString(), "2026/03/15");
    defaults.set("currentDateFormat", 1);
    EXPECT_EQ(selectedWidgetDayString(), "15/03/2026");
    // A stored day equal to the present one is titled "Today"; the 18th, three days later, gets
    // its weekday name.
    defaults.set("dateTimeString", std::string("15/03/2026"));
    EXPECT_EQ(selectedDayTitle(), "Today");
    defaults.set("dateTimeString", std::string("18/03/2026"));
    EXPECT_EQ(selectedDayTitle(), "Wednesday");
    EXPECT_EQ(selectedWidgetDayString(), "18/03/2026");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(selectedDayTitle(), "星期三");
    // Back to English, because the title is localised and the last check expects the English
    // "Today".
    Platform::Localization::setCurrentLanguage("en");
    Platform::Console::Capture console;
    // The text is year first while the setting is still day first. Unlike the weekday conversion,
    // the title tries no other pattern: it falls back to "Today" and prints a line.
    defaults.set("dateTimeString", std::string("2026/03/18"));
    EXPECT_EQ(selectedDayTitle(), "Today");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Invalid date format"});
}

TEST_F(MonthCalendarModel, ReloadFillsTheStateAndRefreshesTheEmptyTextAtMostOncePerSecond) {
    // Negative infinity puts the last refresh infinitely far back, so the first reload is sure to
    // refresh. A local value keeps the test apart from the process-wide times of the real views.
    std::atomic<double> lastReload{-std::numeric_limits<double>::infinity()};
    const MonthViewKind kind{
        .widgetCode = "32001", .refreshLine = "refreshed", .lastReload = &lastReload, .titlesSelectedDay = true};
    // Stored before the initial state is made, which already reads the selected day.
    appGroupDefaults().set("dateTimeString", std::string("2026/03/18"));
    auto document = monthDocument({monthTask("Wednesday", localTime("2026-03-18 10:00:00"))});
    auto initial = MonthViewState::initial();
    EXPECT_EQ(initial.currentDay, "2026/03/18");
    // Marker values show which fields a reload replaces: the day gives way to the stored one each
    // time, the empty-day text only on a refresh.
    initial.currentDay = "stale";
    initial.showNoTaskText = "initial";

    // Counts just the refresh line, because the month cache range is not stored here and making
    // the text prints a line of its own.
    auto refreshed = [](const Platform::Console::Capture& console) {
        auto lines = console.lines();
        return std::count(lines.begin(), lines.end(), "refreshed");
    };
    {
        Platform::Console::Capture console;
        auto state = reloadMonthViewState(kind, ZVWidgetStyleModel{}, document, initial);
        EXPECT_EQ(state.currentDay, "2026/03/18");
        EXPECT_EQ(state.weekShowString, "Wednesday");
        EXPECT_EQ(state.dateLists.size(), 35u);
        EXPECT_EQ(state.weekList.size(), 7u);
        // The 7 cells of the strip plus the 35 of March from Sunday.
        EXPECT_EQ(state.gridCellCount(), 42u);
        EXPECT_EQ(titles(state.todayLists), std::vector<std::string>{"Wednesday"});
        EXPECT_EQ(state.showNoTaskText, "No tasks");
        EXPECT_EQ(refreshed(console), 1);
    }
    {
        Platform::Console::Capture console;
        // Exactly one second later is still too early: the gap has to exceed a second, and the
        // text passed in stays.
        test.env().fixedNow = test.env().fixedNow->addingSeconds(1);
        EXPECT_EQ(reloadMonthViewState(kind, ZVWidgetStyleModel{}, document, initial).showNoTaskText, "initial");
        EXPECT_EQ(refreshed(console), 0);
        // Now 1.5 seconds after the refresh. This refreshes only because the skipped reload left
        // the stored time alone; had it moved the time, the gap would be 0.5 seconds.
        test.env().fixedNow = test.env().fixedNow->addingSeconds(0.5);
        reloadMonthViewState(kind, ZVWidgetStyleModel{}, document, initial);
        EXPECT_EQ(refreshed(console), 1);
    }
}

}  // namespace
}  // namespace quillet
