/*
 * Table-driven checks of the readers that turn the texts of a repeat rule into numbers, days and
 * dates. Each case pairs a text with the expected value, and the failing text is streamed into the
 * message. The cases fix two levels of refusal: a missing prefix or value rejects the whole text,
 * while a bad item in a list is merely dropped. They also fix where blanks are accepted, which
 * differs from reader to reader.
 */
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using Days = std::vector<int64_t>;

// The two limits pin the range on each side: -9223372036854775808 must be read although its digits
// without the sign exceed INT64_MAX, so reading the digits first and negating afterwards would
// fail here. Blanks are refused, and callers that allow them have to trim beforehand.
TEST(RepeatRuleTokens, IntegersAllowOneSignAndDigitsOnly) {
    struct Case {
        std::string text;
        std::optional<int64_t> value;
    } cases[] = {
        {"7", 7},
        {"+7", 7},
        {"-7", -7},
        {"007", 7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRepeatInteger(c.text), c.value) << "'" << c.text << "'";
}

// Items that are not integers are skipped and do not take a place: "x,2,,5,7" gives (2, 5), and
// the 7 is ignored. In " 2,3" the blank spoils the first item, which leaves one integer and so no
// pair. The numbers are not range-checked here, as -1 shows.
TEST(RepeatRuleTokens, PairTakesTheFirstTwoIntegerItems) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::pair<int64_t, int64_t>> pair;
    } cases[] = {
        {"2,3", std::pair<int64_t, int64_t>(2, 3)},
        {"2", std::nullopt},
        {"x,2,,5,7", std::pair<int64_t, int64_t>(2, 5)},
        {" 2,3", std::nullopt},
        {"-1,+6", std::pair<int64_t, int64_t>(-1, 6)},
        {std::nullopt, std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRepeatPair(c.text), c.pair) << c.text.value_or("<absent>");
}

// Unlike the month-day lists, this reader neither sorts nor merges: "7,1,7" stays as written. An
// absent text gives an empty list, so callers cannot tell it from a text whose items were all
// dropped.
TEST(RepeatRuleTokens, WeekdaysKeepOrderAndDuplicatesAndDropTheRest) {
    struct Case {
        std::optional<std::string> text;
        Days weekdays;
    } cases[] = {
        {"2,4,6", {2, 4, 6}}, {"2,4,", {2, 4}},   {",2,4", {2, 4}},     {"0,8,3", {3}},
        {" 3", {}},           {std::nullopt, {}}, {"7,1,7", {7, 1, 7}}, {"2,4,9,Mon", {2, 4}},
    };
    for (const auto& c : cases) EXPECT_EQ(parseRepeatWeekdays(c.text), c.weekdays) << c.text.value_or("<absent>");
}

// The day is checked against 1...31 only, not against the length of the month. Blanks are allowed
// after the hyphen but not before the month, so "1- 15" is read and " 2-5" is not.
TEST(RepeatRuleTokens, MonthDayTokens) {
    struct Case {
        std::string text;
        std::optional<RepeatMonthDay> entry;
    } cases[] = {
        {"2-29", RepeatMonthDay{2, 29, false}},
        {"12- l", RepeatMonthDay{12, std::nullopt, true}},
        {"12-L\n", RepeatMonthDay{12, std::nullopt, true}},
        {"1- 15", RepeatMonthDay{1, 15, false}},
        {"13-1", std::nullopt},
        {"2-0", std::nullopt},
        {"2-32", std::nullopt},
        {"2-5-6", std::nullopt},
        {" 2-5", std::nullopt},
        {"2", std::nullopt},
        {"2-", std::nullopt},
        {"2-x", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseMonthDayToken(c.text), c.entry) << "'" << c.text << "'";
}

TEST(RepeatRuleTokens, YearDatesAreSortedWithTheLastDayAfterNumberedDays) {
    using Entries = std::vector<RepeatMonthDay>;
    EXPECT_EQ(parseYearDates("yearDates:12-L,1-15,12-25", 3, 3),
              (Entries{{1, 15, false}, {12, 25, false}, {12, std::nullopt, true}}));
    // Duplicates survive the sort, in contrast to the monthly day list.
    EXPECT_EQ(parseYearDates("yearDates:1-5,1-5", 3, 3), (Entries{{1, 5, false}, {1, 5, false}}));
    // With no usable item the default date stands in, and 30 February is let through because the
    // month's length is not considered.
    EXPECT_EQ(parseYearDates("yearDates:", 2, 30), (Entries{{2, 30, false}}));
    // The defaults are clamped into range: month 0 becomes 1 and day 45 becomes 31.
    EXPECT_EQ(parseYearDates("yearDates:x,13-1", 0, 45), (Entries{{1, 31, false}}));
    EXPECT_EQ(parseYearDates("yeardates:1-1", 2, 3), std::nullopt);
    EXPECT_EQ(parseYearDates(" yearDates:1-1", 2, 3), std::nullopt);
    EXPECT_EQ(parseYearDates(std::nullopt, 2, 3), std::nullopt);
}

// The default day is used only when nothing usable is listed, and then clamped to 1...31: 45 gives
// 31 and -3 gives 1. "L" alone counts as usable, so "days:L" leaves the numbered days empty.
TEST(RepeatRuleTokens, MonthDays) {
    struct Case {
        std::optional<std::string> text;
        int64_t defaultDay;
        std::optional<RepeatMonthDays> days;
    } cases[] = {
        {"days:15,1,15,31", 9, RepeatMonthDays{{1, 15, 31}, false}},
        {"days:L", 9, RepeatMonthDays{{}, true}},
        {"days: l ,3", 9, RepeatMonthDays{{3}, true}},
        {"days:0,40,x", 45, RepeatMonthDays{{31}, false}},
        {"days:", -3, RepeatMonthDays{{1}, false}},
        {"days: 5\t", 9, RepeatMonthDays{{5}, false}},
        {"Days:1", 9, std::nullopt},
        {std::nullopt, 9, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseMonthDays(c.text, c.defaultDay), c.days) << c.text.value_or("<absent>");
    }
}

// The no-break space is trimmed like the other blanks. Only the prefix matters, so "local:typo"
// counts as a local rule even though its remainder is no valid rule.
TEST(RepeatRuleTokens, LocalRulePrefixIsTestedOnTheTrimmedText) {
    EXPECT_TRUE(hasLocalCalendarRulePrefix("local:v1:chinese:4661:8:15:0"));
    EXPECT_TRUE(hasLocalCalendarRulePrefix(" \n\u00a0local:typo"));
    EXPECT_FALSE(hasLocalCalendarRulePrefix("Local:v1"));
    EXPECT_FALSE(hasLocalCalendarRulePrefix("days:local:"));
    EXPECT_FALSE(hasLocalCalendarRulePrefix(std::nullopt));
}

}  // namespace
}  // namespace quillet
