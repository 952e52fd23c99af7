#pragma once

#include <filesystem>
#include <string>

#include "Platform/Foundation/UserDefaults.h"

namespace quillet {

// The app group shared with the phone app.
inline constexpr const char* kAppGroupIdentifier = "group.com.marrowick.quillet";

// The shared container, resolved once per process; a private fallback directory when the system gives none.
const std::filesystem::path& appGroupContainerURL();
std::filesystem::path resolveAppGroupContainerURL();

// The shared settings suite, created once per process.
Platform::UserDefaults& appGroupDefaults();

// Makes the language the phone app stored under "CurrentAppLanguageKey" current when it differs.
void syncAppLanguageFromAppGroup();

// Forgets the resolved container, suite and style database manager so the next use resolves them again (tests
// switch containers).
void resetAppGroupForTesting();

}  // namespace quillet
