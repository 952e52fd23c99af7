#include <gtest/gtest.h>

#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetTestSupport.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall001Widget.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall11003Widget.h"

namespace quillet {
namespace {

TEST(QuilletSmallListWidgets, PlaceholdersAndSnapshotsArePlaceholdersTimelinesAreLive) {
    testing::TestEnvironment test;
    QuilletSmall11003Provider provider;
    EXPECT_TRUE(provider.placeholder({}).isPlaceholder);
    EXPECT_EQ(provider.placeholder({}).QuilletSmall11003Model.size(), 3u);
    bool snapshot = false;
    provider.getSnapshot({}, {}, [&](auto entry) { snapshot = entry.isPlaceholder; });
    EXPECT_TRUE(snapshot);
    Platform::WidgetKit::Timeline<QuilletSmall11003Entry> timeline;
    provider.getTimeline({}, {}, [&](auto t) { timeline = std::move(t); });
    ASSERT_EQ(timeline.entries.size(), 1u);
    EXPECT_FALSE(timeline.entries[0].isPlaceholder);
    EXPECT_EQ(timeline.policy.date, WidgetManager::nextMidnightDate(timeline.entries[0].date));
}

TEST(QuilletSmallListWidgets, StyleRowsAndBackgroundImages) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel stored;
    stored.widgetid = "11001";
    stored.skinId = "blue";
    testing::writeStyleRows(test, {stored});

    DynamicBackgroundType sky(std::string("sky"), "Sky");
    sky.setSkinId("sky");
    sky.setWidgetBgSmall("sky_small");
    sky.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");

    QuilletSmall001EntryView small001{};
    EXPECT_EQ(small001.makeWidgetStyleModel()->skinId, "blue") << "001 keeps its style under \"11001\"";
    small001.entry.configuration.setDynamicBackground(sky);
    EXPECT_EQ(small001.makeWidgetStyleModel()->widgetThemeBgImage, "widget_11001_bgimage");

    QuilletSmall11003EntryView small11003{};
    EXPECT_EQ(small11003.makeWidgetStyleModel()->widgetid, std::nullopt) << "no row stored for 11003";
    small11003.entry.configuration.setDynamicBackground(sky);
    EXPECT_EQ(small11003.makeWidgetStyleModel()->widgetThemeBgImage, "sky_headerimage");
}

}  // namespace
}  // namespace quillet
