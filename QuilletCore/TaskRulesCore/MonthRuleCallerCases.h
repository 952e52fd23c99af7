#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/RepeatTestSupport.h"
#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"
#include "testing/TestEnvironment.h"

// The month and day rules have one home (MonthDayRules); the widgets' repeat engine, the month-33002 expansion and
// the watch's repeat engine each read a task's fields into a rule and call it. Their tests run this one table of
// rules through each caller and require the caller's answer to equal what MonthDayRules gives for the caller's
// reading, so that a rule copied into a caller and drifting from the original fails.
namespace quillet::testing {

// One monthly (3) or yearly (4) rule as the task fields hold it, with the (ordinal, weekday) pair that both
// engines read from its text.
struct CallerRuleRow {
    std::string name;
    int64_t repeatType = 3;
    int64_t monthType = 0;
    std::optional<std::string> text;
    std::optional<std::pair<int64_t, int64_t>> pair;
    int64_t dayIndex = 0;
    int64_t interval = 1;
    bool onlyWorkDay = false;
    std::string anchor;

    MonthDayRules::Rule rule(MonthDayRules::DayIndexUse use) const {
        return {.monthType = monthType,
                .text = text,
                .ordinalAndWeekday = pair,
                .dayIndex = dayIndex,
                .dayIndexUse = use,
                .onlyWorkDay = onlyWorkDay};
    }
    ZVWidgetMonth33002TaskModel widgetTask() const {
        return {.title = "t",
                .triggerTime = testing::at(anchor),
                .createTime = 1,
                .repeatType = repeatType,
                .repeatIntervalCount = interval,
                .repeatOnlyWorkDay = onlyWorkDay,
                .repeatMonthType = monthType,
                .repeatDayIndex = dayIndex,
                .repeatWeekInMonth = text};
    }
};

inline const std::vector<CallerRuleRow>& callerRuleRows() {
    static const std::vector<CallerRuleRow> rows = {
        {.name = "monthly, the anchor's day 31", .anchor = "2024-01-31 09:30:00"},
        {.name = "monthly, day index 15", .dayIndex = 15, .anchor = "2024-01-20 09:30:00"},
        {.name = "monthly, last day", .monthType = 1, .anchor = "2024-01-31 09:30:00"},
        {.name = "monthly, day list", .monthType = 2, .text = "days:15,1,L", .anchor = "2024-01-31 09:30:00"},
        {.name = "monthly, 30 and L", .monthType = 2, .text = "days:30,L", .anchor = "2024-01-30 09:30:00"},
        {.name = "monthly, empty list and a day index",
         .monthType = 2,
         .text = "days:",
         .dayIndex = 10,
         .anchor = "2024-01-20 09:30:00"},
        {.name = "monthly, type 2 without a list",
         .monthType = 2,
         .text = "1,15",
         .dayIndex = 12,
         .anchor = "2024-01-20 09:30:00"},
        {.name = "monthly, second Tuesday",
         .monthType = 3,
         .text = "2,3",
         .pair = std::pair(2, 3),
         .anchor = "2024-01-09 09:30:00"},
        {.name = "monthly, fifth Monday",
         .monthType = 3,
         .text = "5,2",
         .pair = std::pair(5, 2),
         .anchor = "2024-01-29 09:30:00"},
        {.name = "monthly, ordinal 0: last Friday",
         .monthType = 3,
         .text = "0,6",
         .pair = std::pair(0, 6),
         .anchor = "2024-01-26 09:30:00"},
        {.name = "monthly, the anchor's third Wednesday", .monthType = 3, .anchor = "2024-01-17 09:30:00"},
        {.name = "monthly, last Friday",
         .monthType = 4,
         .text = "3,6",
         .pair = std::pair(3, 6),
         .anchor = "2024-01-26 09:30:00"},
        {.name = "monthly, the anchor's last weekday", .monthType = 4, .anchor = "2024-01-31 09:30:00"},
        {.name = "monthly, workdays, day 31", .onlyWorkDay = true, .anchor = "2024-01-31 09:30:00"},
        {.name = "monthly, workdays, days 5 and 6",
         .monthType = 2,
         .text = "days:5,6",
         .onlyWorkDay = true,
         .anchor = "2024-01-05 09:30:00"},
        {.name = "monthly, every third month, day list",
         .monthType = 2,
         .text = "days:1,15",
         .interval = 3,
         .anchor = "2024-01-15 09:30:00"},
        {.name = "yearly, 29 February", .repeatType = 4, .anchor = "2024-02-29 08:00:00"},
        {.name = "yearly, last day of the month", .repeatType = 4, .monthType = 1, .anchor = "2024-02-10 08:00:00"},
        {.name = "yearly, year dates",
         .repeatType = 4,
         .monthType = 2,
         .text = "yearDates:2-29,12-L,7-4",
         .anchor = "2024-02-10 08:00:00"},
        {.name = "yearly, fourth Friday",
         .repeatType = 4,
         .monthType = 3,
         .text = "4,6",
         .pair = std::pair(4, 6),
         .anchor = "2024-02-23 08:00:00"},
        {.name = "yearly, the anchor's last weekday", .repeatType = 4, .monthType = 4, .anchor = "2024-02-29 08:00:00"},
        {.name = "yearly, every second year, day index 3",
         .repeatType = 4,
         .dayIndex = 3,
         .interval = 2,
         .anchor = "2024-02-03 08:00:00"},
    };
    return rows;
}

// The references the next-occurrence comparisons start from: the anchor, then later points.
inline std::vector<int64_t> callerReferences(int64_t anchor) {
    return {anchor, anchor + 40 * 86400, anchor + 200 * 86400, anchor + 3 * 366 * 86400};
}

inline std::vector<std::string> callerTexts(const std::vector<int64_t>& instants) {
    std::vector<std::string> out;
    for (auto instant : instants) out.push_back(testing::text(instant));
    return out;
}

// The years and months that the period comparisons look at.
inline std::vector<std::pair<int64_t, int64_t>> callerMonths() {
    std::vector<std::pair<int64_t, int64_t>> months;
    for (int64_t year : {2024, 2025}) {
        for (int64_t month = 1; month <= 12; ++month) months.emplace_back(year, month);
    }
    return months;
}

// Berlin (a zone with daylight saving), early 2024.
class MonthRuleCallersTest : public ::testing::Test {
protected:
    testing::TestEnvironment test;
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2024-01-01 12:00:00");
    }
};

}  // namespace quillet::testing
