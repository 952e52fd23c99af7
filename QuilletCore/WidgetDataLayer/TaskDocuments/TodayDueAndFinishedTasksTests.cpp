/*
 * Checks which rows a day takes in, and in what order, on two days when the clock changes. Each
 * test fixes the zone and the current time, builds rows from wall-clock texts in that same zone,
 * and compares the titles that come back. Rows a second apart on either side of midnight pin the
 * window's ends.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// The text must fit the pattern, since the parse result is dereferenced without a check.
int64_t local(const std::string& text, const std::string& zone) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone)->seconds();
}

using testing::titles;

// 29 March 2026 has 23 hours in Berlin: the day's window follows the calendar, not 86400 seconds.
TEST(TodayDueAndFinishedTasks, OpenRowsDueTodayThenRowsFinishedTodayOnADaylightSavingDay) {
    testing::TestEnvironment test;
    const std::string zone = "Europe/Berlin";
    // The rows' texts are parsed in this same zone, so that their midnights are the window's
    // midnights.
    test.env().timeZone = zone;
    test.setNow("2026-03-29 12:00:00");
    auto at = [&](const std::string& t) { return local(t, zone); };
    std::vector<ZVWidgetModel> rows = {
        {.title = "finished today early",
         .triggerTime = at("2026-03-20 09:00:00"),
         .finishTime = at("2026-03-29 00:00:00"),
         .isFinish = true},
        {.title = "due at midnight", .triggerTime = at("2026-03-29 00:00:00")},
        {.title = "due last second", .triggerTime = at("2026-03-29 23:59:59")},
        {.title = "due next midnight", .triggerTime = at("2026-03-30 00:00:00")},
        {.title = "due yesterday", .triggerTime = at("2026-03-28 23:59:59")},
        {.title = "occurrence today",
         .triggerTime = at("2026-03-01 08:00:00"),
         .tmptriggerTime = at("2026-03-29 08:00:00")},
        {.title = "occurrence tomorrow",
         .triggerTime = at("2026-03-29 08:00:00"),
         .tmptriggerTime = at("2026-03-30 08:00:00")},
        {.title = "undated"},
        {.title = "finished yesterday, due today",
         .triggerTime = at("2026-03-29 10:00:00"),
         .finishTime = at("2026-03-28 22:00:00"),
         .isFinish = true},
        {.title = "open, finish time today",
         .triggerTime = at("2026-03-27 10:00:00"),
         .finishTime = at("2026-03-29 10:00:00")},
        {.title = "finished today late", .finishTime = at("2026-03-29 23:59:59"), .isFinish = true},
    };
    // A window of 86400 seconds would run to 00:59:59 on 30 March and let in "due next midnight".
    // A finished row is judged by its finish time alone and an open one by its occurrence, so
    // "finished yesterday, due today" and "open, finish time today" both drop out.
    EXPECT_EQ(titles(dayDueAndFinishedTasks(rows, test.env().now())),
              (std::vector<std::string>{"due at midnight", "due last second", "occurrence today",
                                        "finished today early", "finished today late"}));
}

TEST(TodayDueAndFinishedTasks, WindowOfA25HourDayInNewYork) {
    testing::TestEnvironment test;
    const std::string zone = "America/New_York";
    test.env().timeZone = zone;
    // The hour from 01:00 runs twice this day, so 23:30 is 24.5 hours after midnight. A window of
    // 86400 seconds would end at 22:59:59 and lose "last".
    test.setNow("2026-11-01 23:30:00");
    std::vector<ZVWidgetModel> rows = {
        {.title = "first", .triggerTime = local("2026-11-01 00:00:00", zone)},
        {.title = "last", .triggerTime = local("2026-11-01 23:59:59", zone)},
        {.title = "next", .triggerTime = local("2026-11-02 00:00:00", zone)},
    };
    EXPECT_EQ(titles(dayDueAndFinishedTasks(rows, test.env().now())), (std::vector<std::string>{"first", "last"}));
}

}  // namespace
}  // namespace quillet
