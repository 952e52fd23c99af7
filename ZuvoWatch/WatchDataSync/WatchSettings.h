#pragma once

#include <memory>

#include "Platform/Foundation/UserDefaults.h"

namespace quillet {

// The watch's own standard settings (not the app group's suite): a suite in the environment's home directory.
std::shared_ptr<Platform::UserDefaults> watchStandardDefaults();

// Keys of the watch's settings.
inline constexpr const char* kCurrentDateFormatKey = "currentDateFormat";
inline constexpr const char* kCurrentTimeFormatKey = "currentTimeFormat";
inline constexpr const char* kCurrentSortTypeKey = "CurrentSortType";
inline constexpr const char* kLastWatchSyncDateKey = "lastWatchSyncDate";

}  // namespace quillet
