#pragma once

#include <string>

#include "Platform/Intents/Intent.h"

namespace quillet::hosts {

// Reads the archive of a configuration intent (the intents layer's JSON form, see docs/quillet-widgets.md) from the file at path
// into intent. Throws std::invalid_argument with a readable message when the file cannot be read, is not JSON,
// or is refused by the intent (not an object, or the archive of another intent type).
void applyConfigurationArchive(Platform::Intents::Intent& intent, const std::string& path);

}  // namespace quillet::hosts
