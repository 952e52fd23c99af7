#pragma once

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// Registers the month widgets' app intents by their type names: the day selection "MonthMediumTodayIntent"
// (dateTimeString), the medium view's "MediumMonthIntent" (monthDateString) and the 33002 paging
// "ZuvoLargeMonth33002SwitchIntent" (delta). Parameters of another type are left unset.
void registerMonthCalendarIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
