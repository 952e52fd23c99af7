#include "QuilletWidgetExtension/WidgetParts/MonthMediumTodayIntent.h"

#include <gtest/gtest.h>

#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::WidgetKit::WidgetCenter;

struct DaySelectionCase {
    int64_t dateFormat;
    std::optional<std::string> text;
    bool stored;
};

TEST(MonthMediumTodayIntent, StoresOnlyDaysOfTheUserPatternAndAlwaysReloadsEveryWidget) {
    const DaySelectionCase cases[] = {
        {0, "2026/03/18", true}, {1, "18/03/2026", true},  {2, "03/18/2026", true},  {0, "18/03/2026", false},
        {0, "", false},          {0, std::nullopt, false}, {0, "2026/13/45", false}, {0, "tomorrow", false},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment environment;
        environment.setNow("2026-03-15 09:30:00");
        auto& defaults = appGroupDefaults();
        defaults.set("currentDateFormat", c.dateFormat);
        defaults.set("dateTimeString", std::string("2026/03/16"));
        defaults.set("dateTimeStringSelectionDay", std::string("20260314"));
        WidgetCenter::shared().takeRequests();

        MonthMediumTodayIntent intent;
        intent.dateTimeString = c.text;
        EXPECT_EQ(intent.perform(), Platform::AppIntents::IntentResult{});

        auto label = c.text.value_or("(none)");
        EXPECT_EQ(defaults.string("dateTimeString"), c.stored ? *c.text : "2026/03/16") << label;
        EXPECT_EQ(defaults.string("dateTimeStringSelectionDay"), c.stored ? "20260315" : "20260314") << label;
        EXPECT_EQ(WidgetCenter::shared().takeRequests(), std::vector<WidgetCenter::ReloadRequest>{{}}) << label;
    }
}

TEST(MonthMediumTodayIntent, CarriesItsDayTextAsATextParameter) {
    MonthMediumTodayIntent intent("2026/03/18");
    EXPECT_EQ(intent.invocation().typeName, "MonthMediumTodayIntent");
    EXPECT_EQ(Platform::AppIntents::parameter<std::string>(intent.parameters(), "dateTimeString"), "2026/03/18");
    EXPECT_TRUE(MonthMediumTodayIntent().parameters().empty());
}

}  // namespace
}  // namespace quillet
