/*
 * Runs the day-tap intent against a seeded store and checks what it writes and which reloads it
 * asks for. The first test walks a table of cases: each gets a fresh environment, a fixed clock, a
 * language and an earlier selection, so a rejected text shows up as that earlier selection left as
 * it was. The second test checks how the day text travels as an intent parameter.
 */
#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::WidgetKit::WidgetCenter;

struct DaySelectionCase {
    int64_t dateFormat;
    std::optional<std::string> text;
    std::optional<std::string> stored;  // none: the earlier selection stays
    const char* language = "en";
};

// A day is stored in the one day-text style, however it was given; a text that names no day stores nothing.
TEST(MonthMediumTodayIntent, StoresOnlyDaysOfTheUserPatternAndAlwaysReloadsEveryWidget) {
    // Years may follow the language's calendar: Thai 2569 is 2026 (543 less), and Persian
    // 1404/12/27 is 18 March 2026, while 1404/12/32 names no day. A missing leading zero is
    // accepted, a leading space is not.
    const DaySelectionCase cases[] = {
        {0, "2026/03/18", "2026/03/18"},
        {1, "18/03/2026", "18/03/2026"},
        {2, "03/18/2026", "03/18/2026"},
        {0, "18/03/2026", std::nullopt},
        {0, "", std::nullopt},
        {0, std::nullopt, std::nullopt},
        {0, "2026/13/45", std::nullopt},
        {0, "tomorrow", std::nullopt},
        {0, "2026/3/18", "2026/03/18"},
        {0, "2569/03/18", "2026/03/18", "th"},
        {2, "03/18/2569", "03/18/2026", "th"},
        {0, "۱۴۰۴/۱۲/۲۷", "2026/03/18", "fa"},
        {1, "۲۷/۱۲/۱۴۰۴", "18/03/2026", "fa"},
        {0, "2026/03/18", "2026/03/18", "fa"},
        {0, "٢٠٢٦/٠٣/١٨", "2026/03/18", "ar"},
        {0, "۱۴۰۴/۱۲/۳۲", std::nullopt, "fa"},
        {0, " 2026/03/18", std::nullopt, "th"},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment environment;
        environment.setNow("2026-03-15 09:30:00");
        Platform::Localization::setCurrentLanguage(c.language);
        auto& defaults = appGroupDefaults();
        defaults.set("currentDateFormat", c.dateFormat);
        defaults.set("dateTimeString", std::string("2026/03/16"));
        defaults.set("dateTimeStringSelectionDay", std::string("20260314"));
        // Drops reload requests that are already queued, so the check below sees just those that
        // perform makes.
        WidgetCenter::shared().takeRequests();

        MonthMediumTodayIntent intent;
        intent.dateTimeString = c.text;
        EXPECT_EQ(intent.perform(), Platform::AppIntents::IntentResult{});

        auto label = std::string(c.language) + " " + c.text.value_or("(none)");
        EXPECT_EQ(defaults.string("dateTimeString"), c.stored.value_or("2026/03/16")) << label;
        // The key is the clock's day, 20260315, not the tapped day; a rejected text keeps the
        // seeded 20260314.
        EXPECT_EQ(defaults.string("dateTimeStringSelectionDay"), c.stored ? "20260315" : "20260314") << label;
        EXPECT_EQ(WidgetCenter::shared().takeRequests(), std::vector<WidgetCenter::ReloadRequest>{{}}) << label;
    }
}

TEST(MonthMediumTodayIntent, CarriesItsDayTextAsATextParameter) {
    MonthMediumTodayIntent intent("2026/03/18");
    EXPECT_EQ(intent.invocation().typeName, "MonthMediumTodayIntent");
    EXPECT_EQ(Platform::AppIntents::parameter<std::string>(intent.parameters(), "dateTimeString"), "2026/03/18");
    // An intent without a day text leaves the parameter out instead of sending an empty one.
    EXPECT_TRUE(MonthMediumTodayIntent().parameters().empty());
}

}  // namespace
}  // namespace quillet
