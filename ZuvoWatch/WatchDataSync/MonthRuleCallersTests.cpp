/*
 * Runs each row of a shared table of repeat rules through the watch's engine and through
 * MonthDayRules, and expects equal answers. Each row is turned into both a watch condition and a
 * rule with one anchor; the occurrences within given months or years are compared first, then the
 * next occurrence after several reference times.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/MonthRuleCallerCases.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "ZuvoWatch/WatchDataSync/ZVWatchTaskDataManager.h"

// The watch's repeat engine against MonthDayRules, over the table the widgets' callers are checked with.
namespace quillet::testing {
namespace {

// The scan bounds the watch's engine gives MonthDayRules.
constexpr int kWatchMonthPeriods = 2400;
constexpr int kWatchYearPeriods = 400;

// The row's text becomes weekInMonth; condition fields not named here keep their defaults.
ZVWRepeatConditionValues watchConditionOf(const CallerRuleRow& row) {
    return {.repeatType = row.repeatType,
            .intervalCount = row.interval,
            .onlyWorkDay = row.onlyWorkDay,
            .repeatMonthType = row.monthType,
            .dayIndex = row.dayIndex,
            .weekInMonth = row.text};
}

TEST_F(MonthRuleCallersTest, WatchEngineAnswersAsTheRules) {
    using Use = MonthDayRules::DayIndexUse;
    using Watch = ZVWatchTaskDataManager;
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    for (const auto& row : callerRuleRows()) {
        // Adds the row's name to any failure inside the loops, which the compared values alone
        // would not reveal.
        SCOPED_TRACE(row.name);
        auto condition = watchConditionOf(row);
        auto rule = row.rule(Use::typeTwoWithoutList);
        int64_t anchor = at(row.anchor);
        for (auto [year, month] : callerMonths()) {
            if (row.repeatType == 3) {
                // Repeat type 3 is compared month by month and other rows by year. The yearly
                // comparison runs only when the month is January, so a year listed with several
                // months is not compared repeatedly.
                EXPECT_EQ(Watch::monthlyOccurrences(condition, anchor, year, month, calendar),
                          MonthDayRules::monthOccurrences(rule, anchor, year, month, calendar));
            } else if (month == 1) {
                EXPECT_EQ(Watch::yearlyOccurrences(condition, anchor, year, calendar),
                          MonthDayRules::yearOccurrences(rule, anchor, year, calendar));
            }
        }
        for (int64_t after : callerReferences(anchor)) {
            // nextOccurrence is given neither calendar nor scan bound, so the expected side has to
            // be passed the ones that match the engine's own.
            auto expected =
                row.repeatType == 3
                    ? MonthDayRules::nextInMonths(rule, anchor, after, row.interval, kWatchMonthPeriods, calendar)
                    : MonthDayRules::nextInYears(rule, anchor, after, row.interval, kWatchYearPeriods, calendar);
            // Without this, two zero answers would count as agreement.
            EXPECT_NE(expected, 0) << text(after);
            EXPECT_EQ(text(Watch::nextOccurrence(condition, anchor, after)), text(expected)) << text(after);
        }
    }
}

}  // namespace
}  // namespace quillet::testing
