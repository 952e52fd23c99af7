/*
 * Checks which widgets the bundle offers on each system version, what their configurations carry,
 * and that creating the bundle applies the stored language. Each test sets up a TestEnvironment
 * before it builds Widgets, because the list and the language both follow from that surrounding
 * state. The expected kinds are written out by hand in order, so adding, removing or moving a
 * widget means changing them and the positions used further down. The last test ties the bundle to
 * the reload list kept by WidgetManager.
 */
#include "QuilletWidgetExtension/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::WidgetKit::WidgetFamily;

// The order counts: whole vectors are compared, and the positions 5 to 20 read below are these
// sixteen entries placed after one activity and four lock screen kinds.
const std::vector<std::string> kHomeScreenKinds = {
    "QuilletSmall001Widget",           "QuilletOnlyList11002Widget",    "QuilletSmall11003Widget",
    "ZuvoTodayNext11004Widget",        "ZuvoMedium12001Widget",         "ZuvoDateMedium12002Widget",
    "QuilletLarge13001Widget",         "ZuvoMediumWeekNew22001Widget",  "ZuvoWeekView22002Widget",
    "ZuvoLargeWeek23001Widget",        "ZuvoMediumMonthNew32001Widget", "ZuvoLargeMonthNew33001Widget",
    "ZuvoLargeMonthNew33002Widget",    "ZuvoQuickCapture41001Widget",   "ZuvoTaskCompletions42003Widget",
    "ZuvoDailyInspiration42004Widget",
};
const std::vector<std::string> kLockKinds = {"LockTodayWidget", "LockNextTaskWidget", "LockTaskNumberWidget",
                                             "LockAddTaskWidget"};

std::vector<std::string> kindsOf(const std::vector<Platform::WidgetKit::BundleEntry>& list) {
    std::vector<std::string> kinds;
    // An entry without a kind gets a fixed placeholder, so the live activity still takes up a
    // place in the compared list.
    for (const auto& entry : list) kinds.push_back(entry.configuration.kind.value_or("(activity)"));
    return kinds;
}

TEST(Widgets, ListDependsOnSystemVersion) {
    testing::TestEnvironment environment;
    // The first list is taken by value, so appending to it leaves the shared constants unchanged
    // for the later cases.
    auto concat = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        Platform::SystemVersion version;
        std::vector<std::string> kinds;
    };
    // The cases sit on both sides of each step: 16.0 gives the 16 home screen kinds, 16.1 puts 4
    // lock screen kinds in front for 20, and 17.0 puts the activity before those for 21.
    const Case cases[] = {
        {{16, 0}, kHomeScreenKinds},
        {{16, 1}, concat(kLockKinds, kHomeScreenKinds)},
        {{16, 4}, concat(kLockKinds, kHomeScreenKinds)},
        {{17, 0}, concat(concat({"(activity)"}, kLockKinds), kHomeScreenKinds)},
        {{26, 0}, concat(concat({"(activity)"}, kLockKinds), kHomeScreenKinds)},
    };
    for (const auto& c : cases) {
        environment.env().systemVersion = c.version;
        EXPECT_EQ(kindsOf(Widgets().body()), c.kinds) << c.version.text();
    }
}

TEST(Widgets, EntriesCarryTypeFamilyAndIntent) {
    testing::TestEnvironment environment;
    auto list = Widgets().body();
    // An assertion, not an expectation: the checks below index up to 20 and must not run on a
    // shorter list. No version is set here, so 21 entries also relies on the environment's default
    // being at least 17.
    ASSERT_EQ(list.size(), 21u);
    EXPECT_EQ(list[0].type, "testwidgetLiveActivity");
    EXPECT_EQ(list[0].configuration.activityAttributesType, "testwidgetAttributes");
    EXPECT_FALSE(list[0].configuration.intentType);
    EXPECT_EQ(list[3].configuration.family, WidgetFamily::accessoryCircular);
    EXPECT_EQ(list[3].configuration.intentType, "QuilletViewSmallIntent");
    EXPECT_EQ(list[5].configuration.intentType, "CustomConfigurationIntent");
    // Position 14 is the activity, the four lock screen kinds and then the tenth home screen kind:
    // 1 + 4 + 9.
    EXPECT_EQ(list[14].type, "ZuvoLargeWeek23001Widget");
    EXPECT_EQ(list[14].configuration.intentType, "CustomNOConfigurationIntent");
    EXPECT_EQ(list[14].configuration.family, WidgetFamily::systemLarge);
    EXPECT_EQ(list[20].configuration.family, WidgetFamily::systemMedium);
}

TEST(Widgets, HomeScreenWidgetsDropContentMarginsFrom17) {
    testing::TestEnvironment environment;
    environment.env().systemVersion = {16, 4};
    for (const auto& entry : Widgets().body()) EXPECT_FALSE(entry.configuration.contentMarginsDisabled) << entry.type;
    environment.env().systemVersion = {17, 0};
    for (const auto& entry : Widgets().body()) {
        // The live activity has no family, so the first test makes it count as not home screen;
        // the two accessory families are the lock screen ones.
        bool homeScreen = entry.configuration.family && entry.configuration.family != WidgetFamily::accessoryCircular &&
                          entry.configuration.family != WidgetFamily::accessoryRectangular;
        EXPECT_EQ(entry.configuration.contentMarginsDisabled, homeScreen) << entry.type;
    }
}

TEST(Widgets, CreatingTheBundleAppliesTheStoredLanguage) {
    testing::TestEnvironment environment;
    // Stored before the bundle is created, since the constructor is what applies the language.
    appGroupDefaults().set("CurrentAppLanguageKey", Platform::PropertyValue("zh-Hans"));
    Widgets widgets;
    EXPECT_EQ(Platform::Localization::currentLanguage(), "zh-Hans");
}

// A completion reloads every widget of the bundle: one missing from the reload list would keep showing a finished
// task as open.
TEST(Widgets, EveryWidgetOfTheBundleIsReloadedAfterACompletion) {
    testing::TestEnvironment environment;
    environment.env().systemVersion = {18, 0};
    const auto& reloaded = WidgetManager::taskDisplayWidgetKinds();
    for (const auto& entry : Widgets().body()) {
        if (!entry.configuration.kind) continue;  // the live activity is not reloaded through the widget centre
        // The check runs one way only: a kind in the reload list that the bundle does not offer
        // passes.
        EXPECT_NE(std::find(reloaded.begin(), reloaded.end(), *entry.configuration.kind), reloaded.end())
            << *entry.configuration.kind << " is not in the reload list";
    }
}

}  // namespace
}  // namespace quillet
