/*
 * Checks occurrence listing in three ways: tables of written-out expectations, comparison with a
 * simple stepping loop, and a sweep of extreme numbers. Small helpers derive task variants from a
 * base task, and instants are turned into local text with the weekday, so a failure shows the
 * wrong day or hour directly. The fixture's environment supplies the time zone that at() and
 * text() work in, so a test that changes the zone must do so before it builds its instants.
 */
#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerOccurrenceExpansion.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

namespace quillet {
namespace {

using testing::at;
using testing::repeatingTask;
using testing::text;
using Task = ZVWidgetMonth33002TaskModel;
using Texts = std::vector<std::string>;

// Keeps the order and any repeated entries, so a comparison also checks sorting and the two equal
// local times of an autumn clock change.
Texts texts(const std::vector<int64_t>& instants) {
    Texts out;
    for (auto t : instants) out.push_back(text(t));
    return out;
}

// The task is taken by value, so one base task can serve many cases unchanged. End type 1 reads
// the date and 2 reads the count; callers pass 0 for the one not in use.
Task endingTask(Task task, int64_t endType, int64_t counts, int64_t endDate = 0) {
    task.repeatEndType = endType;
    task.repeatEndCounts = counts;
    task.repeatEndDate = endDate;
    return task;
}

// The defaults are minutes of the day: 1320 is 22:00 and 480 is 08:00, a window that runs over
// midnight. Its start is skipped and its end is allowed, which is why 08:00 appears in the
// expected lists below and 22:00 doesn't.
Task windowed(Task task, int64_t start = 1320, int64_t end = 480) {
    task.repeatSkipTimeRangeEnabled = true;
    task.repeatSkipStartMinuteOfDay = start;
    task.repeatSkipEndMinuteOfDay = end;
    return task;
}

Task workdays(Task task) {
    task.repeatOnlyWorkDay = true;
    return task;
}

class OccurrenceExpansion : public ::testing::Test {
protected:
    // Built anew for each test, so a zone set in one test doesn't carry over into the next.
    testing::RepeatEnvironment environment;
};

TEST_F(OccurrenceExpansion, RepeatOccurrencesInARange) {
    // 1 January 2024 is a Monday, which makes the weekday cases easy to check by hand: the workday
    // case goes from Friday 5 to Monday 8 January.
    auto daily = repeatingTask(1, at("2024-01-01 08:00:00"));
    // Every 2 hours from 08:00 gives even hours, so the points at 22:00, 00:00, 02:00, 04:00 and
    // 06:00 fall inside the default night window.
    auto hourly = repeatingTask(5, at("2024-01-01 08:00:00"), 2);
    // The two "across the night" cases share a trigger at 18:00 but take different routes. With a
    // count of 5 the walk passes over the night without counting it and still finds five
    // occurrences; with an end date the fixed step is used, and 10:00 is dropped because it lies
    // after 09:00. The monthly case shows that day 31 isn't moved in shorter months: February and
    // April have no entry.
    struct Case {
        std::string name;
        Task task;
        std::string from, to;
        Texts expected;
    } cases[] = {
        {"daily",
         daily,
         "2024-01-03 00:00:00",
         "2024-01-05 00:00:00",
         {"2024-01-03 08:00:00 Wed", "2024-01-04 08:00:00 Thu"}},
        {"range before the trigger",
         daily,
         "2023-12-30 00:00:00",
         "2024-01-02 09:00:00",
         {"2024-01-01 08:00:00 Mon", "2024-01-02 08:00:00 Tue"}},
        {"empty range", daily, "2024-01-03 00:00:00", "2024-01-03 00:00:00", {}},
        {"reversed range", daily, "2024-01-05 00:00:00", "2024-01-03 00:00:00", {}},
        {"ends after 3",
         endingTask(daily, 2, 3),
         "2023-12-01 00:00:00",
         "2024-02-01 00:00:00",
         {"2024-01-01 08:00:00 Mon", "2024-01-02 08:00:00 Tue", "2024-01-03 08:00:00 Wed"}},
        {"count 0 leaves the trigger",
         endingTask(daily, 2, 0),
         "2023-12-01 00:00:00",
         "2024-02-01 00:00:00",
         {"2024-01-01 08:00:00 Mon"}},
        {"negative count leaves the trigger",
         endingTask(workdays(daily), 2, -4),
         "2023-12-01 00:00:00",
         "2024-02-01 00:00:00",
         {"2024-01-01 08:00:00 Mon"}},
        {"end date on an occurrence",
         endingTask(daily, 1, 0, at("2024-01-03 08:00:00")),
         "2023-12-01 00:00:00",
         "2024-02-01 00:00:00",
         {"2024-01-01 08:00:00 Mon", "2024-01-02 08:00:00 Tue", "2024-01-03 08:00:00 Wed"}},
        {"ended by count before the range", endingTask(daily, 2, 3), "2024-01-04 00:00:00", "2024-02-01 00:00:00", {}},
        {"every 3 days from 10 days before the range",
         repeatingTask(1, at("2024-01-01 08:00:00"), 3),
         "2024-01-11 00:00:00",
         "2024-01-15 00:00:00",
         {"2024-01-13 08:00:00 Sat"}},
        {"workdays",
         workdays(daily),
         "2024-01-05 00:00:00",
         "2024-01-10 00:00:00",
         {"2024-01-05 08:00:00 Fri", "2024-01-08 08:00:00 Mon", "2024-01-09 08:00:00 Tue"}},
        {"hourly with the night window",
         windowed(hourly),
         "2024-01-01 00:00:00",
         "2024-01-02 00:00:00",
         {"2024-01-01 08:00:00 Mon", "2024-01-01 10:00:00 Mon", "2024-01-01 12:00:00 Mon", "2024-01-01 14:00:00 Mon",
          "2024-01-01 16:00:00 Mon", "2024-01-01 18:00:00 Mon", "2024-01-01 20:00:00 Mon"}},
        {"hourly window with an end count counts allowed occurrences only",
         endingTask(windowed(hourly), 2, 5),
         "2024-01-01 00:00:00",
         "2024-01-02 00:00:00",
         {"2024-01-01 08:00:00 Mon", "2024-01-01 10:00:00 Mon", "2024-01-01 12:00:00 Mon", "2024-01-01 14:00:00 Mon",
          "2024-01-01 16:00:00 Mon"}},
        {"... across the night",
         endingTask(windowed(repeatingTask(5, at("2024-01-01 18:00:00"), 2)), 2, 5),
         "2024-01-01 00:00:00",
         "2024-01-03 00:00:00",
         {"2024-01-01 18:00:00 Mon", "2024-01-01 20:00:00 Mon", "2024-01-02 08:00:00 Tue", "2024-01-02 10:00:00 Tue",
          "2024-01-02 12:00:00 Tue"}},
        {"fixed steps count skipped points",
         endingTask(windowed(repeatingTask(5, at("2024-01-01 18:00:00"), 2)), 1, 0, at("2024-01-02 09:00:00")),
         "2024-01-01 00:00:00",
         "2024-01-03 00:00:00",
         {"2024-01-01 18:00:00 Mon", "2024-01-01 20:00:00 Mon", "2024-01-02 08:00:00 Tue"}},
        {"a trigger inside the window is listed",
         windowed(repeatingTask(5, at("2024-01-01 23:00:00"), 3)),
         "2024-01-01 00:00:00",
         "2024-01-02 12:00:00",
         {"2024-01-01 23:00:00 Mon", "2024-01-02 08:00:00 Tue", "2024-01-02 11:00:00 Tue"}},
        {"weekly",
         [] {
             auto t = repeatingTask(2, at("2024-01-01 10:00:00"));
             // The expected days, Wednesday 3 and Monday 8 January, show the numbering: 2 is
             // Monday and 4 is Wednesday. The trigger on Monday 1 January lies before the range
             // and is left out.
             t.repeatWeeklyString = "2,4";
             return t;
         }(),
         "2024-01-02 00:00:00",
         "2024-01-09 00:00:00",
         {"2024-01-03 10:00:00 Wed", "2024-01-08 10:00:00 Mon"}},
        {"monthly",
         repeatingTask(3, at("2024-01-31 10:00:00")),
         "2024-02-01 00:00:00",
         "2024-06-01 00:00:00",
         {"2024-03-31 10:00:00 Sun", "2024-05-31 10:00:00 Fri"}},
        {"daily, trigger 0", repeatingTask(1, 0), "1970-01-01 00:00:00", "1970-01-05 00:00:00", {}},
        {"no next occurrence before 1970 is not an occurrence at 0",
         [] {
             // With an interval of 12 months the rule meets April alone, and April has no day 31,
             // so no next occurrence exists. The returned 0 is greater than a trigger before 1970
             // and also lies inside this range, so a check for forward movement alone would list 1
             // January 1970.
             auto t = repeatingTask(3, at("1969-04-15 10:00:00"), 12);
             t.repeatDayIndex = 31;
             return t;
         }(),
         "1969-01-01 00:00:00",
         "1971-01-01 00:00:00",
         {"1969-04-15 10:00:00 Tue"}},
        {"not repeating",
         repeatingTask(0, at("2024-01-01 08:00:00")),
         "2024-01-01 00:00:00",
         "2024-01-02 00:00:00",
         {}},
    };
    for (const auto& c : cases) {
        // The case name is printed on failure, because all rows share this one assertion.
        EXPECT_EQ(texts(WidgetManager::repeatOccurrences(c.task, at(c.from), at(c.to))), c.expected) << c.name;
    }
}

TEST_F(OccurrenceExpansion, WorkdayWalkFarBeforeTheRangeGivesNothing) {
    // Eighty years hold about 20,870 weekdays, more than the 20000 steps a walk may take, so it
    // gives up before it reaches 2030.
    auto task = workdays(repeatingTask(1, at("1950-01-02 08:00:00")));
    EXPECT_EQ(WidgetManager::repeatOccurrences(task, at("2030-01-01 00:00:00"), at("2030-02-01 00:00:00")),
              std::vector<int64_t>{});
}

TEST_F(OccurrenceExpansion, WalksAcrossDaylightSavingChanges) {
    // New York moves its clocks forward on 10 March 2024, the Sunday between the second and third
    // expected workdays. Friday 09:00 to Monday 09:00 is therefore 71 hours, not 72.
    environment.env().timeZone = "America/New_York";
    // Workdays keep 09:00 local; plain hourly steps stay an hour apart in absolute time.
    EXPECT_EQ(texts(WidgetManager::repeatOccurrences(workdays(repeatingTask(1, at("2024-03-07 09:00:00"))),
                                                     at("2024-03-07 00:00:00"), at("2024-03-13 00:00:00"))),
              (Texts{"2024-03-07 09:00:00 Thu", "2024-03-08 09:00:00 Fri", "2024-03-11 09:00:00 Mon",
                     "2024-03-12 09:00:00 Tue"}));
    // The hour from 01:00 to 02:00 occurs twice on this day. The two entries at 01:30 are
    // different instants one hour apart that read the same in local time.
    EXPECT_EQ(texts(WidgetManager::repeatOccurrences(repeatingTask(5, at("2024-11-03 00:30:00")),
                                                     at("2024-11-03 00:00:00"), at("2024-11-03 03:00:00"))),
              (Texts{"2024-11-03 00:30:00 Sun", "2024-11-03 01:30:00 Sun", "2024-11-03 01:30:00 Sun",
                     "2024-11-03 02:30:00 Sun"}));
    environment.env().timeZone = "Europe/Berlin";
    // The window reads local minutes: after the spring change 07:00 UTC is 09:00, outside 22:00-09:00.
    auto hourly = windowed(repeatingTask(5, at("2024-03-29 20:00:00"), 12), 1320, 540);
    // The 12-hour grid falls at 07:00 and 19:00 UTC. On 30 March 07:00 UTC is still 08:00 local
    // and is skipped; on 31 March it is 09:00, the end of the window, and is listed.
    EXPECT_EQ(texts(WidgetManager::repeatOccurrences(hourly, at("2024-03-29 00:00:00"), at("2024-04-01 00:00:00"))),
              (Texts{"2024-03-29 20:00:00 Fri", "2024-03-30 20:00:00 Sat", "2024-03-31 09:00:00 Sun",
                     "2024-03-31 21:00:00 Sun"}));
}

// What stepping from the trigger time finds in [from, to), each step from the occurrence before.
Texts steppedOccurrences(const Task& task, int64_t from, int64_t to) {
    // A plain reference for the real walk: no step limit and no early entry near the range. It
    // handles an end date but neither an end count nor a skip window, so it fits tasks without
    // those.
    Texts out;
    for (int64_t current = task.triggerTime; current < to;) {
        // The trigger is exempt from the end date here too, matching the rule under test.
        if (current > task.triggerTime && task.repeatEndType == 1 && current > task.repeatEndDate) break;
        if (current >= from) out.push_back(text(current));
        int64_t next = WidgetManager::nextRepeatOccurrence(task, current, current);
        // This also catches the 0 for "no next occurrence", as long as the trigger lies after
        // 1970, which holds for the tasks compared here.
        if (next <= current) break;
        current = next;
    }
    return out;
}

TEST_F(OccurrenceExpansion, ALocalRuleMadeYearsAgoStartsNearTheRangeAndFindsWhatSteppingFinds) {
    // The triggers lie years before the ranges, so an entry point chosen near the range must land
    // on the same chain of occurrences as stepping all the way. The rows vary calendar, zone,
    // monthly and yearly type, a late evening hour and the workday option.
    struct Case {
        const char* zone;
        const char* trigger;
        std::string rule;
        int64_t type;
        bool workdays;
        const char* from;
        int64_t days;
    } cases[] = {
        {"Europe/Berlin", "2019-05-01 08:30:00", "local:v1:chinese:4656:3:15:0", 3, false, "2025-01-01 00:00:00", 62},
        {"America/New_York", "2019-05-16 23:30:00", "local:v1:chinese:4656:3:30:0", 3, true, "2024-12-20 12:00:00", 90},
        {"Asia/Seoul", "2019-05-01 07:00:00", "local:v1:korean:2019:3:15:0", 3, false, "2025-01-01 00:00:00", 62},
        {"Europe/Berlin", "2018-04-18 08:30:00", "local:v1:hijri-saudi:1439:7:30:0", 4, false, "2024-01-01 00:00:00",
         800},
        {"America/New_York", "2019-01-31 12:00:00", "local:v1:hijri-civil:1440:5:25:0", 3, false, "2024-06-01 00:00:00",
         120},
    };
    for (auto& c : cases) {
        // Set before at() is called, since the trigger and range texts are read as local times of
        // this zone.
        environment.env().timeZone = c.zone;
        auto task = repeatingTask(c.type, at(c.trigger));
        // The local-calendar rule travels in this text field, whose "local:" form is used with
        // both type 3 and type 4.
        task.repeatWeekInMonth = c.rule;
        task.repeatOnlyWorkDay = c.workdays;
        int64_t from = at(c.from);
        // Days are counted as 86400 seconds, so the end may fall an hour off local midnight after
        // a clock change. Both sides use the same bounds, so the comparison still holds.
        int64_t to = from + c.days * 86400;
        auto stepped = steppedOccurrences(task, from, to);
        // Guards against two empty lists comparing equal and proving nothing.
        EXPECT_FALSE(stepped.empty()) << c.rule;
        EXPECT_EQ(texts(WidgetManager::repeatOccurrences(task, from, to)), stepped) << c.rule;
        // An end date before the range: nothing, as when stepping.
        auto ended = endingTask(task, 1, 0, from - 40 * 86400);
        EXPECT_EQ(texts(WidgetManager::repeatOccurrences(ended, from, to)), Texts{}) << c.rule;
    }

    // 02:30 does not exist on 10 March 2024 in New York, a day of this rule: that occurrence takes 03:00, the first
    // time after the skipped hour, and so does every step after it. The walk steps there instead of starting near the
    // range.
    environment.env().timeZone = "America/New_York";
    // Noon is used because it exists on that day and is well away from the missing hour.
    auto gapDay = localCalendarDate(Platform::Date{double(at("2024-03-10 12:00:00"))}, ZVLocalCalendarKind::chinese,
                                    "America/New_York");
    ASSERT_TRUE(gapDay);
    // The trigger lies more than a year before the gap day and at the missing local time, so the
    // walk meets the gap on its way to the later ranges.
    auto task = repeatingTask(3, at("2023-01-05 02:30:00"));
    // The rule takes the gap day's month and day with the year before, which makes one of its
    // monthly occurrences fall on 10 March 2024.
    task.repeatWeekInMonth =
        ZVLocalCalendarRepeatRule{ZVLocalCalendarKind::chinese, gapDay->year - 1, gapDay->month, gapDay->day, false}
            .ruleString();
    auto stepped = steppedOccurrences(task, at("2024-03-01 00:00:00"), at("2024-06-01 00:00:00"));
    // Must hold before the indexed reads and the begin() + 1 below.
    ASSERT_EQ(stepped.size(), 3u);
    EXPECT_EQ(stepped[0], "2024-03-10 03:00:00 Sun");
    // Characters 11 to 18 of the text are the time of day. The third occurrence is far past the
    // gap and still reads 03:00, which shows the shift is carried from step to step.
    EXPECT_EQ(stepped[2].substr(11, 8), "03:00:00");
    // This range begins after the gap day. An entry computed straight from the 02:30 trigger would
    // miss the shift, while stepping through March gives the two later occurrences at 03:00.
    EXPECT_EQ(texts(WidgetManager::repeatOccurrences(task, at("2024-04-01 00:00:00"), at("2024-06-01 00:00:00"))),
              Texts(stepped.begin() + 1, stepped.end()));
}

TEST_F(OccurrenceExpansion, NextHourlyOccurrenceToday) {
    // Every 3 hours from 09:00 gives the same local hours each day: 00, 03, 06, 09, 12, 15, 18 and
    // 21.
    auto task = repeatingTask(5, at("2024-01-01 09:00:00"), 3);
    auto next = [&](const Task& t, const std::string& after) {
        // text() writes 0 as "none", so a missing result can be compared like any other.
        return text(WidgetManager::nextHourlyOccurrenceToday(t, at(after)).value_or(0));
    };
    EXPECT_EQ(next(task, "2024-01-05 13:00:00"), "2024-01-05 15:00:00 Fri");
    // An occurrence exactly at the given instant doesn't count as next.
    EXPECT_EQ(next(task, "2024-01-05 15:00:00"), "2024-01-05 18:00:00 Fri");
    // The next point would be 00:00 on 6 January, already another day.
    EXPECT_EQ(next(task, "2024-01-05 22:30:00"), "none");
    EXPECT_EQ(next(task, "2024-01-01 08:00:00"), "none");  // before the trigger time
    EXPECT_EQ(next(repeatingTask(1, at("2024-01-01 09:00:00")), "2024-01-05 08:00:00"), "none");
    // The window 600 to 1260 is 10:00 to 21:00, so 15:00 and 18:00 are skipped and 21:00, its end,
    // is the first one allowed.
    EXPECT_EQ(next(windowed(task, 600, 1260), "2024-01-05 13:00:00"), "2024-01-05 21:00:00 Fri");
    EXPECT_EQ(WidgetManager::nextHourlyOccurrenceToday(task, INT64_MAX), std::nullopt);
    environment.env().timeZone = "Europe/Berlin";
    // The spring change day has 23 hours; its last hours are still today.
    EXPECT_EQ(next(repeatingTask(5, at("2024-03-31 00:00:00"), 1), "2024-03-31 22:30:00"), "2024-03-31 23:00:00 Sun");
}

TEST_F(OccurrenceExpansion, FixedStepsJumpIntoTheRangeAndStopAt2000Candidates) {
    auto task = repeatingTask(5, at("2000-01-01 00:00:00"));
    // The step is passed directly, so a one-minute grid can be tested although no repeat type uses
    // one. The trigger is over 12 million steps before the range, out of reach for a loop limited
    // to 2000.
    auto list = WidgetManager::fixedStepOccurrences(task, 60, at("2024-01-01 00:00:00"), at("2024-03-01 00:00:00"));
    ASSERT_EQ(list.size(), 2000u);
    EXPECT_EQ(text(list.front()), "2024-01-01 00:00:00 Mon");
    // The range holds 86400 minutes, but 2000 points span just 1999 gaps.
    EXPECT_EQ(list.back() - list.front(), 1999 * 60);
    // A step of 0 would divide by zero and a negative one would run backwards; both are refused
    // before any arithmetic.
    EXPECT_TRUE(WidgetManager::fixedStepOccurrences(task, 0, 0, INT64_MAX).empty());
    EXPECT_TRUE(WidgetManager::fixedStepOccurrences(task, -60, 0, INT64_MAX).empty());
}

// Extreme triggers, intervals, anchors and ranges give 0 or an empty list, never undefined behaviour.
TEST_F(OccurrenceExpansion, ExtremeInputs) {
    std::vector<Task> tasks;
    // Every repeat type gets five variants. The count INT64_MAX checks that the walk limit doesn't
    // overflow, and the end date INT64_MIN lies before every possible repeat. The 0 to 1439 window
    // matters to type 5 alone; for the other types it must simply be ignored.
    for (int64_t type : {1, 2, 3, 4, 5}) {
        auto plain = repeatingTask(type, 0);
        tasks.push_back(plain);
        tasks.push_back(workdays(plain));
        tasks.push_back(windowed(plain, 0, 1439));
        tasks.push_back(endingTask(plain, 2, INT64_MAX));
        tasks.push_back(endingTask(plain, 1, 0, INT64_MIN));
    }
    // Works on its own copy of the task, which lets each odd variant be written as one expression.
    auto with = [](Task t, auto&& change) {
        change(t);
        return t;
    };
    tasks.push_back(with(repeatingTask(2, 0), [](Task& t) { t.repeatWeeklyString = "1,7,4"; }));
    // The text holds both ends of the 64-bit range, so numbers parsed from it must not overflow in
    // later arithmetic.
    tasks.push_back(with(repeatingTask(3, 0), [](Task& t) {
        t.repeatMonthType = 3;
        t.repeatWeekInMonth = "-9223372036854775808,9223372036854775807";
    }));
    tasks.push_back(with(repeatingTask(3, 0), [](Task& t) { t.repeatDayIndex = INT64_MAX; }));
    tasks.push_back(with(repeatingTask(4, 0), [](Task& t) {
        t.repeatMonthType = 2;
        t.repeatWeekInMonth = "yearDates:12-L,2-29";
    }));
    // Rule years 1 and 9999 push the calendar conversion to far dates, each tried as a monthly and
    // a yearly task.
    for (const char* rule : {"local:v1:chinese:9999:12:30:1", "local:v1:korean:9999:1:1:0",
                             "local:v1:hijri-kuwaiti:9999:12:30:0", "local:v1:hijri-saudi:1:1:1:0"}) {
        for (int64_t type : {3, 4})
            tasks.push_back(with(repeatingTask(type, 0), [&](Task& t) { t.repeatWeekInMonth = rule; }));
    }

    const int64_t instants[] = {INT64_MIN, INT64_MIN + 1, -1, 0, INT64_MAX - 1, INT64_MAX};
    for (auto base : tasks) {
        for (int64_t interval : {INT64_MIN, int64_t(0), int64_t(1), INT64_MAX}) {
            auto task = base;
            // INT64_MAX can't be multiplied into seconds, which exercises the overflow exits; 0
            // and INT64_MIN exercise intervals that are not positive.
            task.repeatIntervalCount = interval;
            for (int64_t anchor : instants) {
                for (int64_t after : {INT64_MIN, int64_t(0), INT64_MAX}) {
                    // The anchor and the lower bound vary separately, because other callers need
                    // not pass the same value for both as the walk does.
                    int64_t next = WidgetManager::nextRepeatOccurrence(task, anchor, after);
                    // The walk relies on this: a result is either 0 or strictly later than both
                    // arguments.
                    EXPECT_TRUE(next == 0 || next > std::max(anchor, after))
                        << task.repeatType << " " << interval << " " << anchor << " " << after << " -> " << next;
                }
            }
            for (int64_t trigger : {INT64_MIN, INT64_MAX - 1, INT64_MAX}) {
                task.triggerTime = trigger;
                // The first two ranges hold a single instant each, at the two ends of the 64-bit
                // range; the third holds everything except INT64_MAX, since the upper bound is
                // excluded.
                for (auto [from, to] : {std::pair(INT64_MIN, INT64_MIN + 1), std::pair(INT64_MAX - 1, INT64_MAX),
                                        std::pair(INT64_MIN, INT64_MAX)}) {
                    for (auto t : WidgetManager::repeatOccurrences(task, from, to)) {
                        EXPECT_TRUE(t >= from && t < to) << task.repeatType << " " << trigger;
                    }
                }
                // From a trigger of INT64_MAX - 1, a step of INT64_MAX overflows on the first
                // addition, which must end the loop after one entry.
                for (int64_t step : {int64_t(1), INT64_MAX}) {
                    auto fixed = WidgetManager::fixedStepOccurrences(task, step, INT64_MIN, INT64_MAX);
                    EXPECT_LE(fixed.size(), 2000u);
                }
                // The result is not compared; the call has to finish. With `after` equal to the
                // trigger, type 5 passes the first check and reaches the day range and the + 1
                // arithmetic.
                WidgetManager::nextHourlyOccurrenceToday(task, trigger);
            }
        }
    }
}

}  // namespace
}  // namespace quillet
