/*
 * Tests the medium list widget "12001": its declaration, entries, reload time, view tree and usage
 * events. Most tests use the timeline helper, which runs the provider held by the widget's
 * configuration, while a few call the provider directly to look at typed entries or at the moment
 * of hand-over. The failure cases feed in damaged files or a damaged event log and still expect a
 * usable timeline. The last test covers the entry index shared by the list widgets.
 */
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoMedium12001Widget.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetShell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

// The result is filled by reference from the completion, so it is complete only because the
// provider calls back before getTimeline returns.
WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline(const Platform::Intents::Intent& intent) {
    auto configuration = ZuvoMedium12001Widget().body();
    WidgetKit::Timeline<WidgetKit::WidgetEntry> result;
    configuration.provider->getTimeline(intent, {.family = WidgetKit::WidgetFamily::systemMedium},
                                        [&](auto t) { result = std::move(t); });
    return result;
}

TEST(ZuvoMedium12001Widget, DeclarationCarriesItsProvider) {
    testing::TestEnvironment test;
    auto configuration = ZuvoMedium12001Widget().body();
    EXPECT_EQ(configuration.kind, "ZuvoMedium12001Widget");
    EXPECT_EQ(configuration.family, WidgetKit::WidgetFamily::systemMedium);
    EXPECT_TRUE(configuration.contentMarginsDisabled);
    ASSERT_TRUE(configuration.provider);
    EXPECT_EQ(configuration.provider->intentType(), "Custom12001ConfigurationIntent");
    EXPECT_EQ(configuration.configurationDisplayName, "Task list");
}

TEST(ZuvoMedium12001Widget, EveryEntryIsLiveWithThreeExamples) {
    testing::TestEnvironment test;
    ZuvoMedium12001Provider provider;
    auto placeholder = provider.placeholder({});
    EXPECT_FALSE(placeholder.isPlaceholder);
    // The example rows equal three default-constructed models, so they carry no sample text.
    EXPECT_EQ(placeholder.exampleRows, std::vector<ZVWidgetModel>(3));
    EXPECT_EQ(placeholder.date.seconds(), 1773568800);
}

// At 23:59:59 in New York, one second is left until local midnight, hence the difference of 1. A
// midnight taken in UTC would be 68401 seconds away, as the clock there already reads 04:59:59.
TEST(ZuvoMedium12001Widget, TimelineReloadsAtTheNextLocalMidnight) {
    testing::TestEnvironment test;
    test.env().timeZone = "America/New_York";
    test.setNow("2026-03-07 23:59:59");
    auto result = timeline(Custom12001ConfigurationIntent());
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.policy.kind, WidgetKit::ReloadPolicy::Kind::after);
    EXPECT_EQ(result.policy.date->seconds() - result.entries[0].date.seconds(), 1);
}

TEST(ZuvoMedium12001Widget, ContentIsTheListViewWithTheWidgetsLink) {
    testing::TestEnvironment test;
    auto result = timeline(Custom12001ConfigurationIntent());
    auto tree = testing::resolveAt(result.entries[0].view, {329, 155});
    auto list = UI::findFirst(tree, UI::byViewType<QuilletMedium2001View>());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->modifier<UI::Modifiers::WidgetURL>()->url, "quillet://12001");
    EXPECT_EQ(UI::modifierNames(UI::unwrapped(result.entries[0].view)),
              (std::vector<std::string>{"containerBackground"}));

    // The container background is applied only on newer systems. The view is built while the
    // timeline is made, so a new timeline is needed after changing the version.
    test.env().systemVersion = {16, 0};
    result = timeline(Custom12001ConfigurationIntent());
    EXPECT_FALSE(result.entries[0].view.modifier<UI::Modifiers::ContainerBackground>());
}

// Damaged files and an unknown skin must not stop the view: it falls back to the default header
// and the empty-state text.
TEST(ZuvoMedium12001Widget, BrokenContainersGiveTheEmptyStateWithDefaults) {
    testing::TestEnvironment test;
    test.writeFile("widgetTaskJson.json", "{\"schemaVersion\": 3, \"widgetModelArr\": [");
    test.writeFile("widgetStyle.db", "not a database");
    appGroupDefaults().set("12001", true);
    Custom12001ConfigurationIntent intent;
    DynamicBackgroundType unknown(std::string("no-such-skin"), "?");
    unknown.setSkinId("no-such-skin");
    unknown.setWidgetBgSmall("no-such-image");
    intent.setDynamicBackground(unknown);
    auto tree = testing::resolveAt(timeline(intent).entries[0].view, {329, 155});
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("No tasks")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Today")));
}

// Usage events are written after the completion has run. The first timeline leaves one event;
// during the second hand-over the log still holds just that one, and the second event appears once
// getTimeline has returned.
TEST(ZuvoMedium12001Widget, EachTimelineAppendsItsUsageEventAfterTheHandOver) {
    testing::TestEnvironment test;
    Custom12001ConfigurationIntent intent;
    timeline(intent);
    DynamicBackgroundType sky(std::string("sky"), "Sky");  // no skin id: nothing to preload, still its event
    intent.setDynamicBackground(sky);
    // A count the log cannot have here, so a completion that is never called shows up as a
    // failure.
    size_t eventsAtHandOver = 99;
    ZuvoMedium12001Provider().getTimeline(intent, {}, [&](auto) {
        eventsAtHandOver = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size();
    });
    EXPECT_EQ(eventsAtHandOver, 1u);
    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].eventName, "12001");
    // With no background chosen, the event records an empty skin id instead of being skipped.
    EXPECT_EQ(events[0].skinId, "");
    EXPECT_EQ(events[1].skinId, "sky");
    // The event's id and its update time are both the test clock in whole seconds, so events made
    // within the same second share an id.
    EXPECT_EQ(events[1].eventId, 1773568800);
    EXPECT_EQ(events[1].updateTime, 1773568800);
    EXPECT_EQ(events[1].status, 0);
    EXPECT_EQ(events[1].eventValue, std::nullopt);
}

// Two bytes that do not decode as an event list stay in place: the new event is dropped instead of
// overwriting them, and the timeline is still delivered.
TEST(ZuvoMedium12001Widget, AnUnreadableEventLogIsLeftAsItIs) {
    testing::TestEnvironment test;
    appGroupDefaults().set(kWidgetBuriedEventsKey, Platform::PropertyValue::Data{'n', 'o'});
    EXPECT_EQ(timeline(Custom12001ConfigurationIntent()).entries.size(), 1u);
    EXPECT_EQ(appGroupDefaults().data(kWidgetBuriedEventsKey), (Platform::PropertyValue::Data{'n', 'o'}));
}

TEST(ListWidgetShell, EntryIndexStepsByHalfHours) {
    testing::TestEnvironment test;
    // The index is the number of whole half hours, modulo 3: 1799 seconds is still 0, 1800 gives
    // 1, and 5400 is the third step and wraps to 0. The last second of the day falls in half hour
    // 47, which gives 2.
    for (auto [seconds, index] : {std::pair{0, 0}, {1799, 0}, {1800, 1}, {3600, 2}, {5400, 0}, {86399, 47 % 3}}) {
        // The base is a midnight in UTC, so the offsets read as seconds into the day.
        test.env().fixedNow = Platform::Date{double(1773532800 + seconds)};
        EXPECT_EQ(listWidgetEntryIndex(), index) << seconds;
    }
}

}  // namespace
}  // namespace quillet
