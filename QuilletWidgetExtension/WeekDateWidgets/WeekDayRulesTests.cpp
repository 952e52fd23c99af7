/*
 * Checks the week rules against a controlled clock, time zone and app group store, with tasks
 * placed at chosen local times. Most tests go through the fixture's rows helper, which builds a
 * style and calls makeWeekDayRows under one fixed widget code; the strip tests call buildWeekStrip
 * directly. Boundary cases sit one second either side of midnight, and the daylight saving cases
 * show that day windows follow the calendar instead of a fixed number of seconds. Stored values
 * carry over between calls within a test, so the order of steps matters in the tests that read
 * flags.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDayRules.h"

#include <gtest/gtest.h>

#include <set>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletWidgetExtension/WidgetParts/SelectedWidgetDay.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// Seconds since 1970 of a local date-time "yyyy-MM-dd HH:mm:ss" in the test's zone.
int64_t local(testing::TestEnvironment& test, const std::string& text) {
    // The parse result is used unchecked, so the text must match the pattern. The zone is read at
    // the call, so set it before computing times.
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", test.env().timeZone)->seconds();
}

// The default occurrence of 0 lies in 1970, outside the days tested here, so such a task can match
// by its trigger time alone.
ZVWidgetModel task(std::string title, int64_t triggerTime, bool finished = false, int64_t occurrence = 0) {
    return {.title = std::move(title), .triggerTime = triggerTime, .isFinish = finished, .tmptriggerTime = occurrence};
}

std::vector<std::string> titles(const WeekDayRows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows.rows) out.push_back(row.title.value_or(""));
    return out;
}

class WeekDayRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        // With this date the strip runs from Sunday 15 to Saturday 21 March.
        test.setNow("2026-03-18 09:30:00");  // a Wednesday
    }
    // The fixed code means the flags land under "23001" and "isAllTasksCompete23001", which the
    // flag tests read back.
    WeekDayRows rows(const std::vector<ZVWidgetModel>& tasks, const std::string& day, bool showCompleted = false,
                     WeekAllDoneRule rule = WeekAllDoneRule::documentOrSelectedDay) {
        ZVWidgetStyleModel style;
        style.showCompletedTask = showCompleted;
        style.selTaskCategoryName = category;
        return makeWeekDayRows(style, TaskRowSource(tasks), day, "23001", rule);
    }

    testing::TestEnvironment test;
    // Read by rows at each call, so a test sets it before calling.
    std::string category;
    Platform::Console::Capture console;
};

// The title is a weekday name only for a readable day other than today; 20 March 2026 gives
// "Friday" because now is the 18th.
TEST_F(WeekDayRulesTest, SelectedDayTitle) {
    auto& defaults = appGroupDefaults();
    EXPECT_EQ(selectedDayTitle(), "Today") << "nothing stored";
    defaults.set("dateTimeString", std::string("2026/03/18"));
    EXPECT_EQ(selectedDayTitle(), "Today");
    defaults.set("dateTimeString", std::string("2026/03/20"));
    EXPECT_EQ(selectedDayTitle(), "Friday");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(selectedDayTitle(), "星期五");
    Platform::Localization::setCurrentLanguage("en");
    defaults.set("dateTimeString", int64_t{3});
    EXPECT_EQ(selectedDayTitle(), "Today") << "a stored number is no day";

    // Shadows the fixture's capture, so the expected single line covers this part of the test
    // alone.
    Platform::Console::Capture console;
    defaults.set("dateTimeString", std::string("20/03/2026"));
    EXPECT_EQ(selectedDayTitle(), "Today");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Invalid date format"});
    // The stored text stays "20/03/2026"; only the pattern changes, and the same text now reads as
    // a day.
    defaults.set("currentDateFormat", int64_t{1});
    EXPECT_EQ(selectedDayTitle(), "Friday") << "read in the user's date pattern";
}

TEST_F(WeekDayRulesTest, EmptyDayTextTellsDaysOutsideTheCachedWindow) {
    auto& defaults = appGroupDefaults();
    // The window covers 30 whole days, 17 in March and 13 in April. The cases take the first and
    // last day inside it and the nearest day on each side.
    const int64_t begin = local(test, "2026-03-15 00:00:00"), end = local(test, "2026-04-13 23:59:59");
    struct Case {
        std::optional<std::string> day;
        bool bounds;
        const char* text;
    } cases[] = {
        {"2026/03/20", true, "No tasks"},       {"2026/03/15", true, "No tasks"},
        {"2026/03/14", true, "Not cached yet"}, {"2026/04/14", true, "Not cached yet"},
        {"2026/04/13", true, "No tasks"},       {std::nullopt, true, "No tasks"},
        {"2026/03/14", false, "No tasks"},      {"someday", true, "No tasks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.value_or("(none)"));
        defaults.remove("dateTimeString");
        if (c.day) defaults.set("dateTimeString", *c.day);
        // Removing one bound is enough, because the text needs both; an end left over from an
        // earlier case has no effect.
        defaults.remove("cachebeginTime");
        if (c.bounds) {
            defaults.set("cachebeginTime", begin);
            defaults.set("cacheendTime", end);
        }
        EXPECT_EQ(noTaskTitleForSelectedDay(), c.text);
    }
    defaults.set("cachebeginTime", std::string("yesterday"));
    EXPECT_EQ(noTaskTitleForSelectedDay(), "No tasks") << "a bound of another type";
}

TEST_F(WeekDayRulesTest, DayNumbers) {
    EXPECT_EQ(dayNumberText("2026/03/05"), "05");
    EXPECT_EQ(dayNumberText("2026/03/31"), "31");
    // A day-first text does not read under the year-first pattern in force here, so there is no
    // number rather than a wrong one.
    EXPECT_EQ(dayNumberText("31/03/2026"), std::nullopt);
    EXPECT_EQ(dayNumberText(""), std::nullopt);
}

// The tasks separate the marking rules: a title is required, the occurrence time is ignored, and a
// finished task still marks its day up to the last second.
TEST_F(WeekDayRulesTest, StripOfTheCurrentWeekMarksTheSelectedDayAndTaskDays) {
    std::vector<ZVWidgetModel> tasks = {
        task("stand-up", local(test, "2026-03-16 09:00:00")),
        task("", local(test, "2026-03-17 09:00:00")),  // untitled: no mark
        task("review", local(test, "2026-03-06 16:00:00"), false, local(test, "2026-03-20 16:00:00")),  // occurrence
        task("late", local(test, "2026-03-21 23:59:59"), true),
    };
    auto strip = buildWeekStrip(TaskRowSource(tasks), "2026/03/18", true);
    ASSERT_EQ(strip.size(), 7u);
    std::vector<std::string> days, letters, numbers;
    std::vector<bool> marks, selected;
    for (const auto& cell : strip) {
        days.push_back(*cell->weekTimeString);
        letters.push_back(*cell->weekText);
        numbers.push_back(*cell->weekDayText);
        marks.push_back(cell->isHasTask);
        selected.push_back(cell->isToday);
        EXPECT_FALSE(cell->weekTextNumber);
    }
    EXPECT_EQ(days.front(), "2026/03/15");
    EXPECT_EQ(days.back(), "2026/03/21");
    EXPECT_EQ(letters, (std::vector<std::string>{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(numbers, (std::vector<std::string>{"15", "16", "17", "18", "19", "20", "21"}));
    // Monday is marked by "stand-up" and Saturday by "late". Friday stays unmarked because
    // "review" only has its occurrence there; its trigger time is on 6 March.
    EXPECT_EQ(marks, (std::vector<bool>{false, true, false, false, false, false, true}));
    EXPECT_EQ(selected, (std::vector<bool>{false, false, false, true, false, false, false}));

    // The clock has not moved, so this is the same March week; 2 April equals none of its day
    // texts.
    auto medium = buildWeekStrip(TaskRowSource(tasks), "2026/04/02", false);
    for (const auto& cell : medium) {
        EXPECT_FALSE(cell->weekDayText) << "the medium strip has no day numbers";
        EXPECT_FALSE(cell->isToday) << "a selected day outside the week marks no cell";
    }
}

// Each week contains a day that is not 24 hours long. Berlin shifts its clocks in the early
// morning, while Santiago shifts at midnight, so 6 September there has no 00:00. Stepping by 86400
// seconds could repeat or skip a date.
TEST_F(WeekDayRulesTest, StripsOnDaylightSavingWeeksShowSevenConsecutiveDates) {
    struct Case {
        const char* zone;
        const char* now;
        const char* first;
        const char* last;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29 12:00:00", "2026/03/29", "2026/04/04"},
        {"Europe/Berlin", "2026-10-25 12:00:00", "2026/10/25", "2026/10/31"},
        {"America/Santiago", "2026-04-04 12:00:00", "2026/03/29", "2026/04/04"},
        {"America/Santiago", "2026-09-06 12:00:00", "2026/09/06", "2026/09/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.now);
        test.env().timeZone = c.zone;
        test.setNow(c.now);
        // A task at the last second of each day marks that day and no other.
        std::vector<ZVWidgetModel> tasks;
        // This first strip only supplies the seven day texts, from which the tasks are then built.
        auto strip = buildWeekStrip({}, "", true);
        ASSERT_EQ(strip.size(), 7u);
        std::set<std::string> distinct;
        for (const auto& cell : strip) {
            distinct.insert(*cell->weekTimeString);
            auto start = startOfDayTimestamp(*cell->weekTimeString);
            ASSERT_TRUE(start);
            // The second value is the inclusive last second of the day, so a task placed there
            // tests the far edge of the window.
            auto [first, last] = WidgetManager::dayRange(Platform::Date{*start});
            tasks.push_back(task("last second", last));
        }
        EXPECT_EQ(distinct.size(), 7u);
        EXPECT_EQ(*strip.front()->weekTimeString, c.first);
        EXPECT_EQ(*strip.back()->weekTimeString, c.last);
        for (size_t i = 0; i < 7; ++i) {
            // One task at a time, so a mark in a neighbouring cell can only come from a wrong
            // window. On 25 October in Berlin, a window of 86400 seconds would end at 23:00 and
            // miss this task.
            auto marked = buildWeekStrip(TaskRowSource({tasks[i]}), "", true);
            for (size_t j = 0; j < 7; ++j) EXPECT_EQ(marked[j]->isHasTask, i == j) << i << " " << j;
            auto dayRows = rows({tasks[i]}, *strip[i]->weekTimeString);
            EXPECT_EQ(dayRows.rows.size(), 1u) << "the task at 23:59:59 is a row of its own day";
        }
    }
}

TEST_F(WeekDayRulesTest, DayWindowIsTheLocalCalendarDay) {
    // A window of 24 fixed hours would reach 01:00 on 30 March and wrongly take in the task at the
    // next start.
    const auto day = "2026/03/29";  // 23 hours long in Berlin
    struct Case {
        const char* name;
        // The occurrence cases use a trigger time of 1, in 1970, so only the occurrence time can
        // bring them into the day.
        ZVWidgetModel task;
        bool row;
    } cases[] = {
        {"at the start", task("a", local(test, "2026-03-29 00:00:00")), true},
        {"at 23:59:59", task("b", local(test, "2026-03-29 23:59:59")), true},
        {"at the next start", task("c", local(test, "2026-03-30 00:00:00")), false},
        {"the second before", task("d", local(test, "2026-03-28 23:59:59")), false},
        {"occurrence at the start", task("e", 1, false, local(test, "2026-03-29 00:00:00")), true},
        {"occurrence at 23:59:59", task("f", 1, false, local(test, "2026-03-29 23:59:59")), true},
        {"occurrence at the next start", task("g", 1, false, local(test, "2026-03-30 00:00:00")), false},
    };
    for (const auto& c : cases) EXPECT_EQ(rows({c.task}, day).rows.size(), c.row ? 1u : 0u) << c.name;
}

TEST_F(WeekDayRulesTest, RowsOrderLimitAndFilters) {
    const int64_t noon = local(test, "2026-03-18 12:00:00");
    // B is second in the document but comes last, because unfinished tasks go before finished
    // ones; A and C keep their document order.
    EXPECT_EQ(titles(rows({task("A", noon), task("B", noon, true), task("C", noon)}, "2026/03/18", true)),
              (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(titles(rows({task("A", noon), task("B", noon, true)}, "2026/03/18", false)),
              std::vector<std::string>{"A"});

    std::vector<ZVWidgetModel> twelve;
    // All twelve qualify, so the limit alone drops t10 and t11, the last in document order.
    for (int i = 0; i < 12; ++i) twelve.push_back(task("t" + std::to_string(i), noon));
    auto ten = titles(rows(twelve, "2026/03/18"));
    ASSERT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.front(), "t0");
    EXPECT_EQ(ten.back(), "t9");

    EXPECT_TRUE(rows({task("", noon)}, "2026/03/18").rows.empty()) << "an empty title is never a row";
    EXPECT_EQ(rows({task("A", noon)}, "not a day").rows.size(), 1u) << "an unreadable day is today";

    auto work = task("W", noon);
    work.categoryName = "Work";
    // Has no category of its own, so it shows only while the filter lets every category through.
    auto home = task("H", noon);
    for (const char* filter : {"", "All Tasks"}) {
        category = filter;
        EXPECT_EQ(titles(rows({work, home}, "2026/03/18")), (std::vector<std::string>{"W", "H"})) << filter;
    }
    category = "Work";
    EXPECT_EQ(titles(rows({work, home}, "2026/03/18")), std::vector<std::string>{"W"});
}

// Both rules run on the same tasks. They differ when nothing is left to show but the selected day
// has no tasks passing the filter: the document rule says done, the day rule does not.
TEST_F(WeekDayRulesTest, AllDoneFlagsOfTheTwoViews) {
    const int64_t today = local(test, "2026-03-18 12:00:00"), other = local(test, "2026-03-19 12:00:00");
    struct Case {
        const char* name;
        std::vector<ZVWidgetModel> tasks;
        bool showCompleted;
        // For "only untitled tasks" the filter drops the sole task. The document is not empty yet
        // offers no candidate, so large is true; the day counts no task, so medium is false.
        bool large, medium;
    } cases[] = {
        {"every task of the day done", {task("A", today, true), task("B", other)}, false, true, true},
        {"empty document", {}, false, false, false},
        {"all done, none on the day", {task("A", other, true)}, false, true, false},
        {"an open task on another day", {task("A", other), task("B", other, true)}, false, false, false},
        {"done tasks shown", {task("A", today, true)}, true, false, false},
        {"only untitled tasks", {task("", today)}, false, true, false},
    };
    auto& defaults = appGroupDefaults();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(c.tasks, "2026/03/18", c.showCompleted).allTasksDone, c.large);
        // Must be read before the next call, which stores the medium result under the same key.
        EXPECT_EQ(defaults.boolean("isAllTasksCompete23001"), c.large);
        EXPECT_EQ(rows(c.tasks, "2026/03/18", c.showCompleted, WeekAllDoneRule::selectedDay).allTasksDone, c.medium);
    }
}

// The flag records that this widget code has had a row at least once; it does not tell whether
// there are rows now.
TEST_F(WeekDayRulesTest, FirstDataFlagTurnsTrueWithTheFirstRowAndShowsNoSampleRows) {
    auto& defaults = appGroupDefaults();
    EXPECT_TRUE(rows({}, "2026/03/18").rows.empty()) << "no sample rows in the week views";
    EXPECT_FALSE(defaults.boolean("23001"));
    rows({task("A", local(test, "2026-03-18 08:00:00"))}, "2026/03/18");
    EXPECT_TRUE(defaults.boolean("23001"));
    // A call without rows leaves the flag untouched instead of storing false.
    rows({}, "2026/03/18");
    EXPECT_TRUE(defaults.boolean("23001")) << "never cleared";
}

}  // namespace
}  // namespace quillet
