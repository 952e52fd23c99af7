/*
 * Tests the small list widgets "11001" and "11003" from provider to resolved view tree. Some tests
 * call a provider or entry view directly, while others go through timelineOf, which starts from
 * the widget's body() and so covers the wiring as well. Style rows, task files and defaults belong
 * to a TestEnvironment, which each test creates before it touches a widget. The expected values
 * show where the two widgets differ: background image, row limit and link.
 */
#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall001Widget.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall11003Widget.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

namespace quillet {
namespace {

// Covers the placeholder flag along all three provider paths, and checks that a timeline has one
// entry and asks to be reloaded at the midnight following that entry's date.
TEST(QuilletSmallListWidgets, PlaceholdersAndSnapshotsArePlaceholdersTimelinesAreLive) {
    testing::TestEnvironment test;
    QuilletSmall11003Provider provider;
    EXPECT_TRUE(provider.placeholder({}).isPlaceholder);
    EXPECT_EQ(provider.placeholder({}).exampleRows.size(), 3u);
    // Starts as false, so the check below also fails if the completion is never called.
    bool snapshot = false;
    provider.getSnapshot({}, {}, [&](auto entry) { snapshot = entry.isPlaceholder; });
    EXPECT_TRUE(snapshot);
    Platform::WidgetKit::Timeline<QuilletSmall11003Entry> timeline;
    provider.getTimeline({}, {}, [&](auto t) { timeline = std::move(t); });
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_FALSE(timeline.entries[0].isPlaceholder);
    EXPECT_EQ(timeline.policy.date, WidgetManager::nextMidnightDate(timeline.entries[0].date));
}

// Gives both widgets the same background and expects different images, since one uses the custom
// image and the other the skin's header image.
TEST(QuilletSmallListWidgets, StyleRowsAndBackgroundImages) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel stored;
    stored.widgetid = "11001";
    stored.skinId = "blue";
    // Only "11001" gets a row, which leaves "11003" to show what happens when the lookup finds
    // nothing.
    testing::writeStyleRows(test, {stored});

    DynamicBackgroundType sky(std::string("sky"), "Sky");
    sky.setSkinId("sky");
    sky.setWidgetBgSmall("sky_small");
    // The currentWidgetId part of the name is replaced by the id of the widget that draws it, here
    // 11001.
    sky.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");

    QuilletSmall001EntryView small001{};
    EXPECT_EQ(small001.makeWidgetStyleModel()->skinId, "blue") << "001 keeps its style under \"11001\"";
    small001.entry.configuration.setDynamicBackground(sky);
    EXPECT_EQ(small001.makeWidgetStyleModel()->widgetThemeBgImage, "widget_11001_bgimage");

    QuilletSmall11003EntryView small11003{};
    // The widget passes its own id as a style option, yet the id stays unset without a stored row;
    // views can therefore tell a default style from a stored one.
    EXPECT_EQ(small11003.makeWidgetStyleModel()->widgetid, std::nullopt) << "no row stored for 11003";
    small11003.entry.configuration.setDynamicBackground(sky);
    EXPECT_EQ(small11003.makeWidgetStyleModel()->widgetThemeBgImage, "sky_headerimage");
}

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

// Runs a widget's provider the way its configuration exposes it and returns the timeline. The
// completion writes into a local variable by reference, so this relies on getTimeline calling it
// before returning. Callers index entries[0] unchecked and need at least one entry.
template <typename Widget>
WidgetKit::Timeline<WidgetKit::WidgetEntry> timelineOf(const Platform::Intents::Intent& intent) {
    auto configuration = Widget().body();
    WidgetKit::Timeline<WidgetKit::WidgetEntry> result;
    configuration.provider->getTimeline(intent, {.family = WidgetKit::WidgetFamily::systemSmall},
                                        [&](auto t) { result = std::move(t); });
    return result;
}

TEST(QuilletSmallListWidgets, DeclarationsCarryTheirProviders) {
    testing::TestEnvironment test;
    for (const auto& [configuration, intent] : std::vector<std::pair<WidgetKit::WidgetConfiguration, std::string>>{
             {QuilletSmall11003Widget().body(), "Custom11003ConfigurationIntent"},
             {QuilletSmall001Widget().body(), "CustomConfigurationIntent"}}) {
        EXPECT_EQ(configuration.family, WidgetKit::WidgetFamily::systemSmall);
        EXPECT_TRUE(configuration.contentMarginsDisabled);
        // Has to be an ASSERT, because the next line dereferences the provider.
        ASSERT_TRUE(configuration.provider) << intent;
        EXPECT_EQ(configuration.provider->intentType(), intent);
    }
}

TEST(QuilletSmallListWidgets, ContentIsTheSmallListViewWithTheWidgetsLink) {
    testing::TestEnvironment test;
    for (const auto& [view, link] : std::vector<std::pair<UI::View, std::string>>{
             {timelineOf<QuilletSmall11003Widget>(Custom11003ConfigurationIntent()).entries[0].view, "quillet://11003"},
             {timelineOf<QuilletSmall001Widget>(CustomConfigurationIntent()).entries[0].view, "quillet://11001"}}) {
        // The list view is nested inside the widget content, so the tree is resolved at a concrete
        // size before it is searched.
        auto list = UI::findFirst(testing::resolveAt(view, {170, 170}), UI::byViewType<QuilletSmallInAppView>());
        ASSERT_TRUE(list) << link;
        EXPECT_EQ(list->modifier<UI::Modifiers::WidgetURL>()->url, link);
        // The link sits on the inner list view, leaving the container background as the sole
        // modifier on the outside.
        EXPECT_EQ(UI::modifierNames(UI::unwrapped(view)), (std::vector<std::string>{"containerBackground"}));
    }
}

// Both widgets draw the same small list view over the same file, so a difference in cell count can
// come only from their style rows and settings. Six tasks exceed both limits, which makes the
// counts 5 and 4 the limits themselves and not the end of the data.
TEST(QuilletSmallListWidgets, RowLimitFollowsTheStoredWidgetId) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel row11001, row11003;
    row11001.widgetid = "11001";
    row11001.listType = "1";
    row11003.widgetid = "11003";
    row11003.listType = "1";
    testing::writeStyleRows(test, {row11001, row11003});
    testing::writeTaskDocument(test, "widgetTaskJson.json",
                               {{.title = "a", .createTime = 7},
                                {.title = "b"},
                                {.title = "c"},
                                {.title = "d"},
                                {.title = "e"},
                                {.title = "f"}});
    auto cells = [](const UI::View& view) {
        return UI::findAll(testing::resolveAt(view, {170, 170}), UI::byViewType<QuilletSmallInAppCell>()).size();
    };
    Custom11003ConfigurationIntent all11003;
    all11003.setDynamicList(ListType::all);
    CustomConfigurationIntent all001;
    all001.setDynamicList(ListType::all);
    EXPECT_EQ(cells(timelineOf<QuilletSmall11003Widget>(all11003).entries[0].view), 5u);
    EXPECT_EQ(cells(timelineOf<QuilletSmall001Widget>(all001).entries[0].view), 4u);
    // The test never writes these flags itself; they are set under each widget's id in the course
    // of building and resolving the views.
    EXPECT_TRUE(appGroupDefaults().boolean("11003"));
    EXPECT_TRUE(appGroupDefaults().boolean("11001"));
}

// The first pass has no task file or style database at all, the second has unreadable ones. Both
// must end in the same view, so damaged data is treated like absent data.
TEST(QuilletSmallListWidgets, EmptyOrBrokenContainersAndUnknownSkinsGiveTheHeaderAlone) {
    for (bool broken : {false, true}) {
        // Created inside the loop so that the second pass starts without anything left over from
        // the first.
        testing::TestEnvironment test;
        if (broken) {
            // The JSON breaks off inside the array, so it cannot be parsed even though the start
            // is well formed.
            test.writeFile("widgetTaskJson.json", "{\"schemaVersion\": 3, \"widgetModelArr\": [");
            test.writeFile("widgetStyle.db", "not a database");
        }
        Custom11003ConfigurationIntent intent;
        DynamicBackgroundType unknown(std::string("no-such-skin"), "?");
        unknown.setSkinId("no-such-skin");
        unknown.setWidgetBgSmall("no-such-image");
        intent.setDynamicBackground(unknown);
        // The default row has no widget id: no samples and no empty-state text, the header alone.
        auto tree = testing::resolveAt(timelineOf<QuilletSmall11003Widget>(intent).entries[0].view, {170, 170});
        EXPECT_TRUE(UI::findFirst(tree, UI::byText("Today"))) << broken;
        // The header's task count, which is still drawn when there are no tasks.
        EXPECT_TRUE(UI::findFirst(tree, UI::byText("0"))) << broken;
        EXPECT_FALSE(UI::findFirst(tree, UI::byText("No tasks"))) << broken;
        EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::LazyVGrid))) << broken;
        // Repeats the check with no background chosen and at a smaller size, so the result does
        // not hinge on the unknown skin.
        auto small = testing::resolveAt(timelineOf<QuilletSmall001Widget>(CustomConfigurationIntent()).entries[0].view,
                                        {155, 155});
        EXPECT_TRUE(UI::findFirst(small, UI::byText("Today"))) << broken;
        EXPECT_FALSE(UI::findFirst(small, UI::byText("No tasks"))) << broken;
    }
}

}  // namespace
}  // namespace quillet
