#pragma once

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// Registers the week strips' day-tap intent `WeekMediumTodayIntent` by its type name.
void registerWeekDateIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
