#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"

// The buttons of the today-next and week-view widgets: each intent moves one stored position, in one locked
// read-modify-write of the settings suite, and reloads its widget kind. Their titles are keys of the default
// localisation table.
namespace quillet {

// Moves the today-next position by delta, not below 0 (the sum saturates), and reloads
// "ZuvoTodayNext11004Widget".
class ZVWidgetV394TodayNextSwitchIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZVWidgetV394TodayNextSwitchIntent";

    V394DeltaParameter delta = makeDeltaParameter();

    ZVWidgetV394TodayNextSwitchIntent() = default;
    explicit ZVWidgetV394TodayNextSwitchIntent(int64_t delta) : delta(makeDeltaParameter(delta)) {}

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Switch displayed task"; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;
};

// Moves the shown week by delta weeks (the sum saturates), kept within -2600 ... 2600, and reloads
// "ZuvoWeekView22002Widget".
class ZVWidgetV394WeekSwitchIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZVWidgetV394WeekSwitchIntent";

    V394DeltaParameter delta = makeDeltaParameter();

    ZVWidgetV394WeekSwitchIntent() = default;
    explicit ZVWidgetV394WeekSwitchIntent(int64_t delta) : delta(makeDeltaParameter(delta)) {}

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Switch displayed week"; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;
};

// Shows the current week again (offset 0) and reloads "ZuvoWeekView22002Widget".
class ZVWidgetV394WeekResetIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZVWidgetV394WeekResetIntent";

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Return to current week"; }
    Platform::AppIntents::IntentResult perform() override;
};

// The week offsets the week view can show.
inline constexpr int64_t kV394WeekOffsetLimit = 2600;

// The stored positions the intents write, from the stored value and the step: max(0, index + delta) and
// offset + delta within -2600 ... 2600, the sums saturating.
int64_t steppedTodayNextIndex(int64_t index, int64_t delta);
int64_t steppedWeekOffset(int64_t offset, int64_t delta);

// Registers the three intents by type name; delta is read from a 64-bit integer value.
void registerV394SwitchIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
