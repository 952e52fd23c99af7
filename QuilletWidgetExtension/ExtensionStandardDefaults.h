#pragma once

#include <memory>

#include "Platform/Foundation/UserDefaults.h"

namespace quillet {

// The widget extension's own standard settings (not the app group's suite, so the phone app never sees them): the
// suite "com.marrowick.quillet.QuilletWidgetExtension" in the environment's home directory.
std::shared_ptr<Platform::UserDefaults> extensionStandardDefaults();

}  // namespace quillet
