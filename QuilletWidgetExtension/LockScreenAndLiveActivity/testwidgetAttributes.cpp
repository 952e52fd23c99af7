/*
 * Converts the state and attributes of a live activity to and from a keyed container. Decoding
 * reads one set of fields first and uses it to fill gaps in the main set, so a container holding
 * only the first set still gives a complete state. Phase and timing mode must be settled before
 * the end dates, which depend on them. Encoding writes both sets and leaves out optional values
 * that are absent.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/testwidgetAttributes.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"

namespace quillet {

namespace {

using Platform::ActivityKit::DecodingError;
using Platform::ActivityKit::KeyedDecodingContainer;
using Platform::ActivityKit::KeyedEncodingContainer;
using ContentState = testwidgetAttributes::ContentState;

// Minutes as seconds; a count beyond the 64-bit range stops at its end.
int64_t minutesAsSeconds(int64_t minutes) {
    // The built-in reports overflow by returning true. As 60 is positive, the sign of the minutes
    // tells which end was passed; 25 gives 1500.
    int64_t seconds = 0;
    if (__builtin_mul_overflow(minutes, int64_t{60}, &seconds)) return minutes < 0 ? INT64_MIN : INT64_MAX;
    return seconds;
}

// Any other number, including the 0 used for a missing field, means focusing. Resting can't come
// from here, only from the phase text.
ZVFocusLiveActivityPhase phaseOfTomatoType(int64_t tomatoType) {
    if (tomatoType == 1) return ZVFocusLiveActivityPhase::focusPaused;
    if (tomatoType == 2) return ZVFocusLiveActivityPhase::focusCompleted;
    return ZVFocusLiveActivityPhase::focusing;
}

}  // namespace

ContentState ContentState::decode(const KeyedDecodingContainer& container) {
    ContentState state;
    // The older fields first: the main fields fall back to them.
    state.titleString = container.decodeStringIfPresent("titleString").value_or("");
    // This default also reaches iconName below when both fields are missing.
    state.isLandicon = container.decodeStringIfPresent("isLandicon").value_or("islandicon");
    state.tomatoType = container.decodeInt64IfPresent("tomatoType").value_or(0);
    state.zongTime = container.decodeInt64IfPresent("zongTime").value_or(0);
    state.shengYuTime = container.decodeInt64IfPresent("shengYuTime").value_or(0);
    state.restRemainingTime = container.decodeInt64IfPresent("restRemainingTime").value_or(0);
    // Read once, so the substitute range starts and ends at the same instant. An end date derived
    // from it below is then the time of decoding.
    const auto now = Platform::Environment::current().now();
    state.deliveryTimer =
        container.decodeDateRangeIfPresent("deliveryTimer").value_or(Platform::ActivityKit::ClosedDateRange{now, now});

    // An unknown phase text is no error: the phase then follows tomatoType.
    auto phaseText = container.decodeStringIfPresent("phase");
    auto phase = phaseText ? fromRawValue<ZVFocusLiveActivityPhase>(*phaseText) : std::nullopt;
    state.phase = phase ? *phase : phaseOfTomatoType(state.tomatoType);

    state.sessionID = container.decodeStringIfPresent("sessionID");
    state.taskID = container.decodeStringIfPresent("taskID");
    // Falls back only when the key is missing; a taskTitle that is present but empty stays empty.
    state.taskTitle = container.decodeStringIfPresent("taskTitle").value_or(state.titleString);
    state.categoryName = container.decodeStringIfPresent("categoryName");
    state.iconName = container.decodeStringIfPresent("iconName").value_or(state.isLandicon);

    // Stricter than the phase: a missing key keeps the field's default, but an unknown text
    // rejects the whole state.
    if (auto text = container.decodeStringIfPresent("timingMode")) {
        auto mode = focusTimingMode(*text);
        if (!mode) throw DecodingError("\"timingMode\": neither \"timer\" nor \"stopwatch\"");
        state.timingMode = *mode;
    }
    state.activeFocusStartDate = container.decodeDateIfPresent("activeFocusStartDate");

    // zongTime counts minutes, so 25 becomes 1500 seconds. The lower bound covers both sources: a
    // negative value from either ends as 0.
    state.targetFocusSeconds = std::max<int64_t>(
        0, container.decodeInt64IfPresent("targetFocusSeconds").value_or(minutesAsSeconds(state.zongTime)));
    // shengYuTime is taken as seconds already, without conversion.
    state.remainingFocusSeconds =
        std::max<int64_t>(0, container.decodeInt64IfPresent("remainingFocusSeconds").value_or(state.shengYuTime));
    state.focusEndDate = container.decodeDateIfPresent("focusEndDate");
    // Only a running countdown gets a derived end. A stopwatch or a paused or completed focus
    // keeps none unless the container gave one.
    if (!state.focusEndDate && state.phase == ZVFocusLiveActivityPhase::focusing &&
        state.timingMode == ZVFocusTimingMode::timer) {
        state.focusEndDate = state.deliveryTimer.upperBound;
    }
    state.remainingRestSeconds =
        std::max<int64_t>(0, container.decodeInt64IfPresent("remainingRestSeconds").value_or(state.restRemainingTime));
    state.restEndDate = container.decodeDateIfPresent("restEndDate");
    // Unlike the focus end, this doesn't depend on the timing mode.
    if (!state.restEndDate && state.phase == ZVFocusLiveActivityPhase::resting) {
        state.restEndDate = state.deliveryTimer.upperBound;
    }
    // A title of spaces counts as a title.
    if (state.titleString.empty()) state.titleString = state.taskTitle;
    return state;
}

// An absent optional writes no key, so decoding applies its fallbacks again: a focusing timer
// saved without focusEndDate comes back with the upper bound of deliveryTimer.
void ContentState::encode(KeyedEncodingContainer& container) const {
    container.encodeIfPresent("sessionID", sessionID);
    container.encodeIfPresent("taskID", taskID);
    container.encode("taskTitle", taskTitle);
    container.encodeIfPresent("categoryName", categoryName);
    container.encode("iconName", iconName);
    // Written as text, which decoding prefers to tomatoType when it recognises it.
    container.encode("phase", std::string(rawValue(phase)));
    container.encode("targetFocusSeconds", targetFocusSeconds);
    container.encode("remainingFocusSeconds", remainingFocusSeconds);
    container.encodeIfPresent("focusEndDate", focusEndDate);
    container.encode("timingMode", rawValue(timingMode));
    container.encodeIfPresent("activeFocusStartDate", activeFocusStartDate);
    container.encode("remainingRestSeconds", remainingRestSeconds);
    container.encodeIfPresent("restEndDate", restEndDate);
    // From here on the fallback fields are written as they are held, not recomputed from the main
    // ones. Code that changes targetFocusSeconds, for example, leaves zongTime as it was.
    container.encode("titleString", titleString);
    container.encode("isLandicon", isLandicon);
    container.encode("tomatoType", tomatoType);
    container.encode("zongTime", zongTime);
    container.encode("deliveryTimer", deliveryTimer);
    container.encode("shengYuTime", shengYuTime);
    container.encode("restRemainingTime", restRemainingTime);
}

testwidgetAttributes testwidgetAttributes::decode(const KeyedDecodingContainer& container) {
    // Read without a fallback, unlike the fields of the state.
    return {container.decodeString("name")};
}

void testwidgetAttributes::encode(KeyedEncodingContainer& container) const {
    container.encode("name", name);
}

}  // namespace quillet
