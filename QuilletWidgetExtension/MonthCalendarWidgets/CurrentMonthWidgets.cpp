#include "QuilletWidgetExtension/MonthCalendarWidgets/CurrentMonthWidgets.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"

namespace quillet {

void selectTodayForSnapshot() {
    appGroupDefaults().set("dateTimeString", todayString("yyyy/MM/dd"));
}

}  // namespace quillet
