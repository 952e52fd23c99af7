// The short texts of a repeat rule (repeatWeeklyString and repeatWeekInMonth): the token readers, the strict
// local-calendar rule parser, whose rules print back to the very text they were read from, and the repeat engine
// stepping tasks that carry the text, for every repeat and month type.
#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"
#include "QuilletCore/WidgetDataLayer/WidgetManager.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;

namespace {

constexpr int64_t kAnchor = 1773565200;     // Sunday 15 March 2026, 10:00 in Berlin
constexpr int64_t kReference = 1781000000;  // June 2026

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string text = fuzzing::text(data, size);
    const std::optional<std::string> field = text;

    parseRepeatInteger(text);
    parseMonthDayToken(text);
    parseYearDates(field, 2, 29);
    parseMonthDays(field, 31);
    parseRepeatPair(field);
    parseRepeatWeekdays(field);
    hasLocalCalendarRulePrefix(field);

    if (auto rule = ZVLocalCalendarRepeatRule::parse(text)) {
        if (rule->ruleString() != text) fuzzing::fail("a local-calendar rule is read from a text it does not print");
        const Platform::Date anchor{double(kAnchor)};
        for (auto mode : {ZVLocalCalendarRepeatMode::monthly, ZVLocalCalendarRepeatMode::yearly}) {
            nextLocalCalendarOccurrence(*rule, mode, 1, anchor, anchor, false, "Europe/Berlin");
            nextLocalCalendarOccurrence(*rule, mode, 3, Platform::Date{double(kReference)}, anchor, true, "Asia/Seoul");
        }
    }

    const auto calendar = Platform::Calendar::current();
    for (int64_t repeatType : {2, 3, 4}) {
        for (int64_t monthType : {0, 1, 2, 3, 4}) {
            ZVWidgetMonth33002TaskModel task{.triggerTime = kAnchor, .repeatType = repeatType};
            task.repeatMonthType = monthType;
            task.repeatIntervalCount = monthType + 1;
            task.repeatOnlyWorkDay = monthType % 2 == 1;
            task.repeatWeekInMonth = text;
            task.repeatWeeklyString = text;
            WidgetManager::nextRepeatOccurrence(task, kAnchor, kAnchor);
            WidgetManager::nextRepeatOccurrence(task, kAnchor, kReference);
            if (repeatType == 3) WidgetManager::monthlyRepeatOccurrences(task, kAnchor, 2026, 5, calendar);
            if (repeatType == 4) WidgetManager::yearlyRepeatOccurrences(task, kAnchor, 2027, calendar);
        }
    }
    return 0;
}
