#pragma once

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// Registers the thirteen row intents of the task rows, the two list rows and the two lock-screen rows by their
// type names.
void registerTaskRowIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
