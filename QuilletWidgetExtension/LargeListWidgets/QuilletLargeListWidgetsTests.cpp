/*
 * Exercises the small "11002" and large "13001" list widgets from their declarations through
 * provider and timeline to the rendered tree. Each test first creates a test environment and
 * writes its style rows, task document or defaults there, since the widgets read that shared
 * storage while they build. Entries are then fetched from the provider and, where content matters,
 * resolved at a concrete widget size before they are searched.
 */
#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge13001Widget.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletOnlyList11002Widget.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

// Goes through the provider held by the widget's configuration, so the declaration's own wiring is
// tested as well. The result is returned directly after the call, so completion must run before
// getTimeline returns; otherwise the callers would index an empty entries list.
template <typename Widget>
WidgetKit::Timeline<WidgetKit::WidgetEntry> timelineOf(const Platform::Intents::Intent& intent) {
    WidgetKit::Timeline<WidgetKit::WidgetEntry> result;
    Widget().body().provider->getTimeline(intent, {}, [&](auto t) { result = std::move(t); });
    return result;
}

// Kind, family and intent type must match for each widget, because these values tie an installed
// widget to its provider and settings.
TEST(QuilletLargeListWidgets, DeclarationsCarryTheirProviders) {
    testing::TestEnvironment test;
    struct Case {
        WidgetKit::WidgetConfiguration configuration;
        const char* kind;
        WidgetKit::WidgetFamily family;
        const char* intent;
    };
    for (const auto& c : std::vector<Case>{{QuilletOnlyList11002Widget().body(), "QuilletOnlyList11002Widget",
                                            WidgetKit::WidgetFamily::systemSmall, "Custom11002ConfigurationIntent"},
                                           {QuilletLarge13001Widget().body(), "QuilletLarge13001Widget",
                                            WidgetKit::WidgetFamily::systemLarge, "Custom13001ConfigurationIntent"}}) {
        EXPECT_EQ(c.configuration.kind, c.kind);
        EXPECT_EQ(c.configuration.family, c.family);
        EXPECT_TRUE(c.configuration.contentMarginsDisabled);
        // Stops the test here when the provider is null, since the next line dereferences it.
        ASSERT_TRUE(c.configuration.provider) << c.kind;
        EXPECT_EQ(c.configuration.provider->intentType(), c.intent);
        EXPECT_EQ(c.configuration.configurationDisplayName, "Task list");
    }
}

// Placeholder and snapshot must both be marked as placeholders, while a timeline entry must not
// be, since that flag decides between example rows and stored tasks.
TEST(QuilletLargeListWidgets, PlaceholdersAndSnapshotsArePlaceholdersTimelinesAreLive) {
    testing::TestEnvironment test;
    QuilletOnlyList11002Provider onlyList;
    QuilletLarge13001Provider large;
    EXPECT_TRUE(onlyList.placeholder({}).isPlaceholder);
    EXPECT_TRUE(large.placeholder({}).isPlaceholder);
    // The examples are three default-constructed models, so the comparison checks both their
    // number and that no field has been filled in.
    EXPECT_EQ(onlyList.placeholder({}).exampleRows, std::vector<ZVWidgetModel>(3));
    EXPECT_EQ(large.placeholder({}).exampleRows, std::vector<ZVWidgetModel>(3));
    // Starts as false so that a first completion that never runs also fails. The second callback
    // joins its result with the first, so a wrong flag from either widget shows up.
    bool snapshots = false;
    onlyList.getSnapshot({}, {}, [&](auto entry) { snapshots = entry.isPlaceholder; });
    large.getSnapshot({}, {}, [&](auto entry) { snapshots = snapshots && entry.isPlaceholder; });
    EXPECT_TRUE(snapshots);

    WidgetKit::Timeline<QuilletLarge13001Entry> timeline;
    large.getTimeline({}, {}, [&](auto t) { timeline = std::move(t); });
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_FALSE(timeline.entries[0].isPlaceholder);
    // The refresh date is derived from the entry's own date, not from a second reading of the
    // clock, so both agree even when the test runs close to midnight.
    EXPECT_EQ(timeline.policy.date, WidgetManager::nextMidnightDate(timeline.entries[0].date));
    WidgetKit::Timeline<QuilletOnlyList11002Entry> small;
    onlyList.getTimeline({}, {}, [&](auto t) { small = std::move(t); });
    ASSERT_EQ(small.entries.size(), 1u);
    EXPECT_FALSE(small.entries[0].isPlaceholder);
}

// The link must sit on the list view itself. Resolving at a size comes first because the list is
// nested inside the entry view and has to be expanded before it can be found by type.
TEST(QuilletLargeListWidgets, ContentIsTheListViewWithTheWidgetsLink) {
    testing::TestEnvironment test;
    auto small = testing::resolveAt(
        timelineOf<QuilletOnlyList11002Widget>(Custom11002ConfigurationIntent()).entries[0].view, {170, 170});
    auto smallList = UI::findFirst(small, UI::byViewType<QuilletSmallInAppView>());
    ASSERT_TRUE(smallList);
    EXPECT_EQ(smallList->modifier<UI::Modifiers::WidgetURL>()->url, "quillet://11002");

    // The chosen list changes the rows but not the link, so both settings expect the same URL.
    for (ListType list : {ListType::today, ListType::all}) {
        Custom13001ConfigurationIntent intent;
        intent.setDynamicList(list);
        auto entry = timelineOf<QuilletLarge13001Widget>(intent).entries[0].view;
        // Comparing the complete list of names also rules out extra modifiers around the entry,
        // not just a missing background.
        EXPECT_EQ(UI::modifierNames(UI::unwrapped(entry)), (std::vector<std::string>{"containerBackground"}));
        auto largeList = UI::findFirst(testing::resolveAt(entry, {364, 382}), UI::byViewType<QuilletLarge3001View>());
        ASSERT_TRUE(largeList);
        EXPECT_EQ(largeList->modifier<UI::Modifiers::WidgetURL>()->url, "quillet://13001");
    }
    // The container background exists from system 17, so on 16 the entry must come without it.
    test.env().systemVersion = {16, 0};
    EXPECT_FALSE(timelineOf<QuilletLarge13001Widget>(Custom13001ConfigurationIntent())
                     .entries[0]
                     .view.modifier<UI::Modifiers::ContainerBackground>());
}

// Moves from weaker to stronger sources: first the stored style row alone, then a background
// picked in the intent, then a custom picture.
TEST(QuilletLargeListWidgets, StyleRowsAndCustomBackgrounds) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel onlyList, large;
    onlyList.widgetid = "11002";
    onlyList.skinId = "blue";
    large.widgetid = "13001";
    large.skinId = "dark";
    large.widgeSizeType = 2;
    testing::writeStyleRows(test, {onlyList, large});

    QuilletOnlyList11002EntryView small{};
    EXPECT_EQ(small.makeWidgetStyleModel()->skinId, "blue");
    QuilletLarge13001EntryView big{};
    EXPECT_EQ(big.makeWidgetStyleModel()->skinId, "dark");

    // Both a medium and a large image are set, so the check can tell which of them 13001 picks.
    DynamicBackgroundType bear(std::string("bear"), "Bear");
    bear.setSkinId("bear");
    bear.setWidgetBgMedium("bear_medium");
    bear.setWidgetBgLagre("bear_large");
    big.entry.configuration.setDynamicBackground(bear);
    EXPECT_EQ(big.makeWidgetStyleModel()->widgetThemeBgImage, "bear_large") << "no medium image for 13001";

    // The currentWidgetId part of the name is a marker that each widget replaces with its own id,
    // so one background gives widget_13001_bgimage and widget_11002_bgimage. It also wins over
    // bear_large, which is still set.
    bear.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");
    big.entry.configuration.setDynamicBackground(bear);
    small.entry.configuration.setDynamicBackground(bear);
    EXPECT_EQ(big.makeWidgetStyleModel()->widgetThemeBgImage, "widget_13001_bgimage");
    EXPECT_EQ(small.makeWidgetStyleModel()->widgetThemeBgImage, "widget_11002_bgimage");
}

// Each widget records a flag under its own id in the shared defaults. The single task has no
// trigger time, so the "all" list of 11002 finds it and sets its flag, while 13001 stays on
// today's list and must not pick up the other widget's result.
TEST(QuilletLargeListWidgets, StoredRowsKeepTheirOwnFlags) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel onlyList;
    onlyList.widgetid = "11002";
    testing::writeStyleRows(test, {onlyList});
    testing::writeTaskDocument(test, "widgetTaskJson.json", {{.title = "a", .createTime = 7}});
    Custom11002ConfigurationIntent all;
    all.setDynamicList(ListType::all);
    // The trees are resolved and not just built, because the small list selects its rows inside a
    // geometry reader, which needs a size.
    testing::resolveAt(timelineOf<QuilletOnlyList11002Widget>(all).entries[0].view, {170, 170});
    testing::resolveAt(timelineOf<QuilletLarge13001Widget>(Custom13001ConfigurationIntent()).entries[0].view,
                       {364, 382});
    EXPECT_TRUE(appGroupDefaults().boolean("11002"));
    EXPECT_FALSE(appGroupDefaults().boolean("13001")) << "13001's default row lists today's tasks: none";
}

// Events must be appended in call order and not overwrite each other. The event name is the widget
// id, and the skin comes from the intent's background, leaving an empty string when none was
// chosen.
TEST(QuilletLargeListWidgets, EachTimelineAppendsItsUsageEvent) {
    testing::TestEnvironment test;
    DynamicBackgroundType sky(std::string("sky"), "Sky");
    Custom11002ConfigurationIntent onlyList;
    onlyList.setDynamicBackground(sky);
    timelineOf<QuilletOnlyList11002Widget>(onlyList);
    timelineOf<QuilletLarge13001Widget>(Custom13001ConfigurationIntent());
    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    // The size is asserted first because the following lines index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventName, "11002");
    EXPECT_EQ(events[0].skinId, "sky");
    EXPECT_EQ(events[1].eventName, "13001");
    EXPECT_EQ(events[1].skinId, "");
}

// Feeds a task document cut off in the middle of its array and a style file that is no database.
// The widgets must fall back to default style and an empty list instead of failing.
TEST(QuilletLargeListWidgets, BrokenContainersStillRender) {
    testing::TestEnvironment test;
    test.writeFile("widgetTaskJson.json", "{\"schemaVersion\": 3, \"widgetModelArr\": [");
    test.writeFile("widgetStyle.db", "not a database");
    // Leaves a flag of true from an earlier, successful load, so the empty text is checked against
    // stored state that disagrees with the document.
    appGroupDefaults().set("13001", true);
    auto tree = testing::resolveAt(
        timelineOf<QuilletLarge13001Widget>(Custom13001ConfigurationIntent()).entries[0].view, {364, 382});
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Today")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("No tasks")));
    auto small = testing::resolveAt(
        timelineOf<QuilletOnlyList11002Widget>(Custom11002ConfigurationIntent()).entries[0].view, {170, 170});
    EXPECT_TRUE(UI::findFirst(small, UI::byText("Today")));
}

}  // namespace
}  // namespace quillet
