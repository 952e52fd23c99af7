#pragma once

#include <string>

// The day the week strips and month grids select, shared by the week and month widgets.
namespace quillet {

// The selected day's day text: the day stored under "dateTimeString" (written anew in the day-text style when it
// reads as a day, else as stored), or today's when none is stored.
std::string selectedWidgetDayString();

// "Today" (localised) when no day is selected, the selected day is today or it does not read as a day (after the
// console line "Invalid date format"); else the selected day's full weekday name in the app language.
std::string selectedDayTitle();

}  // namespace quillet
