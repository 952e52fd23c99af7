/*
 * Checks month distances, the choice of the first weekday, and the task time and day key texts.
 * Each test sets up its own environment, then changes the time zone, language or locale it depends
 * on.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

TEST(V394Dates, MonthsFromTheCurrentMonth) {
    testing::TestEnvironment test;
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-02-10 12:00:00");
    auto calendar = v394Calendar();
    auto at = [&](const char* local) {
        return *Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm", "en_US_POSIX", "Europe/Berlin");
    };
    EXPECT_EQ(monthsFromCurrentMonth(at("2026-02-28 23:59"), calendar), 0);
    EXPECT_EQ(monthsFromCurrentMonth(at("2025-12-01 00:00"), calendar), -2);
    // Half an hour into the month in Berlin is still 28 February in UTC, so 13 also shows that the
    // calendar's zone is used.
    EXPECT_EQ(monthsFromCurrentMonth(at("2027-03-01 00:30"), calendar), 13);
}

TEST(V394Dates, CalendarTakesTheFirstWeekdaySettingAndTheAppLanguage) {
    testing::TestEnvironment test;
    EXPECT_EQ(v394Calendar().firstWeekday(), 1);
    appGroupDefaults().set("currentFristWeekType", 2);
    EXPECT_EQ(v394Calendar().firstWeekday(), 2);
    // With the setting at 0 the app language decides, and Russian weeks start on Monday, which is
    // 2.
    appGroupDefaults().set("currentFristWeekType", 0);
    Platform::Localization::setCurrentLanguage("ru");
    EXPECT_EQ(v394Calendar().firstWeekday(), 2);
}

TEST(V394Dates, TaskTimeText) {
    testing::TestEnvironment test;
    test.env().timeZone = "Europe/Berlin";
    const int64_t nineThirty = 1773563400;  // 2026-03-15 09:30 in Berlin
    EXPECT_EQ(v394TaskTimeText(0, false), "Today");
    EXPECT_EQ(v394TaskTimeText(0, true), "Today");
    EXPECT_EQ(v394TaskTimeText(nineThirty, true), "Mar 15");
    // The short time style puts a narrow no-break space, U+202F, before AM; an ordinary space
    // would not match.
    EXPECT_EQ(v394TaskTimeText(nineThirty, false), "9:30\u202FAM");
    test.env().locale = "de_DE";
    EXPECT_EQ(v394TaskTimeText(nineThirty, false), "09:30");
    // This instant is midnight in Berlin but 23:00 on 14 March in UTC, so the key depends on the
    // calendar's zone.
    EXPECT_EQ(makeV394DayKeyFormatter(v394Calendar()).string(Date::fromSeconds(1773529200)), "20260315");
}

}  // namespace
}  // namespace quillet
