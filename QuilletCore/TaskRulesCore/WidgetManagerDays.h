#pragma once

#include <cstdint>
#include <utility>

#include "Platform/Foundation/Date.h"

// The bounds of local days in the user's current calendar, by calendar arithmetic (days of 23 or 25 hours keep
// their length).
namespace quillet::WidgetManager {

// Start and end (next day's start minus 1) of the date's local day, in whole seconds since 1970.
std::pair<int64_t, int64_t> dayRange(Platform::Date of);
// The start of the local day after the date: the reload date of every widget timeline.
Platform::Date nextMidnightDate(Platform::Date from);

}  // namespace quillet::WidgetManager
