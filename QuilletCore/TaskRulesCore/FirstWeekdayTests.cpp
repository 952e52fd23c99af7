/*
 * Checks the order of precedence with a table of settings and locales, then checks that odd locale
 * names still give a weekday.
 */
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

struct FirstWeekdayCase {
    int64_t setting;
    const char* locale;
    int expected;
};

// Settings of 0, 8, -1 and the 64-bit extremes name no weekday and fall through to the locale; {7,
// "ru_RU"} shows that a valid one beats the Russian rule.
TEST(FirstWeekday, ValidSettingWinsThenRussianThenTheLocale) {
    const FirstWeekdayCase cases[] = {
        {1, "ru", 1},         {7, "ru_RU", 7},      {2, "en_US", 2},
        {0, "ru", 2},         {8, "ru", 2},         {-1, "ru", 2},
        {0, "RU", 2},         {0, "ru_RU", 2},      {0, "ru-Cyrl-UA", 2},
        {0, "Ru", 2},         {0, "rUx", 2},        {0, "en_US", 1},
        {0, "en", 1},         {0, "de_DE", 2},      {0, "fr", 2},
        {0, "en_GB", 2},      {0, "ar_EG", 7},      {0, "zh-Hans", 2},
        {0, "zh_Hans_TW", 1}, {INT64_MIN, "de", 2}, {INT64_MAX, "en_US", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolvedFirstWeekday(c.setting, c.locale), c.expected) << c.setting << " " << c.locale;
    }
    // Only the range is checked, since the weekday for such names is up to the calendar.
    for (const char* odd : {"", "r", "xx_YY", "not a locale @@", "@calendar=japanese"}) {
        int weekday = resolvedFirstWeekday(0, odd);
        EXPECT_TRUE(weekday >= 1 && weekday <= 7) << odd;
    }
}

}  // namespace
}  // namespace quillet
