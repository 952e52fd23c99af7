/*
 * Checks the watch's repeat engine against dates written out as text. Most tests list their cases
 * as rows and run each through check, which sets the row's time zone and compares the result of
 * nextOccurrence as text. Others compare the engine with the widgets' engine and with the shared
 * local calendar search, run it on a stored task, or feed rule texts straight to the parsers.
 */
#include "ZuvoWatch/WatchDataSync/ZVWatchTaskDataManager.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using testing::at;
using testing::text;
using Manager = ZVWatchTaskDataManager;

// base is the trigger time and now the moment of completion, both local times in the zone. An
// expected "none" stands for a result of 0.
struct Case {
    const char* name;
    ZVWRepeatConditionValues condition;
    const char* base;
    const char* now;
    const char* expected;  // "yyyy-MM-dd HH:mm:ss EEE" in the zone, or "none"
    const char* zone = "UTC";
};

void check(const Case& c) {
    // The zone must be set before the dates are read, since base, now and the result are all taken
    // in it.
    testing::RepeatEnvironment environment;
    environment.env().timeZone = c.zone;
    EXPECT_EQ(text(Manager::nextOccurrence(c.condition, at(c.base), at(c.now))), c.expected) << c.name;
}

ZVWRepeatConditionValues rule(int64_t type, int64_t interval = 1) {
    return {.repeatType = type, .intervalCount = interval};
}

template <typename F>
ZVWRepeatConditionValues rule(int64_t type, int64_t interval, F&& change) {
    // Starts from the plain rule and lets change edit the copy, so a row spells out only the
    // fields that differ.
    auto c = rule(type, interval);
    change(c);
    return c;
}

TEST(ZVWatchTaskDataManager, DailyAndWeekly) {
    // Weekdays count from 1 for Sunday, so 2 is Monday and 4 is Wednesday. The two Berlin rows
    // cross the same clock change on 29 March 2026: the fixed step of 24 hours moves 09:00 to
    // 10:00, while the working-day step from Friday to Monday keeps 09:00.
    const Case cases[] = {
        {"due tomorrow, done today", rule(1), "2026-03-16 09:00:00", "2026-03-15 10:00:00", "2026-03-17 09:00:00 Tue"},
        {"due yesterday, done today", rule(1), "2026-03-14 09:00:00", "2026-03-15 10:00:00", "2026-03-16 09:00:00 Mon"},
        {"an interval below 2 counts as 1", rule(1, -4), "2026-03-14 09:00:00", "2026-03-15 10:00:00",
         "2026-03-16 09:00:00 Mon"},
        {"every three days", rule(1, 3), "2026-03-10 09:00:00", "2026-03-15 10:00:00", "2026-03-16 09:00:00 Mon"},
        {"fixed days shift the clock across a change", rule(1), "2026-03-28 09:00:00", "2026-03-28 10:00:00",
         "2026-03-29 10:00:00 Sun", "Europe/Berlin"},
        {"working days: Friday to Monday", rule(1, 1, [](auto& c) { c.onlyWorkDay = true; }), "2026-03-13 09:00:00",
         "2026-03-13 10:00:00", "2026-03-16 09:00:00 Mon"},
        {"working days keep the clock across a change", rule(1, 1, [](auto& c) { c.onlyWorkDay = true; }),
         "2026-03-27 09:00:00", "2026-03-27 10:00:00", "2026-03-30 09:00:00 Mon", "Europe/Berlin"},
        {"weekly without days", rule(2, 2), "2026-03-02 09:00:00", "2026-03-04 10:00:00", "2026-03-16 09:00:00 Mon"},
        {"weekly with nothing valid", rule(2, 1, [](auto& c) { c.repeatWeeklyString = "x, 9,0"; }),
         "2026-03-02 09:00:00", "2026-03-04 10:00:00", "2026-03-09 09:00:00 Mon"},
        {"Mondays and Wednesdays of every second week", rule(2, 2, [](auto& c) { c.repeatWeeklyString = " 4 ,2"; }),
         "2026-03-02 09:00:00", "2026-03-04 10:00:00", "2026-03-16 09:00:00 Mon"},
        {"later the same week", rule(2, 2, [](auto& c) { c.repeatWeeklyString = "2,4"; }), "2026-03-02 09:00:00",
         "2026-03-02 10:00:00", "2026-03-04 09:00:00 Wed"},
    };
    for (const auto& c : cases) check(c);
}

TEST(ZVWatchTaskDataManager, MonthlyAndYearly) {
    // Builds a monthly rule of type 2 whose days come from the text, every month.
    auto days = [](const char* list) {
        return rule(3, 1, [list](auto& c) {
            c.repeatMonthType = 2;
            c.weekInMonth = list;
        });
    };
    // In the first row 31 March at 09:00 has passed by an hour and April has no 31st, which leaves
    // 31 May. In the working-day rows 15 August and 30 May 2026 are Saturdays, and the move to
    // Monday may cross into June.
    const Case cases[] = {
        {"days:31 skips months without one", days("days:31"), "2026-01-31 09:00:00", "2026-03-31 10:00:00",
         "2026-05-31 09:00:00 Sun"},
        {"days:L is the last day", days("days:l"), "2026-01-10 09:00:00", "2026-03-15 10:00:00",
         "2026-03-31 09:00:00 Tue"},
        {"days: with nothing valid is the base's day", days("days:x,0,40"), "2026-01-10 09:00:00",
         "2026-03-15 10:00:00", "2026-04-10 09:00:00 Fri"},
        {"dayIndex without a days rule",
         rule(3, 1,
              [](auto& c) {
                  // dayIndex counts here because type 2 comes without a text; with a days list it
                  // would be ignored.
                  c.repeatMonthType = 2;
                  c.dayIndex = 20;
              }),
         "2026-01-10 09:00:00", "2026-03-15 10:00:00", "2026-03-20 09:00:00 Fri"},
        {"Saturday the 15th moves to Monday", rule(3, 1, [](auto& c) { c.onlyWorkDay = true; }), "2026-07-15 09:00:00",
         "2026-08-01 10:00:00", "2026-08-17 09:00:00 Mon"},
        {"Saturday the 30th moves into the next month", rule(3, 1, [](auto& c) { c.onlyWorkDay = true; }),
         "2026-04-30 09:00:00", "2026-05-02 10:00:00", "2026-06-01 09:00:00 Mon"},
        {"fifth Mondays skip months with four",
         rule(3, 1,
              [](auto& c) {
                  // The fifth Monday of March is the 30th at 09:00, already over at 10:00. April
                  // and May 2026 have four Mondays each, so 29 June is next.
                  c.repeatMonthType = 3;
                  c.weekInMonth = "5,2";
              }),
         "2026-03-02 09:00:00", "2026-03-30 10:00:00", "2026-06-29 09:00:00 Mon"},
        {"ordinal 0 is the last Friday",
         rule(3, 1,
              [](auto& c) {
                  // Weekday 6 is Friday, and an ordinal below 1 asks for the last one in the
                  // month.
                  c.repeatMonthType = 3;
                  c.weekInMonth = "0,6";
              }),
         "2026-03-02 09:00:00", "2026-03-15 10:00:00", "2026-03-27 09:00:00 Fri"},
        {"last weekday of the month from the base", rule(3, 2, [](auto& c) { c.repeatMonthType = 4; }),
         "2026-01-05 09:00:00", "2026-03-15 10:00:00", "2026-03-30 09:00:00 Mon"},
        {"every second month on the base's day", rule(3, 2), "2026-01-31 09:00:00", "2026-03-15 10:00:00",
         "2026-03-31 09:00:00 Tue"},
        {"the 29th of February yearly", rule(4), "2024-02-29 09:00:00", "2026-03-15 10:00:00",
         "2028-02-29 09:00:00 Tue"},
        {"the 29th of February every third year", rule(4, 3), "2024-02-29 09:00:00", "2026-03-15 10:00:00",
         "2036-02-29 09:00:00 Fri"},
        {"year dates",
         rule(4, 1,
              [](auto& c) {
                  c.repeatMonthType = 2;
                  c.weekInMonth = "yearDates:12-25,2-L, 7-4";
              }),
         "2025-01-01 08:00:00", "2026-03-15 10:00:00", "2026-12-25 08:00:00 Fri"},
        {"year dates with a last day",
         rule(4, 1,
              [](auto& c) {
                  // The last day of February 2026 is over by 15 March, so the result falls in
                  // 2027, which is no leap year: the 28th.
                  c.repeatMonthType = 2;
                  c.weekInMonth = "yearDates:2-L";
              }),
         "2025-01-01 08:00:00", "2026-03-15 10:00:00", "2027-02-28 08:00:00 Sun"},
    };
    for (const auto& c : cases) check(c);
}

// The watch and the widgets share the month and day rules, and each reads the rule's fields its own way.
TEST(ZVWatchTaskDataManager, ReadsTheMonthAndDayFieldsItsOwnWay) {
    testing::RepeatEnvironment environment;
    int64_t base = at("2026-01-10 09:00:00");  // the second Saturday of January
    int64_t now = at("2026-03-15 10:00:00");
    // Each row gives one set of fields to both engines and names what each must return. For " 2,3"
    // the watch trims the pieces and finds the second Tuesday, 14 April, while the widgets fall
    // back to the second Saturday of base, 11 April. For "1,9" the watch clamps 9 to 7 and takes
    // the last Saturday of March.
    struct Row {
        const char* name;
        int64_t monthType;
        std::optional<std::string> text;
        int64_t dayIndex;
        const char* watch;
        const char* widgets;
    } rows[] = {
        {"one day: the base's, or dayIndex", 0, std::nullopt, 20, "2026-04-10 09:00:00 Fri", "2026-03-20 09:00:00 Fri"},
        {"an empty list: the base's day, or dayIndex", 2, "days:x", 20, "2026-04-10 09:00:00 Fri",
         "2026-03-20 09:00:00 Fri"},
        {"no list: dayIndex", 2, std::nullopt, 20, "2026-03-20 09:00:00 Fri", "2026-03-20 09:00:00 Fri"},
        {"a padded pair: trimmed, or the base's", 3, " 2,3", 0, "2026-04-14 09:00:00 Tue", "2026-04-11 09:00:00 Sat"},
        {"weekday 9: clamped to Saturday, or no day", 4, "1,9", 0, "2026-03-28 09:00:00 Sat", "none"},
        {"the last day", 1, std::nullopt, 20, "2026-03-31 09:00:00 Tue", "2026-03-31 09:00:00 Tue"},
    };
    for (const auto& r : rows) {
        auto condition = rule(3, 1, [&](auto& c) {
            c.repeatMonthType = r.monthType;
            c.weekInMonth = r.text;
            c.dayIndex = r.dayIndex;
        });
        // The widgets' task holds the same three values under its own field names, so a difference
        // in the results comes from how the engines read them.
        auto task = testing::repeatingTask(3, base);
        task.repeatMonthType = r.monthType;
        task.repeatWeekInMonth = r.text;
        task.repeatDayIndex = r.dayIndex;
        EXPECT_EQ(text(Manager::nextOccurrence(condition, base, now)), r.watch) << r.name;
        EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(task, base, now)), r.widgets) << r.name;
    }
}

TEST(ZVWatchTaskDataManager, HourlyWithTheSkipWindow) {
    // Start and end are minutes of the day: 1320 is 22:00 and 480 is 08:00, a window that runs
    // past midnight.
    auto windowed = [](int64_t interval, int64_t start, int64_t end) {
        return rule(5, interval, [&](auto& c) {
            c.skipTimeRangeEnabled = true;
            c.skipStartMinuteOfDay = start;
            c.skipEndMinuteOfDay = end;
        });
    };
    // The first row returns 08:00 exactly, so the end minute is already outside the window. 1440
    // lies one past the last minute of a day, 1439, and so switches the window off instead of
    // meaning midnight.
    const Case cases[] = {
        {"the night is skipped", windowed(1, 1320, 480), "2026-03-15 21:00:00", "2026-03-15 21:30:00",
         "2026-03-16 08:00:00 Mon"},
        {"daily steps inside the window never leave it", windowed(24, 1320, 480), "2026-03-15 23:00:00",
         "2026-03-15 23:30:00", "none"},
        {"equal minutes: no window", windowed(1, 600, 600), "2026-03-15 21:00:00", "2026-03-15 21:30:00",
         "2026-03-15 22:00:00 Sun"},
        {"minutes outside the day: no window", windowed(1, 1320, 1440), "2026-03-15 21:00:00", "2026-03-15 21:30:00",
         "2026-03-15 22:00:00 Sun"},
        {"switched off", rule(5, 2), "2026-03-15 21:00:00", "2026-03-15 21:30:00", "2026-03-15 23:00:00 Sun"},
    };
    for (const auto& c : cases) check(c);
}

TEST(ZVWatchTaskDataManager, LocalCalendarRulesAndTypesWithoutOccurrences) {
    testing::RepeatEnvironment environment;
    environment.env().timeZone = "Asia/Shanghai";
    int64_t base = at("2026-01-05 08:30:00");
    int64_t now = at("2026-03-15 10:00:00");
    auto lunar = rule(3, 1, [](auto& c) { c.weekInMonth = "local:v1:chinese:4662:11:17:0"; });
    auto parsed = ZVLocalCalendarRepeatRule::parse(*lunar.weekInMonth);
    ASSERT_TRUE(parsed);
    // Calls the shared search with the values the engine should pass on: interval 1, no working
    // days, now as the reference because it is later than base, and the zone set above. The
    // comparison therefore tests the hand-over and not the lunar date itself.
    auto direct =
        nextLocalCalendarOccurrence(*parsed, ZVLocalCalendarRepeatMode::monthly, 1, Platform::Date{double(now)},
                                    Platform::Date{double(base)}, false, "Asia/Shanghai");
    ASSERT_TRUE(direct);
    EXPECT_EQ(Manager::nextOccurrence(lunar, base, now), direct->seconds());

    // A plain monthly repeat would find a date for these fields, so the 0 shows that a broken
    // local rule does not fall back to one.
    auto spaced = lunar;
    spaced.weekInMonth = " " + *lunar.weekInMonth;
    EXPECT_EQ(Manager::nextOccurrence(spaced, base, now), 0) << "passes the prefix test, fails to parse";
    auto daily = spaced;
    daily.repeatType = 1;
    EXPECT_NE(Manager::nextOccurrence(daily, base, now), 0) << "only monthly and yearly rules are local";
    for (int64_t type : {0, 6, -1}) EXPECT_EQ(Manager::nextOccurrence(rule(type), base, now), 0) << type;
    EXPECT_EQ(Manager::nextOccurrence(rule(1, INT64_MAX), base, now), 0) << "a step beyond 64 bits has no occurrence";
    // A monthly rule multiplies no seconds, so this interval is not stopped by the overflow check
    // that ends the daily one.
    EXPECT_EQ(Manager::nextOccurrence(rule(3, INT64_MAX), base, now), 0);
    // 5 January 2026 is itself a Monday, but with this interval only the week of base counts, and
    // by 15 March that week is over.
    EXPECT_EQ(Manager::nextOccurrence(rule(2, INT64_MAX, [](auto& c) { c.repeatWeeklyString = "2"; }), base, now), 0);
}

TEST(ZVWatchTaskDataManager, NextTriggerTimeOfAStoredTask) {
    quillet::testing::TestEnvironment environment;
    // The task and its condition are inserted into the same context before they are linked.
    auto context = persistentContainer()->newBackgroundContext();
    auto task = context->insert<ZVWTaskModel>();
    int64_t due = at("2026-03-14 09:00:00");
    task->set(&ZVWTaskValues::triggerTime, due);
    EXPECT_EQ(Manager::nextTriggerTime(*task, at("2026-03-15 10:00:00")), std::nullopt) << "no repeat condition";
    auto condition = context->insert<ZVWRepeatConditionModel>();
    // Type 1 with the interval left at its default is a daily repeat: from the 14th, with now on
    // the 15th at 10:00, the next time is the 16th.
    condition->update([](ZVWRepeatConditionValues& v) { v.repeatType = 1; });
    task->setRepeatCondition(condition);
    EXPECT_EQ(Manager::nextTriggerTime(*task, at("2026-03-15 10:00:00")), at("2026-03-16 09:00:00"));
    // Type 0 matches no search and gives 0, which is not later than the trigger time and so
    // becomes none.
    condition->set(&ZVWRepeatConditionValues::repeatType, int64_t{0});
    EXPECT_EQ(Manager::nextTriggerTime(*task, at("2026-03-15 10:00:00")), std::nullopt);
}

TEST(ZVWatchTaskDataManager, RuleTexts) {
    // The empty piece, the 9 and the x are dropped, the repeated 2 counts once, and the result is
    // sorted.
    EXPECT_EQ(Manager::parseWeekdays(" 4, 2 ,2,,9,x"), (std::vector<int64_t>{2, 4}));
    EXPECT_EQ(Manager::parseWeekdays(std::nullopt), std::vector<int64_t>{});
    EXPECT_EQ(Manager::parseOrdinalWeekday("x, 3 , 12"), (std::pair<int64_t, int64_t>{3, 7}));
    // The ordinal is kept as written, even below zero, while weekday 0 is raised to 1.
    EXPECT_EQ(Manager::parseOrdinalWeekday("-1,0"), (std::pair<int64_t, int64_t>{-1, 1}));
    EXPECT_EQ(Manager::parseOrdinalWeekday("3"), std::nullopt);
    // The L sets the flag beside the list instead of adding a day, the empty piece is ignored, and
    // the default day 1 stays unused because valid days are present.
    EXPECT_EQ(Manager::parseDaysRule("days:31,L,,5", 1), (RepeatMonthDays{{5, 31}, true}));
    // A text without the prefix is no days rule at all and gives none, unlike "days:x" above,
    // which is one and falls back to the day of base.
    EXPECT_EQ(Manager::parseDaysRule("nodays:3", 1), std::nullopt);
}

}  // namespace
}  // namespace quillet
