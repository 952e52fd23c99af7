/*
 * Checks the formatted texts against fixed moments in two languages, and the start of the day on a
 * day with a clock change. The helper at turns a local time into seconds, so the expectations can
 * be written as readable dates. The language and the environment are set before each call, since
 * the formatter takes both as they are at that time.
 */
#include "ZuvoWatch/WatchDataSync/DateFormatterManager.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// The result is dereferenced unchecked, so the text must match the pattern exactly.
int64_t at(const std::string& local, const std::string& zone = "UTC") {
    return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone)->seconds();
}

TEST(DateFormatterManager, TextsInTheAppLanguageAndTheGregorianCalendar) {
    testing::TestEnvironment environment;
    environment.env().locale = "ar_SA@calendar=islamic";  // the device's calendar plays no part
    Platform::Localization::setCurrentLanguage("en");
    // Built in UTC, while the texts use the environment's time zone; the expected 00:30 therefore
    // relies on that zone being UTC by default. Half past midnight also tells the two clocks
    // apart: "HH" gives 00 and "hh" gives 12.
    int64_t halfPastMidnight = at("2026-03-15 00:30:00");
    EXPECT_EQ(DateFormatterManager::hourMinuteText(double(halfPastMidnight)), "00:30");
    EXPECT_EQ(DateFormatterManager::twelveHourText(double(halfPastMidnight)), "12:30 AM");
    struct Case {
        DateFormatStyle style;
        const char* expected;
    } cases[] = {
        {DateFormatStyle::yearMonthDay, "2026/03/15"}, {DateFormatStyle::dayMonthYear, "15/03/2026"},
        {DateFormatStyle::monthDayYear, "03/15/2026"}, {DateFormatStyle::monthDay, "03/15"},
        {DateFormatStyle::dayMonth, "15/03"},          {DateFormatStyle::weekdayName, "Sun"},
        {DateFormatStyle::monthNameDay, "Mar15"},      {DateFormatStyle::compactMilliseconds, "20260315003000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateFormatterManager::dateText(c.style, halfPastMidnight), c.expected) << int(c.style);
    }
    // The week-based year of the days around New Year.
    EXPECT_EQ(DateFormatterManager::dateText(DateFormatStyle::dayWeekYearWeekday, at("2026-12-31 12:00:00")),
              "31 2027 Thu");

    // The same moment is formatted again after the switch, which would fail if a formatter were
    // kept with the earlier language.
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(DateFormatterManager::dateText(DateFormatStyle::weekdayName, halfPastMidnight), "周日");
    EXPECT_EQ(DateFormatterManager::twelveHourText(double(halfPastMidnight)), "12:30 上午");
    Platform::Localization::setCurrentLanguage("en");
}

TEST(DateFormatterManager, StartOfTodayIsLocalMidnight) {
    testing::TestEnvironment environment;
    environment.env().timeZone = "America/New_York";
    // Noon is only 11 hours after midnight here, so taking off twelve hours would land at 23:00 on
    // 7 March.
    environment.setNow("2026-03-08 12:00:00");  // the day the clocks move forward
    EXPECT_EQ(DateFormatterManager::startOfToday().seconds(), at("2026-03-08 00:00:00", "America/New_York"));
    // Midnight itself must come back unchanged, not move to the day before.
    environment.setNow("2026-03-08 00:00:00");
    EXPECT_EQ(DateFormatterManager::startOfToday().seconds(), at("2026-03-08 00:00:00", "America/New_York"));
}

}  // namespace
}  // namespace quillet
