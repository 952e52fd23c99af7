/*
 * Assembles the ordered list of widgets that the extension offers. Constructing the bundle first
 * brings the app language over from the app group; body() then reads the system version and builds
 * one entry per widget, a type name paired with that widget's configuration. Lock screen widgets
 * and the live activity depend on the version and come first, and the home screen widgets follow
 * on every version. The result has 16 entries below iOS 16.1, 20 from 16.1 and 21 from 17.
 */
#include "QuilletWidgetExtension/Widgets.h"

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall001Widget.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletSmall11003Widget.h"
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoMedium12001Widget.h"
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoQuickCapture41001Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoDailyInspiration42004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTaskCompletions42003Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoTodayNext11004Widget.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZuvoWeekView22002Widget.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge13001Widget.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletOnlyList11002Widget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockAddTaskWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockNextTaskWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTaskNumberWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockTodayWidget.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetLiveActivity.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33001Widget.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonthNew33002Widget.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonthNew32001Widget.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium12002Widget.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001Widget.h"
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeekNew22001Widget.h"

namespace quillet {

namespace {

// Creates a temporary widget and keeps only what its body() returns, so a type listed here needs a
// default constructor. The widget bodies are therefore evaluated again on each call of
// Widgets::body().
template <typename Widget>
Platform::WidgetKit::BundleEntry entry(const char* typeName) {
    return {typeName, Widget().body()};
}

// Takes the name from the type as written, so the two can't drift apart, and the resulting literal
// lives for the whole program. A qualified type would put its qualifier into the name.
#define QUILLET_ENTRY(Type) entry<Type>(#Type)

}  // namespace

// The sync belongs in the constructor because body() needs a constructed bundle: it has run before
// any widget body is evaluated.
Widgets::Widgets() {
    syncAppLanguageFromAppGroup();
}

std::vector<Platform::WidgetKit::BundleEntry> Widgets::body() const {
    const auto& version = Platform::Environment::current().systemVersion;
    std::vector<Platform::WidgetKit::BundleEntry> list;
    // The limited-availability slots exist only from 16.1; an empty slot contributes nothing.
    if (version.isAtLeast(16, 1)) {
        // On 16.1 to 16.x this entry is skipped and LockTodayWidget leads the list; from 17 the
        // live activity does.
        if (version.isAtLeast(17)) list.push_back(QUILLET_ENTRY(testwidgetLiveActivity));
        list.push_back(QUILLET_ENTRY(LockTodayWidget));
        list.push_back(QUILLET_ENTRY(LockNextTaskWidget));
        list.push_back(QUILLET_ENTRY(LockTaskNumberWidget));
        list.push_back(QUILLET_ENTRY(LockAddTaskWidget));
    }
    // These entries have no version check. The order of the calls is the order of the returned
    // list, so moving a line moves the widget.
    list.push_back(QUILLET_ENTRY(QuilletSmall001Widget));
    list.push_back(QUILLET_ENTRY(QuilletOnlyList11002Widget));
    list.push_back(QUILLET_ENTRY(QuilletSmall11003Widget));
    list.push_back(QUILLET_ENTRY(ZuvoTodayNext11004Widget));
    list.push_back(QUILLET_ENTRY(ZuvoMedium12001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoDateMedium12002Widget));
    list.push_back(QUILLET_ENTRY(QuilletLarge13001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoMediumWeekNew22001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoWeekView22002Widget));
    list.push_back(QUILLET_ENTRY(ZuvoLargeWeek23001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoMediumMonthNew32001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoLargeMonthNew33001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoLargeMonthNew33002Widget));
    list.push_back(QUILLET_ENTRY(ZuvoQuickCapture41001Widget));
    list.push_back(QUILLET_ENTRY(ZuvoTaskCompletions42003Widget));
    list.push_back(QUILLET_ENTRY(ZuvoDailyInspiration42004Widget));
    return list;
}

}  // namespace quillet
