#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/UserDefaults.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"

namespace quillet {

// What a widget needs to know of the phone app's perfect-day settings for one local day.
struct ZVPerfectDayWidgetConfiguration {
    ZVPerfectDayGoal goal;
    bool celebrationEnabled = true;
    std::optional<std::string> handledLocalDayIdentifier;
    // The phone app's live count and its day: both present or both absent. The day is not compared here.
    std::optional<std::string> liveCompletedTodayDayIdentifier;
    std::optional<int64_t> liveCompletedTodayCount;

    bool operator==(const ZVPerfectDayWidgetConfiguration&) const = default;

    // Reads afresh from the suite; missing or unreadable values give the defaults. Never fails.
    static ZVPerfectDayWidgetConfiguration load(const std::string& localDayIdentifier,
                                                Platform::UserDefaults& defaults);
};

}  // namespace quillet
