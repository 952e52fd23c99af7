#include "QuilletWidgetExtension/MonthCalendarWidgets/SelectedWidgetDay.h"

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"

namespace quillet {

std::string selectedWidgetDayString() {
    if (auto stored = appGroupDefaults().string("dateTimeString")) return *stored;
    return todayString("yyyy/MM/dd");
}

bool isTitledTask(const ZVWidgetModel& task) {
    return task.title && !task.title->empty();
}

}  // namespace quillet
