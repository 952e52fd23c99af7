#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"

// Reload requests to the widget service after the extension changed task data.

#include "Platform/WidgetKit/WidgetCenter.h"

namespace quillet {

const std::vector<std::string>& WidgetManager::taskDisplayWidgetKinds() {
    // The first two kinds belong to no widget of this extension; a request for them has no visible effect.
    static const std::vector<std::string> kinds{
        "QuilletSmallWidget",
        "QuilletOnlyListWidget",
        "QuilletSmall001Widget",
        "QuilletOnlyList11002Widget",
        "QuilletSmall11003Widget",
        "ZuvoQuickCapture41001Widget",
        "ZuvoMedium12001Widget",
        "ZuvoDateMedium12002Widget",
        "QuilletLarge13001Widget",
        "ZuvoMediumWeekNew22001Widget",
        "ZuvoLargeWeek23001Widget",
        "ZuvoMediumMonthNew32001Widget",
        "ZuvoLargeMonthNew33001Widget",
        "ZuvoLargeMonthNew33002Widget",
        "ZuvoTodayNext11004Widget",
        "ZuvoTaskCompletions42003Widget",
        "ZuvoDailyInspiration42004Widget",
        "ZuvoWeekView22002Widget",
        "LockTodayWidget",
        "LockNextTaskWidget",
        "LockTaskNumberWidget",
        "LockAddTaskWidget",
    };
    return kinds;
}

void WidgetManager::reloadAllWidgets() {
    Platform::WidgetKit::WidgetCenter::shared().reloadAllTimelines();
}

void WidgetManager::reloadWidgetWithKind(const std::string& kind) {
    Platform::WidgetKit::WidgetCenter::shared().reloadTimelines(kind);
}

void WidgetManager::reloadTaskDisplayWidgets() {
    for (const auto& kind : taskDisplayWidgetKinds()) reloadWidgetWithKind(kind);
}

}  // namespace quillet
