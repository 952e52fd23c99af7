#include "Platform/Foundation/Calendar.h"

#include <gtest/gtest.h>

namespace quillet::Platform {
namespace {

Date utc(const std::string& text) {
    return *DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC");
}

TEST(Calendar, OffsetsAndTransitionsOfTheZone) {
    Calendar berlin(Calendar::Identifier::gregorian, "Europe/Berlin");
    EXPECT_EQ(berlin.secondsFromGMT(utc("2024-03-31 00:59:59")), 3600);
    EXPECT_EQ(berlin.secondsFromGMT(utc("2024-03-31 01:00:00")), 7200);
    EXPECT_EQ(berlin.nextDaylightSavingTransition(utc("2024-01-10 00:00:00")), utc("2024-03-31 01:00:00"));
    // Strictly after: from the transition itself the next one is the autumn change.
    EXPECT_EQ(berlin.nextDaylightSavingTransition(utc("2024-03-31 01:00:00")), utc("2024-10-27 01:00:00"));

    Calendar utcCalendar(Calendar::Identifier::gregorian, "UTC");
    EXPECT_EQ(utcCalendar.secondsFromGMT(utc("2024-03-31 01:00:00")), 0);
    EXPECT_EQ(utcCalendar.nextDaylightSavingTransition(utc("2024-01-10 00:00:00")), std::nullopt);
    EXPECT_EQ(berlin.nextDaylightSavingTransition(Date{1e300}), std::nullopt);
}

TEST(Calendar, WeekdayOrdinalCountsTheWeekdayInItsMonth) {
    Calendar calendar(Calendar::Identifier::gregorian, "America/New_York");
    auto c = calendar.components(*calendar.date({.year = 2024, .month = 1, .day = 17, .hour = 12}));
    EXPECT_EQ(c.weekday, 4);
    EXPECT_EQ(c.weekdayOrdinal, 3);
}

TEST(Calendar, IslamicCalendarsDifferByIdentifier) {
    auto noon = utc("2024-03-11 12:00:00");
    EXPECT_EQ(Calendar(Calendar::Identifier::islamicUmmAlQura, "UTC").components(noon).day, 1);
    EXPECT_EQ(Calendar(Calendar::Identifier::islamicCivil, "UTC").components(noon).day, 1);
    auto islamic = Calendar(Calendar::Identifier::islamic, "UTC").components(noon);
    EXPECT_EQ(islamic.year, 1445);
    EXPECT_EQ(islamic.month, 9);
}

TEST(Calendar, FieldsOutsideTheSupportedRangeBuildNoDate) {
    Calendar calendar(Calendar::Identifier::gregorian, "UTC");
    EXPECT_EQ(calendar.date({.year = 2000000000, .month = 1, .day = 1}), std::nullopt);
    EXPECT_EQ(calendar.date({.year = 2024, .month = 1, .day = -2000000000}), std::nullopt);
    EXPECT_EQ(calendar.date({.year = 2024, .month = 1, .day = 1, .hour = -1000001}), std::nullopt);
    EXPECT_TRUE(calendar.date({.year = 9999, .month = 12, .day = 31}));
}

}  // namespace
}  // namespace quillet::Platform
