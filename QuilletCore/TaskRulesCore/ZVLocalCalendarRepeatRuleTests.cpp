/*
 * Checks that rule texts parse strictly and print back unchanged. A table pairs texts with the
 * rule they should give or with none, and a second test prints rules built directly from their
 * fields.
 */
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

using Kind = ZVLocalCalendarKind;

// The refused rows cover different checks: part count, prefix, calendar name, number format and
// field range. "08" and "+4661" are within range as numbers and fail because they would print as
// "8" and "4661"; the twenty-digit year does not fit an int64_t.
TEST(ZVLocalCalendarRepeatRule, ParsesOnlyCanonicalTexts) {
    struct Case {
        std::string text;
        std::optional<ZVLocalCalendarRepeatRule> rule;
    } cases[] = {
        {"local:v1:chinese:4661:8:15:0", ZVLocalCalendarRepeatRule{Kind::chinese, 4661, 8, 15, false}},
        {"local:v1:korean:2025:6:1:1", ZVLocalCalendarRepeatRule{Kind::korean, 2025, 6, 1, true}},
        {"local:v1:hijri-civil:1446:9:30:0", ZVLocalCalendarRepeatRule{Kind::hijriCivil, 1446, 9, 30, false}},
        {"local:v1:hijri-kuwaiti:1:1:1:0", ZVLocalCalendarRepeatRule{Kind::hijriKuwaiti, 1, 1, 1, false}},
        {"local:v1:hijri-saudi:9999:12:30:0", ZVLocalCalendarRepeatRule{Kind::hijriSaudi, 9999, 12, 30, false}},
        {"local:v1:hijri-saudi:1446:9:1:1", std::nullopt},
        {"local:v1:chinese:4661:13:1:0", std::nullopt},
        {"local:v1:chinese:4661:0:1:0", std::nullopt},
        {"local:v1:chinese:4661:8:31:0", std::nullopt},
        {"local:v1:chinese:4661:8:0:0", std::nullopt},
        {"local:v1:chinese:0:8:15:0", std::nullopt},
        {"local:v1:chinese:10000:8:15:0", std::nullopt},
        {"local:v1:chinese:4661:08:15:0", std::nullopt},
        {"local:v1:chinese:+4661:8:15:0", std::nullopt},
        {"local:v1:chinese:-0:8:15:0", std::nullopt},
        {"local:v1:chinese:99999999999999999999:8:15:0", std::nullopt},
        {"local:v1:chinese:4661:8:15:0:", std::nullopt},
        {"local:v1:chinese:4661:8:15", std::nullopt},
        {"local:v1:chinese:4661:8:15:2", std::nullopt},
        {"local:v1:chinese:4661:8:15:", std::nullopt},
        {"local:v2:chinese:4661:8:15:0", std::nullopt},
        {"Local:v1:chinese:4661:8:15:0", std::nullopt},
        {"local:v1:lunar:4661:8:15:0", std::nullopt},
        {" local:v1:chinese:4661:8:15:0", std::nullopt},
        {"local:v1:chinese:4661:8: 15:0", std::nullopt},
        {"local:v1:chinese::8:15:0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        auto rule = ZVLocalCalendarRepeatRule::parse(c.text);
        // Whole optionals are compared, so a text that should be refused fails the test if it
        // gives any rule at all.
        EXPECT_EQ(rule, c.rule) << "'" << c.text << "'";
        // Each accepted text must also print back exactly, which covers the Chinese and civil
        // Hijri names that the next test leaves out.
        if (rule) {
            EXPECT_EQ(rule->ruleString(), c.text);
        }
    }
}

// The fields are set in declaration order: calendar, year, month, day, leap flag. Reordering them
// in the struct would change what these initialisers mean.
TEST(ZVLocalCalendarRepeatRule, PrintsEveryCalendarText) {
    ZVLocalCalendarRepeatRule rule{Kind::hijriKuwaiti, 1446, 2, 3, false};
    EXPECT_EQ(rule.ruleString(), "local:v1:hijri-kuwaiti:1446:2:3:0");
    rule.calendar = Kind::hijriSaudi;
    EXPECT_EQ(rule.ruleString(), "local:v1:hijri-saudi:1446:2:3:0");
    rule = {Kind::korean, 2023, 2, 1, true};
    EXPECT_EQ(rule.ruleString(), "local:v1:korean:2023:2:1:1");
}

}  // namespace
}  // namespace quillet
