#pragma once

#include <string>

// The day the week strips and month grids select, shared by the week and month widgets.
namespace quillet {

// The text stored under "dateTimeString" when it is a text; otherwise today in the user's date pattern (app
// language).
std::string selectedWidgetDayString();

// "Today" (localised) when no day is selected, the selected day is today or it does not read as a day (after the
// console line "Invalid date format"); else the selected day's full weekday name in the app language.
std::string selectedDayTitle();

}  // namespace quillet
