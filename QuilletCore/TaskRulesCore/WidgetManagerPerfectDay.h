#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The request that the phone app reads when it opens after a widget completion made the day perfect: five keys
// in the app group's suite, current while their day is today's perfect-day identifier and a time stamp is stored.
namespace quillet::WidgetManager {

// A new request replaces the old one.
void requestPerfectDayHomeLaunch(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
void clearPerfectDayHomeLaunchRequest();
// A request of another day found here is cleared.
bool hasCurrentPerfectDayHomeLaunchRequest();
bool isCurrentPerfectDayHomeLaunchTarget(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
// The stored identifier; "legacy-<day>-<time stamp>" for a request written without one.
std::optional<std::string> currentPerfectDayHomeLaunchRequestIdentifier();

}  // namespace quillet::WidgetManager
