#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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

// One key's locked read-modify-write in the shared suite (UserDefaults::update). Throws the platform's file-write
// error (domain "NSCocoaErrorDomain", code 512) when the suite could not be written (a full disk, a lock that
// cannot be taken), so that the intent that asked for the change reports it.
void updateAppGroupSetting(
    const std::string& key,
    const std::function<Platform::PropertyValue(const std::optional<Platform::PropertyValue>&)>& change);

// Forgets the resolved container and suite so the next use resolves them again (tests switch containers).
void resetAppGroupStorageForTesting();

}  // namespace quillet
