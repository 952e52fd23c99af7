/*
 * Checks the day rules in named time zones, the reading and writing of goals, and the two revision
 * orders. Zones and moments are passed explicitly, so the results do not depend on the machine's
 * own settings. Goals are compared as values after decoding and as exact text after encoding.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {
namespace {

using Platform::Calendar;
using Platform::JSON::Coding;

ZVPerfectDayPolicy policyIn(const std::string& zone) {
    return {Calendar(Calendar::Identifier::gregorian, zone)};
}

// The text must match the pattern, because the parse result is dereferenced unchecked. The zone
// decides which instant the local time stands for.
Platform::Date at(const std::string& localDateTime, const std::string& zone) {
    return *Platform::DateFormat::parse(localDateTime, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone);
}

TEST(ZVPerfectDayPolicy, LocalDayIdentifier) {
    auto berlin = policyIn("Europe/Berlin");
    EXPECT_EQ(berlin.localDayIdentifier(at("2024-03-05 00:00:00", "Europe/Berlin")), "2024-03-05");
    // The year is padded to four digits, without which text order would no longer match calendar
    // order.
    EXPECT_EQ(berlin.localDayIdentifier(at("0987-07-01 12:00:00", "Europe/Berlin")), "0987-07-01");
    // 23:30 in New York is already the next day in Berlin.
    auto lateEvening = at("2024-03-05 23:30:00", "America/New_York");
    // One instant gives two identifiers, so an identifier means something only together with its
    // calendar's zone.
    EXPECT_EQ(policyIn("America/New_York").localDayIdentifier(lateEvening), "2024-03-05");
    EXPECT_EQ(berlin.localDayIdentifier(lateEvening), "2024-03-06");
}

TEST(ZVPerfectDayPolicy, DayIntervalFollowsTheCalendarOnDSTDays) {
    struct Case {
        const char* zone;
        const char* moment;
        // Expected length of the local day: 23 hours when clocks go forward, 25 when they go back,
        // 24 otherwise.
        double hours;
    } cases[] = {
        {"Europe/Berlin", "2024-03-31 12:00:00", 23},
        {"Europe/Berlin", "2024-10-27 00:30:00", 25},
        {"America/New_York", "2024-03-10 23:59:59", 23},
        {"America/New_York", "2024-03-11 08:00:00", 24},
    };
    for (const auto& c : cases) {
        // The moments lie before, after and at the very end of their days, and the interval must
        // come out as the whole day each time. For 23 hours the difference is 82800 seconds.
        auto interval = policyIn(c.zone).dayInterval(at(c.moment, c.zone));
        EXPECT_EQ(interval.start, at(std::string(c.moment).substr(0, 10) + " 00:00:00", c.zone)) << c.moment;
        EXPECT_EQ(interval.end.timeIntervalSince1970 - interval.start.timeIntervalSince1970, c.hours * 3600)
            << c.zone << " " << c.moment;
    }
}

TEST(ZVPerfectDayGoal, WritesCountsClamped) {
    // The factory keeps 0 as given; the limit is applied while encoding.
    EXPECT_EQ(Platform::JSON::encodeString(ZVPerfectDayGoal::taskCount(0)), R"({"type":"taskCount","count":1})");
    EXPECT_EQ(Platform::JSON::encodeString(ZVPerfectDayGoal::taskCount(150)), R"({"type":"taskCount","count":99})");
    EXPECT_EQ(Platform::JSON::encodeString(ZVPerfectDayGoal::allTasks()), R"({"type":"allTasks"})");
}

TEST(ZVPerfectDayGoal, ReadsLeniently) {
    // An empty goal means that decoding must fail. Unusable counts fall back to 3 and readable
    // ones outside the range are clamped, while an unknown or missing type, a number and an array
    // are refused.
    struct Case {
        const char* json;
        std::optional<ZVPerfectDayGoal> goal;
    } cases[] = {
        {R"({"type":"taskCount"})", ZVPerfectDayGoal::taskCount(3)},
        {R"({"type":"taskCount","count":250})", ZVPerfectDayGoal::taskCount(99)},
        {R"({"type":"taskCount","count":-4})", ZVPerfectDayGoal::taskCount(1)},
        {R"({"count":7,"type":"taskCount"})", ZVPerfectDayGoal::taskCount(7)},
        {R"({"type":"taskCount","count":"7"})", ZVPerfectDayGoal::taskCount(3)},
        {R"({"type":"taskCount","count":2.5})", ZVPerfectDayGoal::taskCount(3)},
        {R"({"type":"taskCount","count":null})", ZVPerfectDayGoal::taskCount(3)},
        {R"({"type":"allTasks","count":7})", ZVPerfectDayGoal::allTasks()},
        {R"("taskCount")", ZVPerfectDayGoal::taskCount(3)},
        {R"("allTasks")", ZVPerfectDayGoal::allTasks()},
        {R"("everything")", ZVPerfectDayGoal::allTasks()},
        {R"({"type":"someTasks","count":2})", std::nullopt},
        {R"({"count":2})", std::nullopt},
        {"5", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& c : cases) {
        // Inside an array: the goal is always a member of a larger document.
        auto goals =
            Platform::JSON::decode<std::vector<ZVPerfectDayGoal>>("[" + std::string(c.json) + "]", Coding::keyed);
        if (c.goal) {
            ASSERT_TRUE(goals) << c.json;
            EXPECT_EQ(goals->front(), *c.goal) << c.json;
        } else {
            // One bad element makes the whole array fail; it is not skipped.
            EXPECT_EQ(goals, std::nullopt) << c.json;
        }
    }
}

TEST(ZVPerfectDayGoalRevision, JSONAndOrder) {
    auto revision = Platform::JSON::decode<ZVPerfectDayGoalRevision>(
        R"({"goal":{"type":"taskCount","count":5},"lastCustomTaskCount":null,"effectiveLocalDayIdentifier":"2024-03-10",)"
        R"("updatedAt":20,"revisionID":"b","extra":[1,{"x":2}]})",
        Coding::keyed);
    ASSERT_TRUE(revision);
    EXPECT_EQ(revision->goal, ZVPerfectDayGoal::taskCount(5));
    EXPECT_EQ(revision->lastCustomTaskCount, std::nullopt);
    // The bare text "allTasks" is a valid goal, so it is the missing effectiveLocalDayIdentifier
    // that makes this fail.
    EXPECT_EQ(Platform::JSON::decode<ZVPerfectDayGoalRevision>(R"({"goal":"allTasks","updatedAt":1,"revisionID":"a"})",
                                                               Coding::keyed),
              std::nullopt);

    // Same day and same updatedAt of 20 as the original, so only the revisionID puts "a" before
    // "b".
    auto a = *revision;
    a.revisionID = "a";
    auto later = *revision;
    later.updatedAt = 30;
    // The lowest ID goes to the newest revision, to show that updatedAt is compared before
    // revisionID.
    later.revisionID = "0";
    std::vector<ZVPerfectDayGoalRevision> revisions{later, *revision, a};
    std::stable_sort(revisions.begin(), revisions.end(), ZVPerfectDayGoalRevision::precedes);
    EXPECT_EQ(revisions, (std::vector<ZVPerfectDayGoalRevision>{a, *revision, later}));
}

TEST(ZVPerfectDayCelebrationRevision, Order) {
    // The oldest has the highest ID, so a comparison by ID first would fail here; b and c share
    // updatedAt and differ by ID.
    ZVPerfectDayCelebrationRevision a{true, 10, "z"}, b{false, 12, "a"}, c{false, 12, "b"};
    EXPECT_TRUE(ZVPerfectDayCelebrationRevision::precedes(a, b));
    EXPECT_TRUE(ZVPerfectDayCelebrationRevision::precedes(b, c));
    // A revision must not precede itself, or it could not be used as a sort order.
    EXPECT_FALSE(ZVPerfectDayCelebrationRevision::precedes(c, c));
}

}  // namespace
}  // namespace quillet
