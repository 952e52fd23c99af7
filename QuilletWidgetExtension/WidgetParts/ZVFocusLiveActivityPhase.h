#pragma once

#include <array>
#include <string_view>

#include "QuilletCore/TaskRulesCore/RawValueEnum.h"

namespace quillet {

// The phases of the focus/rest timer, as the live activity's content state and the shared setting
// "widgetFocus.session.phase.v1" name them.
enum class ZVFocusLiveActivityPhase { focusing, focusPaused, resting, restCompleted, focusCompleted };

template <>
inline constexpr auto rawValues<ZVFocusLiveActivityPhase> =
    std::array<std::string_view, 5>{"focusing", "focusPaused", "resting", "restCompleted", "focusCompleted"};

// Resting and a finished rest; the other three are focus phases.
inline bool isRestPhase(ZVFocusLiveActivityPhase phase) {
    return phase == ZVFocusLiveActivityPhase::resting || phase == ZVFocusLiveActivityPhase::restCompleted;
}

}  // namespace quillet
