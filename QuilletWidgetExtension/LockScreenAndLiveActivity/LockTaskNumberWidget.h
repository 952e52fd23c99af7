#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

namespace quillet {

using LockTaskNumberEntry = LockScreenEntry;
// Reports the lock-screen usage event with each timeline.
using LockTaskNumberProvider = LockScreenProvider<true>;

// How many of today's tasks are still open: a number on the blue badge.
struct LockTaskNumberView {
    static constexpr std::string_view viewName = "LockTaskNumberView";

    TaskRowSource widgetModelArrModel;  // today's list

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    // The rows counted: titled, open, with a trigger time in today's local calendar day.
    int64_t todayOpenTaskCount() const;
};

// Today's list, read afresh at every render, under the link "quillet://lockNumber".
struct LockTaskNumberEntryView {
    static constexpr std::string_view viewName = "LockTaskNumberEntryView";

    LockTaskNumberEntry entry;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A lock-screen widget; lock-screen widgets keep the system's content margins.
struct LockTaskNumberWidget {
    std::string kind = "LockTaskNumberWidget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
