/*
 * Carries out the widget buttons by changing a stored position and then asking for a reload of the
 * widget kind that shows it. The two switch intents share one path: delta goes with the stored
 * value through a stepping function inside the locked update. The reset intent writes a constant
 * instead. Registration supplies factories that rebuild an intent from its type name and
 * parameters, reading delta under the same name that parameters() writes.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SwitchIntents.h"

#include <algorithm>
#include <limits>

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;
using Platform::PropertyValue;
using Platform::UserDefaults;

namespace {

constexpr const char* kTodayNextKind = "ZuvoTodayNext11004Widget";
constexpr const char* kWeekViewKind = "ZuvoWeekView22002Widget";

int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Overflow needs both operands to have the same sign, so the sign of b tells which end was
    // passed: the maximum plus 1 stays the maximum, the minimum plus -1 stays the minimum.
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// Replaces the integer under the key by step(stored) in one locked read-modify-write of the suite; a failed write
// throws, and the intent then requests no reload.
void stepStoredInteger(const char* key, int64_t (*step)(int64_t, int64_t), int64_t delta) {
    // The step runs on the value handed in under the lock, not on one read earlier, so two quick
    // taps both count.
    updateAppGroupSetting(key, [&](const std::optional<PropertyValue>& stored) {
        return PropertyValue(step(UserDefaults::integerValue(stored), delta));
    });
}

AppIntents::Parameters deltaParameters(const V394DeltaParameter& delta) {
    return {{V394DeltaParameter::kName, delta.value}};
}

template <typename Intent>
void registerSwitchIntent(AppIntents::IntentRegistry& registry) {
    registry.add(Intent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<Intent>();
        // Without a delta among the parameters the intent keeps the default from
        // makeDeltaParameter().
        if (auto delta = AppIntents::parameter<int64_t>(parameters, V394DeltaParameter::kName)) {
            intent->delta = makeDeltaParameter(*delta);
        }
        return intent;
    });
}

}  // namespace

int64_t steppedTodayNextIndex(int64_t index, int64_t delta) {
    // Stepping back from 0 by 1 gives -1 and so stays at 0. There is no upper limit tied to the
    // number of tasks here.
    return std::max<int64_t>(0, saturatingAdd(index, delta));
}

int64_t steppedWeekOffset(int64_t offset, int64_t delta) {
    // The sum saturates before the clamp, so a huge delta ends at the limit on its own side
    // instead of wrapping to the other: 2600 + 1 stays 2600.
    return std::clamp(saturatingAdd(offset, delta), -kV394WeekOffsetLimit, kV394WeekOffsetLimit);
}

AppIntents::Parameters ZVWidgetV394TodayNextSwitchIntent::parameters() const {
    return deltaParameters(delta);
}

std::vector<AppIntents::ParameterDescription> ZVWidgetV394TodayNextSwitchIntent::parameterDescriptions() const {
    return {V394DeltaParameter::description()};
}

AppIntents::IntentResult ZVWidgetV394TodayNextSwitchIntent::perform() {
    // The write comes before the reload request, so a widget redrawn because of it can read the
    // new position.
    stepStoredInteger(kTodayNextIndexKey, steppedTodayNextIndex, delta.value);
    WidgetManager::reloadWidgetWithKind(kTodayNextKind);
    return {};
}

AppIntents::Parameters ZVWidgetV394WeekSwitchIntent::parameters() const {
    return deltaParameters(delta);
}

std::vector<AppIntents::ParameterDescription> ZVWidgetV394WeekSwitchIntent::parameterDescriptions() const {
    return {V394DeltaParameter::description()};
}

AppIntents::IntentResult ZVWidgetV394WeekSwitchIntent::perform() {
    stepStoredInteger(kWeekOffsetKey, steppedWeekOffset, delta.value);
    WidgetManager::reloadWidgetWithKind(kWeekViewKind);
    return {};
}

AppIntents::IntentResult ZVWidgetV394WeekResetIntent::perform() {
    // Ignores the stored value, so the reset works from any offset, and stores an explicit 0
    // rather than removing the key.
    updateAppGroupSetting(kWeekOffsetKey,
                          [](const std::optional<PropertyValue>&) { return PropertyValue(int64_t{0}); });
    WidgetManager::reloadWidgetWithKind(kWeekViewKind);
    return {};
}

void registerV394SwitchIntents(AppIntents::IntentRegistry& registry) {
    registerSwitchIntent<ZVWidgetV394TodayNextSwitchIntent>(registry);
    registerSwitchIntent<ZVWidgetV394WeekSwitchIntent>(registry);
    // Registered directly because this intent has no delta member, which the template above
    // assigns to.
    registry.add(ZVWidgetV394WeekResetIntent::kTypeName,
                 [](const AppIntents::Parameters&) { return std::make_unique<ZVWidgetV394WeekResetIntent>(); });
}

}  // namespace quillet
