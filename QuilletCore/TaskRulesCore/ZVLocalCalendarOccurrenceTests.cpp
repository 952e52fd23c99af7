/*
 * Checks the search for the next local-calendar occurrence on two levels. The two tables of tasks
 * go through walk, which feeds each result of WidgetManager::nextRepeatOccurrence back in as the
 * next starting point, so they cover the repeat engine's handling of these rules too. The other
 * tests call nextLocalCalendarOccurrence directly, one of them comparing it with a slower monthly
 * search kept here as a reference. The fixture sets a default time zone in the environment, which
 * some tests replace before they convert time texts.
 */
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"

namespace quillet {
namespace {

using testing::at;
using testing::repeatingTask;
using testing::text;
using Texts = std::vector<std::string>;

// The rule text travels in repeatWeekInMonth; type 3 repeats it monthly and type 4 yearly.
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
    // Only the first step uses after; from then on each result is both the current occurrence and
    // the reference.
    int64_t current = at(anchor);
    int64_t reference = after ? at(*after) : current;
    for (int i = 0; i < count; ++i) {
        current = WidgetManager::nextRepeatOccurrence(task, current, reference);
        reference = current;
        out.push_back(text(current));
        // A result of 0 means no further occurrence. It is recorded before the loop ends, so a
        // rule that runs out early leaves a visible last entry, "none" in the tables.
        if (current == 0) break;
    }
    return out;
}

class LocalCalendarOccurrence : public ::testing::Test {
protected:
    void SetUp() override { environment.env().timeZone = "Europe/Berlin"; }
    testing::RepeatEnvironment environment;
};

// Chinese year 4661 is cycle year 41 of era 78 (77 * 60 + 41), which began on 2024-02-10. That day
// is a Saturday, which gives the last row its meaning: with the workday flag in force the
// occurrence would move to Monday 2024-02-12, after the threshold, and be found first. Getting
// 2025-01-29 shows that the flag has no effect.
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
        // The length of the expected list sets the number of steps, so a row checks just the
        // occurrences it names.
        EXPECT_EQ(walk(c.task, c.anchor, int(c.expected.size()), c.after), c.expected) << c.name;
    }
}

// Periods count real local months. Chinese year 4662 has a leap 6th month, so from the 5th month
// on 2025-05-27, offset 2 is the leap 6th on 2025-07-25 and offset 4 the 8th on 2025-09-22. The
// year has no leap 4th month, so that rule's first month cannot be built and the search ends
// before its first period.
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

// The anchor gives only the time of day here; it lies before the rule's first date, 2024-02-10.
// Its clock time must hold across the change to summer time: adding whole 86400-second days to it
// would give 00:45:10 on March 11 instead.
TEST_F(LocalCalendarOccurrence, TheResultTakesTheAnchorsLocalTimeOfDay) {
    environment.env().timeZone = "America/New_York";
    auto rule = *ZVLocalCalendarRepeatRule::parse("local:v1:chinese:4661:1:1:0");
    auto next = nextLocalCalendarOccurrence(
        rule, ZVLocalCalendarRepeatMode::monthly, 1, Platform::Date{double(at("2024-03-01 00:00:00"))},
        Platform::Date{double(at("2024-01-05 23:45:10"))}, false, "America/New_York");
    ASSERT_TRUE(next);
    EXPECT_EQ(text(next->seconds()), "2024-03-10 23:45:10 Sun");  // the day New York moves to summer time
}

// Interval 0 is refused at once. With INT64_MAX the yearly search gets one period, the rule's own
// year, before 1446 + INT64_MAX overflows and ends it. The threshold of 1e18 seconds exercises the
// range check made ahead of the search.
TEST_F(LocalCalendarOccurrence, BadIntervalsAndFarThresholdsGiveNone) {
    auto rule = *ZVLocalCalendarRepeatRule::parse("local:v1:hijri-kuwaiti:1446:1:1:0");
    Platform::Date now{double(at("2024-07-06 12:00:00"))};
    for (auto mode : {ZVLocalCalendarRepeatMode::monthly, ZVLocalCalendarRepeatMode::yearly}) {
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, 0, now, now, false, "UTC"), std::nullopt);
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, INT64_MAX, now, now, false, "UTC"), std::nullopt);
        EXPECT_EQ(nextLocalCalendarOccurrence(rule, mode, 1, Platform::Date{1e18}, now, false, "UTC"), std::nullopt);
    }
}

// The monthly search as it was first written: it started from the rule's month counted in 31-day months, two
// months early, so a rule made decades ago examined dozens of months on every step. The search now starts near the
// threshold; both must give the same occurrence.
std::optional<Platform::Date> monthlyFromThirtyOneDayMonths(const ZVLocalCalendarRepeatRule& rule, int64_t interval,
                                                            Platform::Date threshold, Platform::Date anchor,
                                                            bool skipWeekends, const std::string& zone) {
    if (interval < 1 || !gregorianNoon(anchor, zone) ||
        (threshold.timeIntervalSince1970 > 0 && !gregorianNoon(threshold, zone))) {
        return std::nullopt;
    }
    auto first = dayStart(rule.year, rule.month, 1, rule.isLeapMonth, rule.calendar, zone);
    if (!first) return std::nullopt;
    double days = std::max(0.0, (threshold.timeIntervalSince1970 - first->timeIntervalSince1970) / 86400);
    // Local months have at most 30 days, so dividing by 31 never counts too many and the start is
    // never too late. The price grows with age: 75 years are about 27394 days, which gives 883 - 2
    // = 881, while some 927 lunar months have passed.
    double months = std::trunc(days / 31);
    // The limit is tested before the cast, because converting a double beyond the int64_t range is
    // undefined.
    int64_t estimate = months >= 9.0e18 ? INT64_MAX : static_cast<int64_t>(months) - 2;
    // Rounding down to a multiple of the interval keeps the search on the rule's own months: an
    // estimate of 20 with interval 7 starts at 14.
    int64_t offset = (std::max<int64_t>(0, estimate) / interval) * interval;
    for (int period = 0; period < 24000; ++period) {
        auto start = localMonthStart(offset, *first, rule.calendar, zone);
        if (!start) return std::nullopt;
        auto local = localCalendarDate(*start, rule.calendar, zone);
        if (!local) return std::nullopt;
        if (auto day = dayStart(local->year, local->month, rule.day, local->isLeapMonth, rule.calendar, zone)) {
            // With weekends skipped the threshold's own day stays a candidate, since an occurrence
            // on a Saturday moves to the Monday after the threshold.
            if (skipWeekends || !isSameGregorianDay(*day, threshold, zone)) {
                auto result = combineDayWithTimeOfDay(*day, anchor, skipWeekends, zone);
                if (result && *result > threshold) return result;
            }
        }
        if (__builtin_add_overflow(offset, interval, &offset)) return std::nullopt;
    }
    return std::nullopt;
}

// Each rule is compared over two walks of up to 12 steps, 16 spread thresholds and, for rules that
// skip weekends, a sweep over month starts. The spread thresholds lie 1827 days and 617 seconds
// apart, about 3.9 days short of 62 mean lunar months, so they drift through the month instead of
// hitting the same phase.
TEST_F(LocalCalendarOccurrence, MonthlySearchFindsWhatTheSearchFromTheRulesMonthFound) {
    struct Case {
        const char* rule;
        const char* anchor;
        int64_t interval;
        bool skipWeekends;
        const char* zone;
    } cases[] = {
        {"local:v1:chinese:4587:3:15:0", "1950-05-01 08:30:00", 1, false, "Europe/Berlin"},
        {"local:v1:chinese:4587:3:30:0", "1950-05-16 23:30:00", 1, true, "America/New_York"},
        {"local:v1:chinese:4537:1:1:0", "1900-01-31 06:00:00", 7, false, "Asia/Shanghai"},
        {"local:v1:chinese:4660:2:1:1", "2023-03-22 07:00:00", 2, false, "Europe/Berlin"},
        {"local:v1:korean:1950:3:15:0", "1950-05-01 08:30:00", 1, false, "Europe/Berlin"},
        {"local:v1:korean:2023:2:30:1", "2023-04-20 12:00:00", 5, true, "Asia/Seoul"},
        {"local:v1:hijri-saudi:1369:7:30:0", "1950-04-18 08:30:00", 1, false, "Europe/Berlin"},
        {"local:v1:hijri-kuwaiti:1400:1:1:0", "1979-11-21 18:00:00", 12, true, "America/New_York"},
        {"local:v1:hijri-civil:1369:7:15:0", "1950-05-01 00:15:00", 1, false, "Europe/Berlin"},
    };
    for (const auto& c : cases) {
        // The zone must be in place before the anchor text is converted, so that both searches and
        // the texts agree on local days.
        environment.env().timeZone = c.zone;
        auto rule = *ZVLocalCalendarRepeatRule::parse(c.rule);
        const Platform::Date anchor{double(at(c.anchor))};
        auto compare = [&](Platform::Date threshold) {
            auto expected = monthlyFromThirtyOneDayMonths(rule, c.interval, threshold, anchor, c.skipWeekends, c.zone);
            auto found = nextLocalCalendarOccurrence(rule, ZVLocalCalendarRepeatMode::monthly, c.interval, threshold,
                                                     anchor, c.skipWeekends, c.zone);
            auto seconds = [](std::optional<Platform::Date> d) { return d ? text(d->seconds()) : "none"; };
            EXPECT_EQ(seconds(found), seconds(expected)) << c.rule << " after " << text(threshold.seconds());
            // The texts above make a failure readable; this compares the dates themselves.
            EXPECT_EQ(found, expected);
            return found;
        };
        // Walks of consecutive occurrences, from the anchor and from today, as the expansion steps them.
        for (const char* start : {c.anchor, "2025-01-10 12:00:00"}) {
            Platform::Date threshold{double(at(start))};
            for (int step = 0; step < 12; ++step) {
                auto next = compare(threshold);
                if (!next) break;
                threshold = *next;
            }
        }
        // Thresholds spread over the 80 years after the anchor, at every phase of a month.
        for (int i = 1; i <= 16; ++i) compare(Platform::Date{anchor.timeIntervalSince1970 + i * 157'853'417.0});
        // The first day of every month of five years: a weekend shift may carry the month before's occurrence
        // past it.
        if (!c.skipWeekends) continue;
        // Thirty hours after midnight is on the next day whether the day lasts 23, 24 or 25 hours,
        // at 07:00, 06:00 or 05:00; combining it with the old midnight's time of day returns to
        // the start of the day.
        for (Platform::Date day{double(at("2020-01-01 00:00:00"))};
             day.timeIntervalSince1970 < at("2025-01-01 00:00:00");
             day =
                 *combineDayWithTimeOfDay(Platform::Date{day.timeIntervalSince1970 + 30 * 3600}, day, false, c.zone)) {
            auto local = localCalendarDate(day, rule.calendar, c.zone);
            // A 30th on a Saturday moves to Monday the 2nd of the next month. For a threshold on
            // the 1st between them, a search starting in the threshold's own month would miss it.
            if (local && local->day == 1) compare(day);
        }
    }
}

}  // namespace
}  // namespace quillet
