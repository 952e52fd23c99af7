// The four summary widgets as the widget service sees them: declaration, placeholder, snapshot and timeline.
#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394TestSupport.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002Widget.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace WidgetKit = Platform::WidgetKit;

// A widget's declaration together with the size its views are laid out at in these tests.
struct SummaryWidget {
    WidgetKit::WidgetConfiguration configuration;
    UI::Size size;
};

// The order matters: the tests below match their expected values by index, and one of them takes
// the week view as element 1.
std::vector<SummaryWidget> summaryWidgets() {
    return {{ZuvoTodayNext11004Widget().body(), {155, 155}},
            {ZuvoWeekView22002Widget().body(), {330, 155}},
            {ZuvoTaskCompletions42003Widget().body(), {330, 155}},
            {ZuvoDailyInspiration42004Widget().body(), {330, 155}}};
}

// Goes the way the widget service does: it makes an intent from the declared type name, asks the
// provider for a timeline and lays out the first entry's view. The optional is read right after
// the call, so the provider has to run its completion before getTimeline returns.
UI::View timelineView(const SummaryWidget& widget) {
    auto intent = makeConfigurationIntent(*widget.configuration.intentType);
    std::optional<UI::View> view;
    widget.configuration.provider->getTimeline(
        *intent, {}, [&](WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline) { view = timeline.entries.at(0).view; });
    return testing::resolved(*view, widget.size);
}

TEST(DailySummaryWidgets, Declarations) {
    testing::TestEnvironment test;
    struct Expected {
        const char* kind;
        WidgetKit::WidgetFamily family;
        const char* intent;
        const char* name;
        const char* description;
    };
    // Listed in the order of summaryWidgets, since the loop pairs the two by index.
    const Expected expected[] = {
        {"ZuvoTodayNext11004Widget", WidgetKit::WidgetFamily::systemSmall, "Custom11004ConfigurationIntent",
         "Next Up Today", "Your next unfinished task for today."},
        {"ZuvoWeekView22002Widget", WidgetKit::WidgetFamily::systemMedium, "Custom22002ConfigurationIntent", "Week",
         "Your tasks across a seven-day view."},
        {"ZuvoTaskCompletions42003Widget", WidgetKit::WidgetFamily::systemMedium, "Custom42003ConfigurationIntent",
         "Completions", "Completed tasks over the last seven days."},
        {"ZuvoDailyInspiration42004Widget", WidgetKit::WidgetFamily::systemMedium, "Custom42004ConfigurationIntent",
         "Daily Inspiration", "Today's progress and a daily quote."},
    };
    auto widgets = summaryWidgets();
    for (size_t i = 0; i < widgets.size(); ++i) {
        const auto& configuration = widgets[i].configuration;
        EXPECT_EQ(configuration.kind, expected[i].kind);
        EXPECT_EQ(configuration.family, expected[i].family);
        EXPECT_EQ(configuration.intentType, expected[i].intent);
        EXPECT_EQ(configuration.configurationDisplayName, expected[i].name);
        EXPECT_EQ(configuration.description, expected[i].description);
        EXPECT_TRUE(configuration.contentMarginsDisabled);
        ASSERT_TRUE(configuration.provider);
    }
    // The margin setting follows the system version at the time body() is called, so the widget is
    // declared again after the change instead of reusing the one from the list.
    test.env().systemVersion = {16, 0};
    EXPECT_FALSE(ZuvoWeekView22002Widget().body().contentMarginsDisabled);
}

// Without a usable projection document every widget draws its empty state.
TEST(DailySummaryWidgets, UnusableProjectionsShowTheEmptyStates) {
    // Four ways to have no usable projection: no file, JSON cut off in the middle, valid JSON that
    // is an array instead of an object, and a complete document whose schemaVersion is 2.
    const std::vector<std::optional<std::string>> documents = {
        std::nullopt, "{\"schemaVersion\": 1, \"todayKey\":", "[1, 2, 3]",
        R"({"schemaVersion": 2, "updateTime": 0, "todayKey": "20260315", "todayTasks": [], "todayCompletedCount": 0,
            "recentCompletionDays": [], "recentCompletionCategories": [], "weekDays": []})"};
    // One text for each widget, in list order. The week view's is its month heading, which the
    // sample placeholder shows too, so the heading alone does not prove an empty state; the link
    // check below completes it.
    const std::vector<std::string> emptyTexts = {"No tasks for today", "MAR, 2026", "No completions yet",
                                                 "No tasks today"};
    for (const auto& document : documents) {
        // A new environment for each document, so that a file written for one case is not there
        // for the next.
        testing::TestEnvironment test;
        if (document) test.writeFile(kWidgetV394ProjectionFileName, *document);
        auto widgets = summaryWidgets();
        for (size_t i = 0; i < widgets.size(); ++i) {
            auto tree = timelineView(widgets[i]);
            EXPECT_TRUE(testing::hasText(tree, emptyTexts[i])) << *widgets[i].configuration.kind;
        }
        auto week = timelineView(widgets[1]);
        // The exact list is compared: with no tasks, the link for adding one is the single link
        // left in the week view.
        EXPECT_EQ(testing::linksOf(week), std::vector<std::string>{"quillet://widgetcalendaradd/22002"});
    }
}

TEST(DailySummaryWidgets, PlaceholdersShowTheSample) {
    testing::TestEnvironment test;
    // One inner list for each widget, in the order of summaryWidgets; each text in it has to
    // appear in that widget's tree.
    const std::vector<std::vector<std::string>> sampleTexts = {
        {"Plan the week"}, {"Plan the week", "MAR, 2026"}, {"Completions", "Personal", "Study"}, {"2 to do", "3 Done"}};
    auto widgets = summaryWidgets();
    for (size_t i = 0; i < widgets.size(); ++i) {
        // The placeholder is returned directly rather than through a completion, and no intent is
        // passed, so the texts come from sample data and not from a projection file, which this
        // test does not write.
        auto tree = testing::resolved(widgets[i].configuration.provider->placeholder({}).view, widgets[i].size);
        for (const auto& text : sampleTexts[i]) {
            EXPECT_TRUE(testing::hasText(tree, text)) << *widgets[i].configuration.kind << ": " << text;
        }
        // From iOS 17 the entry view draws its own background over a clear container background.
        auto background = UI::findFirst(
            tree, [](const UI::View& v) { return v.modifier<UI::Modifiers::ContainerBackground>().has_value(); });
        // Stops the test here if no view carries the modifier, since the next check dereferences
        // the result.
        ASSERT_TRUE(background);
        EXPECT_EQ(*background->modifier<UI::Modifiers::ContainerBackground>()->content.as<UI::Color>(),
                  UI::Color::clear());
    }
    // Asking for placeholders must leave the usage events in the app group unset; the check comes
    // after the loop and so covers the four widgets together.
    EXPECT_TRUE(appGroupDefaults().object("WidgetBuriedEvents") == std::nullopt);
}

}  // namespace
}  // namespace quillet
