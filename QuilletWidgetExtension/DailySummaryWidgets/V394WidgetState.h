#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "Platform/AppIntents/AppIntent.h"

// The state the summary widgets keep in the app group's settings suite, shared with the phone app.
namespace quillet {

inline constexpr const char* kTodayNextIndexKey = "widgetV394.todayNext.index";
inline constexpr const char* kTodayNextContextKey = "widgetV394.todayNext.context";
inline constexpr const char* kWeekOffsetKey = "widgetV394.week.offset";
// Written by the phone app while a focus session runs: the task's createTime in decimal, and the phase.
inline constexpr const char* kFocusSessionTaskIDKey = "widgetFocus.session.taskID.v1";
inline constexpr const char* kFocusSessionPhaseKey = "widgetFocus.session.phase.v1";

// The phases in which a focus session counts as running (the live activity's phase names).
const std::set<std::string>& focusSessionPhases();

// Whether the phone app reports a running focus session for the task: its stored task id is the id in decimal
// (exactly) and its stored phase is one of focusSessionPhases().
bool isFocusSessionActive(int64_t forTaskID);

// Stores todayKey + "|" + category as the today-next context; when that differs from the stored one, the shown
// position starts again at the first task (index 0).
void syncTodayNextContext(const std::string& todayKey, const std::string& category);

// The integer parameter "delta" (titled "Delta") of the summary switch intents: no default, no range, a stepper.
struct V394DeltaParameter {
    static constexpr const char* kName = "delta";
    static constexpr const char* kTitle = "Delta";

    int64_t value = 0;

    static Platform::AppIntents::ParameterDescription description();
};
V394DeltaParameter makeDeltaParameter();
V394DeltaParameter makeDeltaParameter(int64_t delta);

}  // namespace quillet
