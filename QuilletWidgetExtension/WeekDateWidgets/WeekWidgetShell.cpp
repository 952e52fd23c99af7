/*
 * Stores today as the selected day for week snapshots and lists the background images to load
 * ahead.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/WeekWidgetShell.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetShell.h"

namespace quillet {

// Replaces any day chosen earlier, so title and rows both follow today.
void selectTodayForWeekSnapshot() {
    appGroupDefaults().set("dateTimeString", WidgetDayText::current().today());
}

std::vector<std::string> weekWidgetImagesToPreload(const std::optional<DynamicBackgroundType>& dynamicBackground) {
    // Without a dynamic background there is nothing to preload.
    if (!dynamicBackground) return {};
    return presentImageNames(
        {dynamicBackground->widgetBgSmall(), dynamicBackground->widgetBgMedium(), dynamicBackground->widgetBgLagre()});
}

}  // namespace quillet
