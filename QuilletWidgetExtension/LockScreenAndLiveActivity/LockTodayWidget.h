#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/ViewFwd.h"
#include "Platform/WidgetKit/WidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenWidgetShell.h"

namespace quillet {

using LockTodayEntry = LockScreenEntry;
// Reports nothing.
using LockTodayProvider = LockScreenProvider<false>;

// Up to three of today's tasks, the open ones due today first, then those finished today, each a lock-screen row
// with its check box. Laid out in units of the offered size w x h: u = w / 157 across, v = h / 72 down.
struct LockTodayView {
    static constexpr std::string_view viewName = "LockTodayView";

    TaskRowSource widgetModelArrModel;  // the candidate rows

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    // The rows to draw, at most three: today's due and finished rows; on an empty day, three example rows until a
    // render has found a real row (then none). Finding one stores "lock001" in the extension's own settings.
    std::vector<ZVWidgetModel> makeDisplayTasks() const;
};

// Today's list, read afresh at every render; the entry's rows are not drawn.
struct LockTodayEntryView {
    static constexpr std::string_view viewName = "LockTodayEntryView";

    LockTodayEntry entry;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A lock-screen widget; lock-screen widgets keep the system's content margins.
struct LockTodayWidget {
    std::string kind = "LockTodayWidget";

    Platform::WidgetKit::WidgetConfiguration body() const;
};

}  // namespace quillet
