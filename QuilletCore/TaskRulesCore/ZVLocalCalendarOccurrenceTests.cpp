#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

namespace quillet {
namespace {

using testing::at;
using testing::repeatingTask;
using testing::text;
using Texts = std::vector<std::string>;

ZVWidgetMonth33002TaskModel localTask(int64_t repeatType, const std::string& rule, int64_t interval = 1,
                                      bool workdays = false) {
    auto task = repeatingTask(repeatType, 0, interval);
    task.repeatWeekInMonth = rule;
    task.repeatOnlyWorkDay = workdays;
    task.repeatMonthType = 2;  // ignored for local rules
    return task;
}

// Occurrences stepping from the anchor, each from the one before, through the engine's hand-off.
Texts walk(const ZVWidgetMonth33002TaskModel& task, const std::string& anchor, int count,
           std::optional<std::string> after = std::nullopt) {
    Texts out;
    int64_t current = at(anchor);
    int64_t reference = after ? at(*after) : current;
    for (int i = 0; i < count; ++i) {
        current = WidgetManager::nextRepeatOccurrence(task, current, reference);
        reference = current;
        out.push_back(text(current));
        if (current == 0) break;
    }
    return out;
}

class LocalCalendarOccurrence : public ::testing::Test {
protected:
    void SetUp() override { environment.env().timeZone = "Europe/Berlin"; }
    testing::RepeatEnvironment environment;
};

TEST_F(LocalCalendarOccurrence, YearlyRules) {
    struct Case {
        std::string name;
        ZVWidgetMonth33002TaskModel task;
        std::string anchor;
        Texts expected;
        std::optional<std::string> after;
    } cases[] = {
        {"mid-autumn day",
         localTask(4, "local:v1:chinese:4661:8:15:0"),
         "2024-09-17 19:30:00",
         {"2025-10-06 19:30:00 Mon", "2026-09-25 19:30:00 Fri"}},
        {"the regular 6th month, then the leap 6th",
         localTask(4, "local:v1:chinese:4661:6:10:0"),
         "2024-07-15 08:00:00",
         {"2025-07-04 08:00:00 Fri", "2025-08-03 08:00:00 Sun", "2026-07-23 08:00:00 Thu"}},
        {"a leap rule also occurs in the regular month",
         localTask(4, "local:v1:korean:2025:6:1:1"),
         "2025-07-25 08:00:00",
         {"2026-07-14 08:00:00 Tue"}},
        {"Hijri day 30 falls back to the 29th",
         localTask(4, "local:v1:hijri-civil:1445:2:30:0"),
         "2023-09-15 06:00:00",
         {"2024-09-04 06:00:00 Wed", "2025-08-24 06:00:00 Sun"}},
        {"every 2 years",
         localTask(4, "local:v1:hijri-saudi:1445:9:1:0", 2),
         "2024-03-11 06:00:00",
         {"2026-02-18 06:00:00 Wed"}},
        {"the threshold's own day is passed over",
         localTask(4, "local:v1:chinese:4661:8:15:0"),
         "2024-01-01 09:00:00",
         {"2025-10-06 09:00:00 Mon"},
         "2024-09-17 08:00:00"},
        {"yearly rules ignore the workday flag",
         localTask(4, "local:v1:chinese:4661:1:1:0", 1, true),
         "2024-02-10 09:00:00",
         {"2025-01-29 09:00:00 Wed"},
         "2024-02-10 09:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walk(c.task, c.anchor, int(c.expected.size()), c.after), c.expected) << c.name;
    }
}

TEST_F(LocalCalendarOccurrence, MonthlyRules) {
    struct Case {
        std::string name;
        ZVWidgetMonth33002TaskModel task;
        std::string anchor;
        Texts expected;
        std::optional<std::string> after;
    } cases[] = {
        {"the 1st of every lunar month, the leap month included",
         localTask(3, "local:v1:chinese:4662:5:1:0"),
         "2025-05-27 07:00:00",
         {"2025-06-25 07:00:00 Wed", "2025-07-25 07:00:00 Fri", "2025-08-23 07:00:00 Sat"}},
        {"every 2 months, the leap month counts as one",
         localTask(3, "local:v1:chinese:4662:5:1:0", 2),
         "2025-05-27 07:00:00",
         {"2025-07-25 07:00:00 Fri", "2025-09-22 07:00:00 Mon"}},
        {"day 30 passes over 29-day months",
         localTask(3, "local:v1:hijri-civil:1446:1:30:0"),
         "2024-08-06 07:00:00",
         {"2024-10-04 07:00:00 Fri", "2024-12-02 07:00:00 Mon"}},
        {"Korean months",
         localTask(3, "local:v1:korean:2025:6:1:1"),
         "2025-07-25 07:00:00",
         {"2025-08-23 07:00:00 Sat"}},
        {"a weekend occurrence moves to Monday",
         localTask(3, "local:v1:chinese:4660:12:1:0", 1, true),
         "2024-01-11 07:00:00",
         {"2024-02-12 07:00:00 Mon"}},
        {"an occurrence later on the threshold's day is passed over",
         localTask(3, "local:v1:chinese:4662:5:1:0"),
         "2025-05-27 09:00:00",
         {"2025-07-25 09:00:00 Fri"},
         "2025-06-25 08:00:00"},
        {"a leap month the year does not have",
         localTask(3, "local:v1:chinese:4662:4:1:1"),
         "2025-05-27 07:00:00",
         {"none"}},
        {"a far threshold",
         localTask(3, "local:v1:chinese:4662:5:1:0"),
         "2025-05-27 07:00:00",
         {"2040-01-14 07:00:00 Sat"},
         "2040-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walk(c.task, c.anchor, int(c.expected.size()), c.after), c.expected) << c.name;
    }
}

TEST_F(LocalCalendarOccurrence, TheResultTakesTheAnchorsLocalTimeOfDay) {
    environment.env().timeZone = "America/New_York";
    auto rule = *ZVLocalCalendarRepeatRule::parse("local:v1:chinese:4661:1:1:0");
    auto next = nextLocalCalendarOccurrence(
        rule, ZVLocalCalendarRepeatMode::monthly, 1, Platform::Date{double(at("2024-03-01 00:00:00"))},
        Platform::Date{double(at("2024-01-05 23:45:10"))}, false, "America/New_York");
    ASSERT_TRUE(next);
    EXPECT_EQ(text(next->seconds()), "2024-03-10 23:45:10 Sun");  // the day New York moves to summer time
}

TEST_F(LocalCalendarOccurrence, BadIntervalsAndFarThresholdsGiveNone) {
    auto rule = *ZVLocalCalendarRepeatRule::parse("local:v1:hijri-kuwaiti:1446:1:1:0");
    Platform::Date now{double(at("2024-07-06 12:00:00"))};
    for (auto mode : {ZVLocalCalendarRepeatMode::monthly, ZVLocalCalendarRepeatMode::yearly}) {
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, 0, now, now, false, "UTC"), std::nullopt);
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, INT64_MAX, now, now, false, "UTC"), std::nullopt);
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, 1, Platform::Date{1e18}, now, false, "UTC"), std::nullopt);
    }
}

}  // namespace
}  // namespace quillet
