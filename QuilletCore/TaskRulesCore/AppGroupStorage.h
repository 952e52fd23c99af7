#pragma once

#include <filesystem>

#include "Platform/Foundation/UserDefaults.h"

// The storage the app group shares with the phone app: its container directory and its settings suite.
namespace quillet {

// The app group shared with the phone app.
inline constexpr const char* kAppGroupIdentifier = "group.com.marrowick.quillet";

// The shared container, resolved once per process; a private fallback directory when the system gives none.
const std::filesystem::path& appGroupContainerURL();
std::filesystem::path resolveAppGroupContainerURL();

// The shared settings suite, created once per process.
Platform::UserDefaults& appGroupDefaults();

// Forgets the resolved container and suite so the next use resolves them again (tests switch containers).
void resetAppGroupStorageForTesting();

}  // namespace quillet
