#pragma once

#include <array>
#include <optional>
#include <string>

#include "Platform/AppIntents/AppEnum.h"
#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// The app intents the widget extension declares to the system. No widget shows them and no code of ours runs
// them: the system offers and runs them by name. They carry no state and touch no document or setting.

// The screen LaunchAppIntent names.
enum class LaunchAppEnum { timer, history };

template <>
struct Platform::AppIntents::AppEnumDefinition<LaunchAppEnum> {
    static constexpr std::string_view typeDisplayText = "App Screen";
    static constexpr std::array<AppEnumCase<LaunchAppEnum>, 2> cases{{
        {LaunchAppEnum::timer, "timer", "Timer"},
        {LaunchAppEnum::history, "history", "History"},
    }};
};

// Opens the maker's content-delivery host in the browser.
class OpenContainerAction : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "OpenContainerAction";
    static constexpr const char* kURL = "https://cdn.marrowick.com";

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "WidgetButton"; }
    Platform::AppIntents::IntentResult perform() override { return {.openURL = kURL}; }
};

// Does nothing.
class PerformAction : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "PerformAction";

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Perform action"; }
    Platform::AppIntents::IntentResult perform() override { return {}; }
};

// Brings the phone app to the front; the extension does not read `target`.
class LaunchAppIntent : public Platform::AppIntents::AppIntent {
public:
    static constexpr const char* kTypeName = "LaunchAppIntent";

    std::optional<LaunchAppEnum> target;

    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "Launch App"; }
    bool openAppWhenRun() const override { return true; }
    bool isSystemIntent() const override { return true; }
    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    Platform::AppIntents::IntentResult perform() override { return {}; }
};

// Registers the three intents by type name; `target` of LaunchAppIntent is taken from a text parameter.
void registerSystemAppIntents(Platform::AppIntents::IntentRegistry& registry);

}  // namespace quillet
