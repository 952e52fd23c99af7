#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

namespace quillet {

using LockNextTaskEntry = LockScreenEntry;
// Reports the lock-screen usage event with each timeline.
using LockNextTaskProvider = LockScreenProvider<true>;

// The next task and the label of its day.
struct LockNextTask {
    std::string dayLabel;  // "Home_Today" or "Home_Future", localised
    ZVWidgetModel task;
};

// The user's next upcoming task under the label of its day (today or later), as one lock-screen row with its
// check box; the empty-state text when nothing is upcoming. Laid out from the offered size W x H.
struct LockNextTaskView {
    static constexpr std::string_view viewName = "LockNextTaskView";

    ZVWidgetArrModel widgetModelArrModel;  // the upcoming tasks

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    // The open row with the earliest trigger time after the present second (the first in list order among equal
    // times), labelled today when it lies before the start of the next local day; none when there is no such row.
    std::optional<LockNextTask> nextTaskAndDayLabel() const;
};

// The upcoming tasks, read afresh at every render, under the link "quillet://lockNext".
struct LockNextTaskEntryView {
    static constexpr std::string_view viewName = "LockNextTaskEntryView";

    LockNextTaskEntry entry;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A lock-screen widget; lock-screen widgets keep the system's content margins.
struct LockNextTaskWidget {
    std::string kind = "LockNextTaskWidget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
