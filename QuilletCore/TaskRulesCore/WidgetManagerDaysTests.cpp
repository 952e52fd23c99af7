/*
 * Checks the day bounds against wall-clock times in zones whose days last 23, 24 or 25 hours. Each
 * test sets the environment's zone first, because the functions under test take only an instant
 * and use the current calendar. Texts are converted to seconds and back in that same zone, so the
 * expectations can be read as local times.
 */
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"

#include <gtest/gtest.h>

#include <string>

#include "Platform/Foundation/Calendar.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

// The parse result is used without a check, so the text must be a valid time in the pattern below.
int64_t local(const std::string& text, const std::string& zone) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone)->seconds();
}

std::string localText(int64_t seconds, const std::string& zone) {
    return Platform::DateFormat::format(Date{double(seconds)}, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone);
}

// A row gives an instant as local time, the expected local start of its day, and the length of
// that day in hours.
struct DayCase {
    const char* zone;
    const char* instant;
    const char* start;
    int hours;
};

// The rows on changeover days fail if a day is taken as 86400 seconds: 29 March in Berlin lasts 23
// * 3600 = 82800. The time 02:30 on 25 October occurs twice there, but both readings lie in the
// same day, so the expected range is the same.
TEST(WidgetManagerDays, DayRangeFollowsCalendarDays) {
    const DayCase cases[] = {
        {"Europe/Berlin", "2026-03-15 00:00:00", "2026-03-15 00:00:00", 24},
        {"Europe/Berlin", "2026-03-15 23:59:59", "2026-03-15 00:00:00", 24},
        {"Europe/Berlin", "2026-03-29 12:00:00", "2026-03-29 00:00:00", 23},
        {"Europe/Berlin", "2026-03-29 03:00:00", "2026-03-29 00:00:00", 23},
        {"Europe/Berlin", "2026-10-25 02:30:00", "2026-10-25 00:00:00", 25},
        {"America/New_York", "2026-03-08 01:59:59", "2026-03-08 00:00:00", 23},
        {"America/New_York", "2026-11-01 23:00:00", "2026-11-01 00:00:00", 25},
        {"America/New_York", "2026-11-02 00:00:00", "2026-11-02 00:00:00", 24},
        // Santiago skips midnight itself: 6 September starts at 01:00 and lasts 23 hours.
        {"America/Santiago", "2026-09-05 12:00:00", "2026-09-05 00:00:00", 24},
        {"America/Santiago", "2026-09-06 12:00:00", "2026-09-06 01:00:00", 23},
        {"America/Santiago", "2026-04-04 12:00:00", "2026-04-04 00:00:00", 25},
    };
    testing::TestEnvironment test;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        // Must come before dayRange and nextMidnightDate, which would otherwise work in the zone
        // of the previous row.
        test.env().timeZone = c.zone;
        int64_t instant = local(c.instant, c.zone);
        auto [start, end] = WidgetManager::dayRange(Date{double(instant)});
        EXPECT_EQ(localText(start, c.zone), c.start);
        // The end is the last second inside the day, hence the + 1 to get its length.
        EXPECT_EQ(end + 1 - start, c.hours * 3600);
        // Any instant of the day gives the same pair, and end + 1 starts the next day.
        EXPECT_EQ(WidgetManager::dayRange(Date{double(end)}), std::make_pair(start, end));
        EXPECT_EQ(WidgetManager::dayRange(Date{double(end + 1)}).first, end + 1);
        EXPECT_EQ(WidgetManager::nextMidnightDate(Date{double(instant)}).seconds(), end + 1);
    }
}

// Midnight belongs to the day it begins, so both 00:00:00 and 23:59:59 on 15 March lead to 16
// March. A timeline reloaded exactly at midnight therefore gets a later date, not the same one
// again.
TEST(WidgetManagerDays, NextMidnightFromMidnightAndItsLastSecond) {
    testing::TestEnvironment test;
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        test.env().timeZone = zone;
        auto next = [&](const char* text) {
            return localText(WidgetManager::nextMidnightDate(Date{double(local(text, zone))}).seconds(), zone);
        };
        EXPECT_EQ(next("2026-03-15 23:59:59"), "2026-03-16 00:00:00");
        EXPECT_EQ(next("2026-03-15 00:00:00"), "2026-03-16 00:00:00");
        EXPECT_EQ(next("2026-12-31 12:00:00"), "2027-01-01 00:00:00");
    }
}

}  // namespace
}  // namespace quillet
