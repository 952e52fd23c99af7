/*
 * Checks the skip window in its parts, then as a walk: which bounds make a window, which minutes
 * it covers, where a walk first leaves it, and how the walk ends near the limits of 64-bit
 * seconds. Tests that need local time hold a RepeatEnvironment while they read the current
 * calendar.
 */
#include "QuilletCore/TaskRulesCore/ZVHourlyRepeatSkipPolicy.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"

namespace quillet {
namespace {

using P = ZVHourlyRepeatSkipPolicy;
using testing::at;
using testing::text;

constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

TEST(ZVHourlyRepeatSkipPolicy, WindowIsActiveOnlyWhenSwitchedOnWithDistinctMinutesOfTheDay) {
    // The month-33002 expansion's bounds also take a negative minute; the engine's and the watch's do not.
    struct Case {
        bool enabled;
        int64_t start, end;
        bool active, activeBelowMinutesPerDay;
    } cases[] = {
        {true, 1320, 480, true, true},  {true, 0, 1439, true, true},     {false, 1320, 480, false, false},
        {true, 600, 600, false, false}, {true, 1440, 480, false, false}, {true, 1320, 1440, false, false},
        {true, -1, 480, false, true},   {true, 1320, -480, false, true}, {false, -60, 480, false, false},
        {true, -60, -60, false, false},
    };
    // Each pair of bounds is tried under both rules. Only a negative minute separates them: -1 to
    // 480 is a window for one and not for the other, while 1440, equal bounds and a switched-off
    // window fail under both.
    for (const auto& c : cases) {
        EXPECT_EQ(P::isWindowActive(c.enabled, c.start, c.end), c.active) << c.start << "..." << c.end;
        EXPECT_EQ(P::isWindowActive(c.enabled, c.start, c.end, P::Bounds::belowMinutesPerDay),
                  c.activeBelowMinutesPerDay)
            << c.start << "..." << c.end;
    }
}

TEST(ZVHourlyRepeatSkipPolicy, SkippedMinutesIncludeTheStartAndExcludeTheEnd) {
    // The rows probe both sides of each bound. The window 1320 to 480 wraps, so 1320, 0 and 479
    // are skipped but 1319 and 480 are not; 600 to 720 does not wrap, so 599 and 720 are free.
    struct Case {
        int64_t minute, start, end;
        bool skipped;
    } cases[] = {
        {1320, 1320, 480, true}, {1319, 1320, 480, false}, {0, 1320, 480, true},  {479, 1320, 480, true},
        {480, 1320, 480, false}, {600, 600, 720, true},    {719, 600, 720, true}, {720, 600, 720, false},
        {599, 600, 720, false},  {1439, 600, 720, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(P::isSkipped(c.minute, c.start, c.end), c.skipped) << c.minute << " in " << c.start << "..." << c.end;
    }
}

TEST(ZVHourlyRepeatSkipPolicy, FirstAllowedOccurrence) {
    testing::RepeatEnvironment environment;
    struct Case {
        std::string zone;
        std::string first;
        int64_t step, start, end;
        std::string expected;  // "none" for 0
    } cases[] = {
        {"UTC", "2024-05-01 21:00:00", kHour, 1320, 480, "2024-05-01 21:00:00 Wed"},
        {"UTC", "2024-05-01 23:00:00", kHour, 1320, 480, "2024-05-02 08:00:00 Thu"},
        {"UTC", "2024-05-01 09:00:00", kHour, 480, 1320, "2024-05-01 22:00:00 Wed"},
        {"UTC", "2024-05-01 22:00:00", kHour, 1320, 480, "2024-05-02 08:00:00 Thu"},
        {"UTC", "2024-05-01 08:00:00", kHour, 1320, 480, "2024-05-01 08:00:00 Wed"},
        // Whole days with no offset change ahead: the second candidate repeats the first's phase.
        {"UTC", "2024-05-01 23:00:00", kDay, 1320, 480, "none"},
        // Every half-hour candidate lies in the window; the 25th repeats the first's phase.
        {"UTC", "2024-05-01 00:30:00", 5 * kHour, 30, 0, "none"},
        // Berlin's spring change moves 09:30 to 10:30, out of the window.
        {"Europe/Berlin", "2024-03-01 09:30:00", kDay, 540, 600, "2024-03-31 10:30:00 Sun"},
        // New York's autumn change moves 10:30 to 09:30, out of the window.
        {"America/New_York", "2024-10-01 10:30:00", kDay, 600, 720, "2024-11-03 09:30:00 Sun"},
        // Offset changes ahead, but no candidate ever leaves the window within 400 steps.
        {"Europe/Berlin", "2024-03-01 10:00:00", kDay, 0, 1439, "none"},
    };
    for (const auto& c : cases) {
        // The calendar is read after the row's zone is set, and at() converts the row's text under
        // that same zone.
        environment.env().timeZone = c.zone;
        auto calendar = Platform::Calendar::current();
        EXPECT_EQ(text(P::firstAllowedOccurrence(at(c.first), c.step, c.start, c.end, calendar)), c.expected)
            << c.zone << " " << c.first;
    }
}

TEST(ZVHourlyRepeatSkipPolicy, WalkEndsBeforePassingTheLargestSecond) {
    testing::RepeatEnvironment environment;
    auto calendar = Platform::Calendar::current();
    // The window 0 to 1439 leaves only 23:59 free, so these walks cannot stop at once. Here one
    // more day would pass the largest 64-bit second, and the walk ends with 0.
    EXPECT_EQ(P::firstAllowedOccurrence(INT64_MAX - kHour, kDay, 0, 1439, calendar), 0);
    EXPECT_EQ(P::firstAllowedOccurrence(INT64_MAX, INT64_MAX, 0, 1439, calendar), 0);
    // From the smallest second adding moves away from the limit, so overflow is not what ends this
    // walk.
    EXPECT_EQ(P::firstAllowedOccurrence(INT64_MIN, kHour, 0, 1439, calendar), 0);
    // A step of 0 would stay on one candidate, so it is refused before the walk begins.
    EXPECT_EQ(P::firstAllowedOccurrence(at("2024-05-01 09:00:00"), 0, 0, 1439, calendar), 0);
}

TEST(ZVHourlyRepeatSkipPolicy, MinuteOfDayIsLocal) {
    testing::RepeatEnvironment environment;
    environment.env().timeZone = "America/New_York";
    auto calendar = Platform::Calendar::current();
    // On the day of the spring change 03:15 is only 135 minutes after midnight, but the clock
    // reading counts: 3 * 60 + 15 = 195. In the same way 23:59 is 1439 on the 25-hour day in
    // November.
    EXPECT_EQ(P::minuteOfDay(at("2024-03-10 03:15:00"), calendar), 195);
    EXPECT_EQ(P::minuteOfDay(at("2024-11-03 23:59:00"), calendar), 1439);
}

}  // namespace
}  // namespace quillet
