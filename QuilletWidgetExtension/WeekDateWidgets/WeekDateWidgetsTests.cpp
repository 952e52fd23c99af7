/*
 * Drives the week and date widgets from their configurations through snapshots and timelines to
 * the resolved view trees and the intent behind a tapped day. The helpers let one loop treat the
 * widgets alike through their configurations, while some tests call the concrete providers and
 * entry views directly. The selected day, the date format and the logged events live in the app
 * group's defaults, which the tests prepare and read back, so the steps within a test depend on
 * their order.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateIntents.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateTestSupport.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium12002Widget.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001Widget.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeekNew22001Widget.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

// One widget with what the loops expect of it: code is the event name it logs, and week tells
// whether its snapshots and timelines manage the selected day.
struct Declared {
    WidgetKit::WidgetConfiguration configuration;
    std::string code;
    bool week;
    size_t timelineRows;
};

std::vector<Declared> declaredWidgets() {
    return {{ZuvoDateMedium12002Widget().body(), "12002", false, 3},
            {ZuvoLargeWeek23001Widget().body(), "23001", true, 1},
            {ZuvoMediumWeekNew22001Widget().body(), "22001", true, 1}};
}

// Makes an intent of the type the configuration names, without setting anything on it. The
// configuration must name a type.
std::unique_ptr<Platform::Intents::Intent> newIntent(const WidgetKit::WidgetConfiguration& configuration) {
    return makeConfigurationIntent(*configuration.intentType);
}

WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline(const WidgetKit::WidgetConfiguration& configuration,
                                                     const Platform::Intents::Intent& intent) {
    // The result is returned right after the call, so this relies on the provider running its
    // completion before getTimeline returns.
    WidgetKit::Timeline<WidgetKit::WidgetEntry> result;
    configuration.provider->getTimeline(intent, {}, [&](auto t) { result = std::move(t); });
    return result;
}

class WeekDateWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the zone and the clock, so that today is 15 March 2026 and day texts and midnights
        // do not depend on the machine.
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 09:30:00");  // Sunday
    }
    testing::TestEnvironment test;
    Platform::Console::Capture console;
};

TEST_F(WeekDateWidgetsTest, Declarations) {
    struct Case {
        WidgetKit::WidgetConfiguration configuration;
        const char* kind;
        const char* intent;
        WidgetKit::WidgetFamily family;
        const char* name;
    } cases[] = {
        {ZuvoDateMedium12002Widget().body(), "ZuvoDateMedium12002Widget", "Custom12002ConfigurationIntent",
         WidgetKit::WidgetFamily::systemMedium, "Task list"},
        {ZuvoLargeWeek23001Widget().body(), "ZuvoLargeWeek23001Widget", "CustomNOConfigurationIntent",
         WidgetKit::WidgetFamily::systemLarge, "Week"},
        {ZuvoMediumWeekNew22001Widget().body(), "ZuvoMediumWeekNew22001Widget", "Custom22001ConfigurationIntent",
         WidgetKit::WidgetFamily::systemMedium, "Week"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.configuration.kind, c.kind);
        EXPECT_EQ(c.configuration.intentType, c.intent);
        EXPECT_EQ(c.configuration.family, c.family);
        EXPECT_EQ(c.configuration.configurationDisplayName, c.name);
        EXPECT_EQ(c.configuration.description, "See and finish your tasks at a glance.");
        EXPECT_TRUE(c.configuration.contentMarginsDisabled);
        ASSERT_TRUE(c.configuration.provider);
        // newIntent builds an intent from the configuration's type and the tests hand it to the
        // provider, so the two type names must agree.
        EXPECT_EQ(c.configuration.provider->intentType(), c.intent);
    }
}

TEST_F(WeekDateWidgetsTest, EntriesOfEachRequest) {
    ZuvoLargeWeek23001Provider large;
    auto placeholder = large.placeholder({});
    EXPECT_TRUE(placeholder.isPlaceholder);
    // Three default-constructed rows; comparing whole models also shows that no sample content is
    // filled in.
    EXPECT_EQ(placeholder.exampleRows, std::vector<ZVWidgetModel>(3));
    ZuvoLargeWeek23001Entry snapshot;
    // A snapshot is a placeholder entry too, unlike the single timeline entry below, which is live
    // and carries one row.
    large.getSnapshot(CustomNOConfigurationIntent(), {}, [&](auto entry) { snapshot = entry; });
    EXPECT_TRUE(snapshot.isPlaceholder);
    EXPECT_EQ(snapshot.exampleRows.size(), 3u);
    WidgetKit::Timeline<ZuvoLargeWeek23001Entry> week;
    large.getTimeline(CustomNOConfigurationIntent(), {}, [&](auto t) { week = t; });
    ASSERT_EQ(week.entries.size(), 1u);
    EXPECT_FALSE(week.entries[0].isPlaceholder);
    EXPECT_EQ(week.entries[0].exampleRows.size(), 1u);

    ZuvoDateMedium12002Provider date;
    EXPECT_TRUE(date.placeholder({}).isPlaceholder);
    WidgetKit::Timeline<ZuvoDateMedium12002Entry> dated;
    date.getTimeline(Custom12002ConfigurationIntent(), {}, [&](auto t) { dated = t; });
    EXPECT_FALSE(dated.entries[0].isPlaceholder);
    EXPECT_EQ(dated.entries[0].exampleRows.size(), 3u);

    ZuvoMediumWeekNew22001Provider medium;
    WidgetKit::Timeline<ZuvoMediumWeekNew22001Entry> mediumWeek;
    medium.getTimeline(Custom22001ConfigurationIntent(), {}, [&](auto t) { mediumWeek = t; });
    EXPECT_EQ(mediumWeek.entries[0].exampleRows.size(), 1u);
}

TEST_F(WeekDateWidgetsTest, WeekSnapshotsSelectTodayAndWeekTimelinesForgetEarlierSelections) {
    auto& defaults = appGroupDefaults();
    // Format 1 is day/month/year, hence "15/03/2026" for today.
    defaults.set("currentDateFormat", int64_t{1});
    for (const auto& widget : declaredWidgets()) {
        SCOPED_TRACE(widget.code);
        // Clears what the previous widget left, so a value found after the snapshot was written by
        // this widget.
        defaults.remove("dateTimeString");
        auto intent = newIntent(widget.configuration);
        widget.configuration.provider->getSnapshot(*intent, {}, [](auto) {});
        EXPECT_EQ(defaults.string("dateTimeString"),
                  widget.week ? std::optional<std::string>("15/03/2026") : std::nullopt);

        defaults.set("dateTimeString", std::string("19/03/2026"));
        // The selection day is the day on which the choice was made, as yyyyMMdd, not the day
        // chosen: 19 March picked on 15 March survives a timeline built on the 15th.
        defaults.set("dateTimeStringSelectionDay", std::string("20260315"));
        timeline(widget.configuration, *intent);
        EXPECT_EQ(defaults.string("dateTimeString"), "19/03/2026") << "selected today";
        // Now the same choice dates from the 14th. Week widgets drop it when they build a
        // timeline, while the date widget leaves it in place.
        defaults.set("dateTimeStringSelectionDay", std::string("20260314"));
        timeline(widget.configuration, *intent);
        EXPECT_EQ(defaults.string("dateTimeString").has_value(), !widget.week) << "selected on an earlier day";
    }
}

TEST_F(WeekDateWidgetsTest, TimelinesReloadAtTheNextLocalMidnightAndLogOneEvent) {
    // The clock stands 0.6 s into the last second of 28 March, so the next local midnight is 0.4 s
    // away. An entry date cut to whole seconds would give 1 s and fail the check below.
    test.env().fixedNow = Platform::Date{double(testing::localTime("2026-03-28 23:59:59")) + 0.6};
    // Identifier and skin id differ, so the last check can tell which of them is logged.
    DynamicBackgroundType sky(std::string("sky-option"), "Sky");
    sky.setSkinId("sky");
    for (const auto& widget : declaredWidgets()) {
        SCOPED_TRACE(widget.code);
        // Emptied for each widget, so exactly one event can be expected after one timeline.
        appGroupDefaults().remove(kWidgetBuriedEventsKey);
        auto intent = newIntent(widget.configuration);
        auto result = timeline(widget.configuration, *intent);
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.policy.kind, WidgetKit::ReloadPolicy::Kind::after);
        EXPECT_NEAR(result.policy.date->timeIntervalSince1970 - result.entries[0].date.timeIntervalSince1970, 0.4,
                    1e-6);
        auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].eventName, widget.code);
        EXPECT_EQ(events[0].eventId, testing::localTime("2026-03-29 00:00:00"));
        EXPECT_EQ(events[0].updateTime, events[0].eventId);
        EXPECT_EQ(events[0].skinId, "");
    }
    Custom22001ConfigurationIntent configured;
    configured.setDynamicBackground(sky);
    timeline(ZuvoMediumWeekNew22001Widget().body(), configured);
    // The log is not emptied before this timeline, so the newest event is read from its end.
    EXPECT_EQ(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).back().skinId, "sky-option")
        << "the background's identifier, not its skin id";
}

TEST_F(WeekDateWidgetsTest, StyleResolutionDiffersByWidget) {
    auto stored = [](const char* code, int64_t sizeType) {
        ZVWidgetStyleModel row;
        row.widgetid = code;
        row.widgeSizeType = sizeType;
        return row;
    };
    testing::writeStyleRows(test, {stored("12002", 2), stored("23001", 2), stored("22001", 2)});
    DynamicBackgroundType tennis(std::string("tennis"), "Tennis");
    tennis.setSkinId("tennis");
    tennis.setWidgetBgSmall("tennis_small");
    tennis.setWidgetBgMedium("tennis_medium");
    tennis.setWidgetBgLagre("tennis_large");

    Custom12002ConfigurationIntent date;
    date.setDynamicBackground(tennis);
    date.setDynamicList(ListType::today);
    auto dateStyle = ZuvoDateMedium12002EntryView{.entry = {.configuration = date}}.makeWidgetStyleModel();
    EXPECT_EQ(dateStyle->widgetThemeBgImage, "tennis_medium");
    // ListType::today appears in the style as the text "0".
    EXPECT_EQ(dateStyle->listType, "0");
    EXPECT_FALSE(dateStyle->isLight) << "a background without isLight";

    CustomNOConfigurationIntent large;
    large.setDynamicBackground(tennis);
    auto largeStyle = ZuvoLargeWeek23001EntryView{.entry = {.configuration = large}}.makeWidgetStyleModel();
    EXPECT_EQ(largeStyle->widgetThemeBgImage, "tennis_large") << "the large week never takes the medium image";

    Custom22001ConfigurationIntent medium;
    // Set only now, after the other two styles were made. The custom image wins over
    // tennis_medium, and its "currentWidgetId" part is replaced by the widget's own code, giving
    // widget_22001_bgimage.
    tennis.setWidgetCustomBgImage("widget_currentWidgetId_bgimage");
    medium.setDynamicBackground(tennis);
    medium.setDynamicFontSize(FontSize::large);
    auto mediumStyle = ZuvoMediumWeekNew22001EntryView{.entry = {.configuration = medium}}.makeWidgetStyleModel();
    EXPECT_EQ(mediumStyle->widgetThemeBgImage, "widget_22001_bgimage");
    EXPECT_EQ(mediumStyle->fontSizeType, 2);
}

TEST_F(WeekDateWidgetsTest, ContentIsTheWidgetsViewWithItsLink) {
    struct Case {
        WidgetKit::WidgetConfiguration configuration;
        std::string_view viewName;
        std::optional<std::string> link;
    } cases[] = {
        {ZuvoDateMedium12002Widget().body(), ZuvoDateMedium2002View::viewName, std::nullopt},
        {ZuvoLargeWeek23001Widget().body(), ZuvoLargeWeek23001View::viewName, "quillet://11001"},
        {ZuvoMediumWeekNew22001Widget().body(), ZuvoMediumWeek22001View::viewName, "quillet://11001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewName);
        auto intent = newIntent(c.configuration);
        auto entry = timeline(c.configuration, *intent).entries.at(0);
        // One large size serves the medium widgets as well, because the checks look at structure
        // and not at layout.
        auto tree = testing::resolveAt(entry.view, {338, 354});
        auto view = UI::findFirst(tree, UI::byViewType(c.viewName));
        ASSERT_TRUE(view);
        auto url = view->modifier<UI::Modifiers::WidgetURL>();
        // An absent modifier turns into nullopt, so the date widget's case proves that its view
        // sets no link.
        EXPECT_EQ(url ? std::optional(url->url) : std::nullopt, c.link);
        // The background may sit on the entry view itself or on the view found by unwrapping it,
        // so either counts.
        EXPECT_TRUE(entry.view.modifier<UI::Modifiers::ContainerBackground>() ||
                    UI::unwrapped(entry.view).modifier<UI::Modifiers::ContainerBackground>());
        auto placeholder = testing::resolveAt(c.configuration.provider->placeholder({}).view, {338, 354});
        EXPECT_EQ(UI::findAll(placeholder, UI::byKind(UI::ViewKind::Text)).size(),
                  UI::findAll(tree, UI::byKind(UI::ViewKind::Text)).size())
            << "placeholders draw the live content too";
    }
}

TEST_F(WeekDateWidgetsTest, TappingAStripDaySelectsItForTheNextTimeline) {
    appGroupDefaults().set("23001", true);
    testing::writeTaskDocument(
        test, kWidget30TaskJsonFileName,
        {{.title = "Sunday call", .triggerTime = testing::localTime("2026-03-15 11:00:00"), .createTime = 1},
         {.title = "Thursday review", .triggerTime = testing::localTime("2026-03-19 23:59:59"), .createTime = 2}});
    auto widget = ZuvoLargeWeek23001Widget().body();
    CustomNOConfigurationIntent intent;
    auto tree = testing::resolveAt(timeline(widget, intent).entries.at(0).view, {338, 354});
    // Nothing is selected yet, so the large week shows today, Sunday the 15th, and only that day's
    // task.
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Sunday call")));
    EXPECT_FALSE(UI::findFirst(tree, UI::byText("Thursday review")));

    // The query yields two matches per strip day, and the strip starts on Sunday: Thursday is four
    // days on, so its first match is at index 2 * 4 = 8.
    auto thursday = UI::findAll(tree, UI::byIntent("WeekMediumTodayIntent")).at(2 * 4);
    Platform::AppIntents::IntentRegistry registry;
    registerWeekDateIntents(registry);
    // The tap is rebuilt through the registry from the button's type name and parameters, which
    // also proves that the intent is registered.
    auto tap = registry.make(*thursday.as<Platform::AppIntents::IntentInvocation>());
    ASSERT_TRUE(tap);
    // Drains reload requests made earlier, so the count after perform covers the tap alone.
    WidgetKit::WidgetCenter::shared().takeRequests();
    tap->perform();
    EXPECT_EQ(WidgetKit::WidgetCenter::shared().takeRequests().size(), 1u) << "every widget reloads";

    // The earlier tree was resolved with the old selection, so a new timeline is needed to see the
    // tapped day.
    tree = testing::resolveAt(timeline(widget, intent).entries.at(0).view, {338, 354});
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Thursday")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("(2026/03/19)")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Thursday review"))) << "its task at 23:59:59 is on its day";
    EXPECT_FALSE(UI::findFirst(tree, UI::byText("Sunday call")));

    // perform still runs for a text that is no date, and the earlier selection stays in place.
    auto garbled = registry.make({"WeekMediumTodayIntent", {{"dateTimeString", std::string("Thursday")}}});
    garbled->perform();
    EXPECT_EQ(appGroupDefaults().string("dateTimeString"), "2026/03/19") << "a text that names no day is not stored";
}

// A day tapped while the app language was Thai or Persian (a strip drawn by an earlier version carries the day in
// that language's calendar and digits) is still that day once the language is English: in the title, the date
// and the links.
TEST_F(WeekDateWidgetsTest, ADayTappedInAnotherLanguageIsTheSameDayInEnglish) {
    // dateFormat sets the order of the parts: 0 is year/month/day, 1 day/month/year, 2
    // month/day/year. Thai years run 543 ahead, so 2569 is 2026; the Persian 1404/12/27 and the
    // Islamic 1447/09/29 are both 18 March 2026. A year that is already Gregorian is left alone,
    // and "2026/3/18" gains its zero.
    const struct {
        const char* language;
        int64_t dateFormat;
        const char* tapped;
        const char* stored;
    } cases[] = {
        {"th", 0, "2569/03/18", "2026/03/18"},    {"fa", 0, "۱۴۰۴/۱۲/۲۷", "2026/03/18"},
        {"fa", 1, "۲۷/۱۲/۱۴۰۴", "18/03/2026"},    {"th", 2, "03/18/2569", "03/18/2026"},
        {"th", 0, "2026/03/18", "2026/03/18"},    {"fa", 0, "2026/3/18", "2026/03/18"},
        {"ar-SA", 0, "١٤٤٧/٠٩/٢٩", "2026/03/18"},
    };
    Platform::AppIntents::IntentRegistry registry;
    registerWeekDateIntents(registry);
    auto widget = ZuvoMediumWeekNew22001Widget().body();
    for (const auto& c : cases) {
        const std::string label = std::string(c.language) + " " + c.tapped;
        appGroupDefaults().set("currentDateFormat", c.dateFormat);
        // perform runs under the language of the strip and stores a Gregorian text in the chosen
        // format; the view is then built in English from that stored text.
        Platform::Localization::setCurrentLanguage(c.language);
        registry.make({"WeekMediumTodayIntent", {{"dateTimeString", std::string(c.tapped)}}})->perform();
        EXPECT_EQ(appGroupDefaults().string("dateTimeString"), c.stored) << label;

        Platform::Localization::setCurrentLanguage("en");
        auto intent = newIntent(widget);
        auto tree = testing::resolveAt(timeline(widget, *intent).entries.at(0).view, {338, 158});
        EXPECT_TRUE(UI::findFirst(tree, UI::byText("Wednesday"))) << label;
        EXPECT_TRUE(UI::findFirst(tree, UI::byText("(" + std::string(c.stored) + ")"))) << label;
        EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://godetail22001O" + std::string(c.stored)))) << label;
    }
}

}  // namespace
}  // namespace quillet
