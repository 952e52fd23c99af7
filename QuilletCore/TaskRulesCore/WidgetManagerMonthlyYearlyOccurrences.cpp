/*
 * Chooses how a monthly or yearly task finds its next occurrence and translates the task's fields
 * into the form that the shared month and day rules expect. A text with the "local:" prefix goes
 * to the local-calendar search; other texts go through ruleOf to MonthDayRules. The
 * next-occurrence functions take an anchor and a reference time and return seconds, with 0 for
 * none. The functions that list a month or a year use the same ruleOf, so both ways read a task
 * alike.
 */
#include "QuilletCore/TaskRulesCore/WidgetManagerMonthlyYearlyOccurrences.h"

// Monthly and yearly repeat rules: the hand-off of "local:" rules to the local-calendar search, and the month and
// day rules of MonthDayRules with the widgets' reading of the task's fields.
#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/MonthDayRules.h"
#include "QuilletCore/TaskRulesCore/RepeatOccurrenceSupport.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

namespace quillet {

using namespace RepeatOccurrenceSupport;
using Platform::Calendar;
using Platform::DateComponents;

namespace {

// Some rules never match, such as the 31st of every April, so the searches are given a limit on
// periods and can end with 0.
constexpr int kMaxMonthPeriods = 120;
constexpr int kMaxYearPeriods = 80;

// The text means different things by month type: a number pair for 3 and 4, a prefixed list for
// others. The pair is therefore read only for those two types, and stays none when the text does
// not hold two integers.
MonthDayRules::Rule ruleOf(const ZVWidgetMonth33002TaskModel& task) {
    bool readsPair = task.repeatMonthType == 3 || task.repeatMonthType == 4;
    return {.monthType = task.repeatMonthType,
            .text = task.repeatWeekInMonth,
            .ordinalAndWeekday = readsPair ? parseRepeatPair(task.repeatWeekInMonth) : std::nullopt,
            .dayIndex = task.repeatDayIndex,
            .dayIndexUse = MonthDayRules::DayIndexUse::singleDayAndLists,
            .onlyWorkDay = task.repeatOnlyWorkDay};
}

}  // namespace

namespace RepeatOccurrenceSupport {

// Any repeat type other than 3 is treated as yearly on the ordinary path, whereas the local path
// gives 0 for types other than 3 and 4. The prefix test ignores surrounding blanks but the rule
// reader does not, so a text with a leading blank takes the local path and ends with 0.
int64_t nextMonthlyOrYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    if (!hasLocalCalendarRulePrefix(task.repeatWeekInMonth)) {
        return task.repeatType == 3 ? WidgetManager::nextMonthlyOccurrence(task, anchor, after)
                                    : WidgetManager::nextYearlyOccurrence(task, anchor, after);
    }
    // An unreadable local rule ends the repeat; it never falls back to the ordinary rule.
    auto rule = WidgetManager::localCalendarRepeatRule(task);
    if (!rule) return 0;
    // The result must lie after both times. With anchor 100 and after 50 the threshold is 100, and
    // a found time of exactly 100 is turned into 0 below.
    int64_t threshold = std::max(anchor, after);
    // The workday setting affects only monthly local rules; a yearly one keeps its date on a
    // weekend.
    bool skipWeekends = rule->second == ZVLocalCalendarRepeatMode::monthly && task.repeatOnlyWorkDay;
    auto next = nextLocalCalendarOccurrence(rule->first, rule->second, effectiveInterval(task), dateOf(threshold),
                                            dateOf(anchor), skipWeekends, Platform::Environment::current().timeZone);
    auto seconds = next ? wholeSeconds(*next) : std::nullopt;
    return seconds && *seconds > threshold ? *seconds : 0;
}

}  // namespace RepeatOccurrenceSupport

std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> WidgetManager::localCalendarRepeatRule(
    const ZVWidgetMonth33002TaskModel& task) {
    // Tested before the text is read, so a leftover "local:" text on a task of another type has no
    // effect here.
    if (task.repeatType != 3 && task.repeatType != 4) return std::nullopt;
    auto rule = ZVLocalCalendarRepeatRule::parse(task.repeatWeekInMonth.value_or(""));
    if (!rule) return std::nullopt;
    return std::pair(*rule,
                     task.repeatType == 3 ? ZVLocalCalendarRepeatMode::monthly : ZVLocalCalendarRepeatMode::yearly);
}

// The "local:" prefix is not tested here; nextMonthlyOrYearlyOccurrence does that before it calls
// this function.
int64_t WidgetManager::nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    return MonthDayRules::nextInMonths(ruleOf(task), anchor, after, effectiveInterval(task), kMaxMonthPeriods,
                                       currentCalendar());
}

int64_t WidgetManager::nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after) {
    return MonthDayRules::nextInYears(ruleOf(task), anchor, after, effectiveInterval(task), kMaxYearPeriods,
                                      currentCalendar());
}

// The task's interval is not passed on, so the month is listed whether or not the repeat reaches
// it: a task repeating every 3 months from January also gets dates for February.
std::vector<int64_t> WidgetManager::monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                             int64_t year, int64_t month, const Calendar& calendar) {
    return MonthDayRules::monthOccurrences(ruleOf(task), anchor, year, month, calendar);
}

std::vector<int64_t> WidgetManager::yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                            int64_t year, const Calendar& calendar) {
    return MonthDayRules::yearOccurrences(ruleOf(task), anchor, year, calendar);
}

// Works from the given numbers alone, without a task, so no interval or workday shift applies.
std::optional<int64_t> WidgetManager::weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                        const DateComponents& time, const Calendar& calendar) {
    return MonthDayRules::nthWeekdayOfMonth(year, month, ordinal, weekday, time, calendar);
}

std::optional<int64_t> WidgetManager::lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                                            const DateComponents& time, const Calendar& calendar) {
    return MonthDayRules::lastWeekdayOfMonth(year, month, weekday, time, calendar);
}

}  // namespace quillet
