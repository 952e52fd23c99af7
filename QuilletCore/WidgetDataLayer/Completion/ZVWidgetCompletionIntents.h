#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// Finishes or re-opens one occurrence of a task from a widget button without opening the phone app. A finish
// records the finish event first. Throws Platform::Error "ZVMacWidgetMutation" 1 when the change failed on a Mac,
// and off a Mac the completion's own error (a document or the candidate that could not be written).
class ZVWidgetTaskCompletionIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZVWidgetTaskCompletionIntent";

    int64_t taskCreateTime = 0;
    bool targetIsFinish = false;
    int64_t occurrenceTriggerTime = 0;  // 0: the occurrence the completion metadata chooses

    ZVWidgetTaskCompletionIntent() = default;
    ZVWidgetTaskCompletionIntent(int64_t taskCreateTime, bool targetIsFinish, int64_t occurrenceTriggerTime)
        : taskCreateTime(taskCreateTime),
          targetIsFinish(targetIsFinish),
          occurrenceTriggerTime(occurrenceTriggerTime) {}

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Complete task"; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;
};

// Finishes the occurrence that completes the day's perfect-day goal and opens the phone app; when the goal is
// reached, the finish leaves a home-launch request for the phone app's celebration.
class ZVWidgetLastTaskCompletionIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "ZVWidgetLastTaskCompletionIntent";

    int64_t taskCreateTime = 0;
    int64_t occurrenceTriggerTime = 0;

    ZVWidgetLastTaskCompletionIntent() = default;
    ZVWidgetLastTaskCompletionIntent(int64_t taskCreateTime, int64_t occurrenceTriggerTime)
        : taskCreateTime(taskCreateTime), occurrenceTriggerTime(occurrenceTriggerTime) {}

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Complete today's tasks"; }
    bool openAppWhenRun() const override { return true; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override;
};

// Registers both intents by type name; parameters are taken from 64-bit integer and boolean values.
void registerWidgetCompletionIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
