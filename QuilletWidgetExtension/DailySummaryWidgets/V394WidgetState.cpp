/*
 * Reads and updates the state the summary widgets share through the app group settings: whether a
 * focus session runs for a task, and which context the today-next index belongs to.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletWidgetExtension/WidgetParts/ZVFocusLiveActivityPhase.h"

namespace quillet {

const std::set<std::string>& focusSessionPhases() {
    // Built once from the raw values of the enum, so a phase added there counts as running here
    // too.
    static const std::set<std::string> phases(rawValues<ZVFocusLiveActivityPhase>.begin(),
                                              rawValues<ZVFocusLiveActivityPhase>.end());
    return phases;
}

bool isFocusSessionActive(int64_t forTaskID) {
    auto& defaults = appGroupDefaults();
    auto taskID = defaults.string(kFocusSessionTaskIDKey);
    // Compared as text, so a stored id with a leading zero does not match.
    if (!taskID || *taskID != std::to_string(forTaskID)) return false;
    return focusSessionPhases().contains(defaults.string(kFocusSessionPhaseKey).value_or(""));
}

void syncTodayNextContext(const std::string& todayKey, const std::string& category) {
    const std::string context = todayKey + "|" + category;
    auto& defaults = appGroupDefaults();
    // Skips the update when nothing changed, which keeps the user's position in the list.
    if (defaults.string(kTodayNextContextKey) == context) return;
    // Context and index change together, in one write of the suite.
    defaults.update([&](Platform::UserDefaults::Dictionary& values) {
        // Checked again inside the update, because another process may have stored this context
        // since the read above. Resetting then would discard a step made in between.
        auto stored = values.find(kTodayNextContextKey);
        if (stored != values.end()) {
            const auto* text = stored->second.get<std::string>();
            if (text && *text == context) return false;
        }
        values[kTodayNextContextKey] = context;
        values[kTodayNextIndexKey] = int64_t{0};
        return true;
    });
}

Platform::AppIntents::ParameterDescription V394DeltaParameter::description() {
    return {.name = kName, .title = kTitle, .type = Platform::AppIntents::ParameterType::integer};
}

V394DeltaParameter makeDeltaParameter() {
    return {};
}

V394DeltaParameter makeDeltaParameter(int64_t delta) {
    return {delta};
}

}  // namespace quillet
