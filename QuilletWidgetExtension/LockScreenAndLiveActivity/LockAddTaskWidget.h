#pragma once

#include <string>
#include <string_view>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

namespace quillet {

using LockAddTaskEntry = LockScreenEntry;
// Reports the lock-screen usage event with each timeline.
using LockAddTaskProvider = LockScreenProvider<true>;

// A blue badge with an add symbol that opens the phone app's task entry ("quillet://lockaddtask"); it reads no
// task data.
struct LockAddTaskEntryView {
    static constexpr std::string_view viewName = "LockAddTaskEntryView";

    LockAddTaskEntry entry;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A lock-screen widget; lock-screen widgets keep the system's content margins.
struct LockAddTaskWidget {
    std::string kind = "LockAddTaskWidget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
