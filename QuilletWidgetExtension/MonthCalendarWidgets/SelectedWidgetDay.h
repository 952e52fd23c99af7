#pragma once

#include <string>

#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

// The day the week strips and month grids select, and the tasks their day marks count.
namespace quillet {

// The text stored under "dateTimeString" when it is a text; otherwise today in the user's date pattern (app
// language).
std::string selectedWidgetDayString();

// Whether the task has a title that is present and not empty: only such tasks mark days.
bool isTitledTask(const ZVWidgetModel& task);

}  // namespace quillet
