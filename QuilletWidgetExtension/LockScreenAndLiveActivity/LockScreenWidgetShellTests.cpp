/*
 * Runs the same checks over the configurations of four lock-screen widgets, so that a difference
 * from the shared shell shows up beside the widget's kind. The table pairs what a widget declares
 * with what is expected of it, and the tests then drive its provider directly through placeholder,
 * snapshot and timeline. The clock, time zone and system version come from the test environment
 * and must be set before the provider is called. Usage events go through a shared reporter, which
 * is emptied between steps.
 */
#include "Platform/WidgetKit/WidgetEntry.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

#include <gtest/gtest.h>

#include "Platform/Analytics/AnalyticsReporter.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockAddTaskWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockNextTaskWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTaskNumberWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTodayWidget.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace locktest;
namespace WidgetKit = Platform::WidgetKit;
using Platform::Analytics::Event;
using Platform::Analytics::Reporter;

// The expected texts are held as localisation keys and looked up during the comparison, so the
// test doesn't depend on one language's wording.
struct Declared {
    WidgetKit::WidgetConfiguration configuration;
    WidgetKit::WidgetFamily family;
    const char* displayNameKey;
    const char* descriptionKey;
    bool reportsUsage;
};

std::vector<Declared> declaredWidgets() {
    using Family = WidgetKit::WidgetFamily;
    // The configurations are built anew at each call. Only LockTodayWidget is expected to stay
    // silent: its provider is LockScreenProvider<false>.
    return {
        {LockTodayWidget{}.body(), Family::accessoryRectangular, "WidgetAdding_SmallTitle", "WidgetLockTaskDetail",
         false},
        {LockNextTaskWidget{}.body(), Family::accessoryRectangular, "WidgetLockNextTaskTitle",
         "WidgetLockNextTaskDetail", true},
        {LockAddTaskWidget{}.body(), Family::accessoryCircular, "WidgetLockAddTaskTitle",
         "WidgetLockAddTaskTitleDetail", true},
        {LockTaskNumberWidget{}.body(), Family::accessoryCircular, "WidgetLockTaskNumberTitle",
         "WidgetLockTaskNumberDetail", true},
    };
}

class LockScreenWidgets : public ::testing::Test {
protected:
    testing::TestEnvironment test;
};

TEST_F(LockScreenWidgets, OneFamilyTheParameterlessIntentAndTheLocalisedTexts) {
    for (const auto& widget : declaredWidgets()) {
        const auto& configuration = widget.configuration;
        // The kind is optional, hence the "?" in the trace of a widget without one.
        SCOPED_TRACE(configuration.kind.value_or("?"));
        EXPECT_EQ(configuration.family, widget.family);
        EXPECT_EQ(configuration.intentType, QuilletViewSmallIntent::kTypeName);
        EXPECT_FALSE(configuration.contentMarginsDisabled);
        EXPECT_EQ(configuration.configurationDisplayName,
                  Platform::Localization::localizedString(widget.displayNameKey));
        EXPECT_EQ(configuration.description, Platform::Localization::localizedString(widget.descriptionKey));
    }
}

TEST_F(LockScreenWidgets, OnlyTimelinesReportTheUsageEventAndEveryTimelineReloadsAtTheNextMidnight) {
    test.env().timeZone = "Europe/Berlin";
    // Local midnight is 90 minutes away, at 23:00 UTC. A midnight taken in UTC would come at 01:00
    // Berlin time and fail the comparison below.
    test.setNow("2026-03-28 22:30:00");  // the next day has 23 hours
    const QuilletViewSmallIntent intent;
    const auto midnight = Platform::Date{static_cast<double>(localTime("2026-03-29 00:00:00"))};
    for (const auto& widget : declaredWidgets()) {
        const auto& provider = *widget.configuration.provider;
        SCOPED_TRACE(widget.configuration.kind.value_or("?"));
        // Drops events left by earlier calls, so that those read below come from this widget
        // alone.
        Reporter::shared().takeEvents();
        EXPECT_EQ(provider.placeholder({}).date, test.env().now());
        // The entry is ignored, since only the side effect on the reporter matters here.
        provider.getSnapshot(intent, {}, [](auto) {});
        EXPECT_TRUE(Reporter::shared().takeEvents().empty()) << "placeholder and snapshot report nothing";

        WidgetKit::Timeline<WidgetKit::WidgetEntry> timeline;
        // The callback fills a local variable that is read on the next line, so the provider has
        // to call it before getTimeline returns.
        provider.getTimeline(intent, {}, [&](auto t) { timeline = std::move(t); });
        EXPECT_EQ(timeline.entries.size(), 1u);
        EXPECT_EQ(timeline.policy, WidgetKit::ReloadPolicy::after(midnight));
        const auto reported = Reporter::shared().takeEvents();
        if (widget.reportsUsage) {
            // Comparing the whole list also fails on a second event or on added parameters.
            EXPECT_EQ(reported, (std::vector<Event>{{"menu_widget_list_show_total", {}}}));
        } else {
            EXPECT_TRUE(reported.empty());
        }
    }
}

TEST_F(LockScreenWidgets, TheFillStyleIsTheContainerBackgroundFrom17) {
    // 16 and 17 are the two sides of the version boundary.
    for (int version : {16, 17}) {
        test.env().systemVersion = {version, 0};
        for (const auto& widget : declaredWidgets()) {
            SCOPED_TRACE(std::to_string(version) + " " + widget.configuration.kind.value_or("?"));
            auto view = widget.configuration.provider->placeholder({}).view;
            const bool erased = view.kind() == UI::ViewKind::AnyView;
            EXPECT_EQ(erased, version >= 17) << "type-erased from 17";
            // From 17 the modifier sits on the view inside the AnyView wrapper, its child 0; below
            // that the view itself is searched.
            auto background = (erased ? view.children().at(0) : view).modifier<UI::Modifiers::ContainerBackground>();
            EXPECT_EQ(background.has_value(), version >= 17);
            if (background) {
                EXPECT_EQ(background->content.kind(), UI::ViewKind::FillStyle);
            }
        }
    }
}

}  // namespace
}  // namespace quillet
