/*
 * Checks the sample data against a test environment whose current day is a known Sunday, so day
 * keys, weekday names and timestamps can be compared with literals. One test calls
 * sampleV394CompletionDay directly, for its range, its split into categories and the localised
 * no-category name. The other builds the whole projection with a set time zone and first weekday
 * and checks how the days line up around today.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SampleProjection.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

TEST(V394SampleProjection, CompletionDayOfToday) {
    testing::TestEnvironment test;
    auto calendar = Platform::Calendar::current();
    auto today = calendar.startOfDay(test.env().now());
    auto day = sampleV394CompletionDay(0, calendar, today, makeV394DayKeyFormatter(calendar));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->dayKey, "20260315");
    EXPECT_EQ(day->total, 10);
    EXPECT_EQ(day->weekday, "Sun");
    // The total of 10 less one for each of the four names leaves 6 without a category.
    EXPECT_EQ(day->categoryCounts,
              (std::map<std::string, int64_t>{
                  {"Personal", 1}, {"Work", 1}, {"Birthday", 1}, {"Study", 1}, {"No Category", 6}}));
    // One step outside either end of the accepted range gives no day.
    EXPECT_FALSE(sampleV394CompletionDay(1, calendar, today, makeV394DayKeyFormatter(calendar)));
    EXPECT_FALSE(sampleV394CompletionDay(-7, calendar, today, makeV394DayKeyFormatter(calendar)));

    Platform::Localization::setCurrentLanguage("zh-Hans");
    // Offset -5 reads table index 1, a total of 6, so 2 remain under the no-category name, whose
    // key now follows the language.
    day = sampleV394CompletionDay(-5, calendar, today, makeV394DayKeyFormatter(calendar));
    EXPECT_EQ(day->total, 6);
    EXPECT_EQ(day->categoryCounts.at("\u672A\u5206\u7C7B"), 2);
}

// Sunday 15 March 2026 with weeks from Monday: the week started six days ago.
TEST(V394SampleProjection, ThirtyFiveWeekDaysAroundTheCurrentWeek) {
    testing::TestEnvironment test;
    // The zone fixes which instant local midnight is; the trigger time expected below is that
    // midnight plus one hour.
    test.env().timeZone = "Europe/Berlin";
    appGroupDefaults().set("currentFristWeekType", 2);
    auto sample = sampleV394Projection();
    EXPECT_EQ(sample.todayKey, "20260315");
    ASSERT_EQ(sample.todayTasks.size(), 2u);
    EXPECT_EQ(sample.todayTasks[0].title, "Plan the week");
    EXPECT_EQ(sample.todayTasks[0].occurrenceTriggerTime, 1773529200 + 3600);
    EXPECT_EQ(sample.todayTasks[1].createTime, 39402);
    EXPECT_EQ(sample.todayDueTaskCount, 5);
    EXPECT_EQ(sample.todayUnfinishedDueTaskCount, 2);

    ASSERT_EQ(sample.weekDays.size(), 35u);
    EXPECT_EQ(sample.weekDays.front().dayKey, "20260223");  // 20 days before today
    EXPECT_EQ(sample.weekDays.back().dayKey, "20260329");   // 14 days after
    // The current week starts at index 14 and today is its seventh day, hence 14 + 6 = 20.
    EXPECT_TRUE(sample.weekDays[20].isToday);
    EXPECT_EQ(sample.weekDays[20].day, "15");
    EXPECT_EQ(sample.weekDays[20].weekday, "Sun");
    EXPECT_EQ(sample.weekDays[14].dayKey, "20260309");
    // The first offset is -14, so even offsets fall on even indexes as long as no day is skipped.
    for (size_t i = 0; i < sample.weekDays.size(); ++i) {
        EXPECT_EQ(sample.weekDays[i].tasks.size(), i % 2 == 0 ? 1u : 0u) << i;
    }
    EXPECT_EQ(sample.weekDays[0].tasks[0].title, "Plan the week");

    std::vector<int64_t> totals;
    for (const auto& day : sample.recentCompletionDays) totals.push_back(day.total);
    EXPECT_EQ(totals, (std::vector<int64_t>{9, 6, 8, 9, 7, 9, 10}));
    EXPECT_EQ(sample.recentCompletionDays.back().dayKey, "20260315");
    EXPECT_EQ(sample.recentCompletionCategories,
              (std::vector<ZVWidgetV394CompletionCategory>{
                  {"No Category", 15}, {"Personal", 7}, {"Work", 6}, {"Birthday", 4}, {"Study", 2}}));
}

}  // namespace
}  // namespace quillet
