/*
 * Overwrites the shared dateTimeString default, whose presence makes reloadMonthViewState refresh
 * its selected day.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/CurrentMonthWidgets.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

namespace quillet {

void selectTodayForSnapshot() {
    appGroupDefaults().set("dateTimeString", WidgetDayText::current().today());
}

}  // namespace quillet
