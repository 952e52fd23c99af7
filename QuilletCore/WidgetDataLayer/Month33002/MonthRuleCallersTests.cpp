/*
 * Runs a shared table of monthly and yearly repeat cases through two widget callers and compares
 * their answers with what MonthDayRules gives directly for the same rule, anchor and calendar. One
 * test asks the repeat engine for the occurrences of a month or year and for the next one after a
 * reference time. The other expands a task over two years and compares the whole list. Both take
 * the widget task and the rule from the same table row, so a failure is reported under that row's
 * name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/MonthRuleCallerCases.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerRepeatOccurrences.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// The widgets' repeat engine and the month-33002 expansion against MonthDayRules, over the shared table.
namespace quillet::testing {
namespace {

// The scan bounds the widgets' engine gives MonthDayRules.
constexpr int kWidgetMonthPeriods = 120;
constexpr int kWidgetYearPeriods = 80;

TEST_F(MonthRuleCallersTest, WidgetEngineAnswersAsTheRules) {
    using Use = MonthDayRules::DayIndexUse;
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    for (const auto& row : callerRuleRows()) {
        SCOPED_TRACE(row.name);
        auto task = row.widgetTask();
        auto rule = row.rule(Use::singleDayAndLists);
        int64_t anchor = at(row.anchor);
        for (auto [year, month] : callerMonths()) {
            if (row.repeatType == 3) {
                EXPECT_EQ(WidgetManager::monthlyRepeatOccurrences(task, anchor, year, month, calendar),
                          MonthDayRules::monthOccurrences(rule, anchor, year, month, calendar));
            } else if (month == 1) {
                // One yearly call covers the whole year, so it is compared only for the pair whose
                // month is 1.
                EXPECT_EQ(WidgetManager::yearlyRepeatOccurrences(task, anchor, year, calendar),
                          MonthDayRules::yearOccurrences(rule, anchor, year, calendar));
            }
        }
        for (int64_t after : callerReferences(anchor)) {
            auto expected =
                row.repeatType == 3
                    ? MonthDayRules::nextInMonths(rule, anchor, after, row.interval, kWidgetMonthPeriods, calendar)
                    : MonthDayRules::nextInYears(rule, anchor, after, row.interval, kWidgetYearPeriods, calendar);
            // A zero from the rules fails here, so the comparison below cannot pass just because
            // both sides gave zero.
            EXPECT_NE(expected, 0) << text(after);
            EXPECT_EQ(text(WidgetManager::nextRepeatOccurrence(task, anchor, after)), text(expected)) << text(after);
        }
    }
}

// The expansion walks the range day by day and asks the engine for the periods of the anchor's grid (for a
// workday rule, also the period before, whose shifted occurrence may land in this one): its rows are the rules'
// occurrences of those periods inside the range, from the anchor on.
TEST_F(MonthRuleCallersTest, Month33002ExpansionListsTheRulesOccurrences) {
    using Use = MonthDayRules::DayIndexUse;
    const auto& calendar = RepeatOccurrenceSupport::currentCalendar();
    int64_t from = at("2024-01-01 00:00:00");
    int64_t to = at("2026-01-01 00:00:00");
    for (const auto& row : callerRuleRows()) {
        SCOPED_TRACE(row.name);
        auto rule = row.rule(Use::singleDayAndLists);
        int64_t anchor = at(row.anchor);
        std::vector<int64_t> expected;
        auto keep = [&](const std::vector<int64_t>& occurrences) {
            for (auto occurrence : occurrences) {
                if (occurrence >= anchor && occurrence >= from && occurrence < to) expected.push_back(occurrence);
            }
        };
        auto anchorParts = calendar.components(Platform::Date{double(anchor)});
        if (row.repeatType == 3) {
            // Months are numbered from zero across years so that the interval can step over a
            // year's end. March 2024 is 2024 * 12 + 2 = 24290; with an interval of 5 the next
            // period is 24295, which gives back 2024 and month 7 + 1 = 8.
            int64_t first = int64_t{*anchorParts.year} * 12 + (*anchorParts.month - 1);
            for (int64_t period = first; period < 2026 * 12; period += row.interval) {
                keep(MonthDayRules::monthOccurrences(rule, anchor, period / 12, period % 12 + 1, calendar));
            }
        } else {
            for (int64_t year = *anchorParts.year; year < 2026; year += row.interval) {
                keep(MonthDayRules::yearOccurrences(rule, anchor, year, calendar));
            }
        }
        // A shifted occurrence can land in a neighbouring period, so the collected times are put
        // in order and repeats dropped. The expansion's rows are not sorted below, so it must
        // itself report them ascending and without duplicates.
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        // Stops the test if a case has nothing in the range, where two empty lists would agree
        // without testing anything.
        ASSERT_FALSE(expected.empty());

        std::vector<int64_t> rows;
        WidgetManager::expandMonth33002RepeatTask(row.widgetTask(), from, to,
                                                  [&](ZVWidgetModel&& task) { rows.push_back(task.tmptriggerTime); });
        EXPECT_EQ(callerTexts(rows), callerTexts(expected));
    }
}

}  // namespace
}  // namespace quillet::testing
