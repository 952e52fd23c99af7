/*
 * Describes the launch intent's parameter to the system and registers factories that build each
 * intent from its type name and parameters.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/SystemAppIntents.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

AppIntents::Parameters LaunchAppIntent::parameters() const {
    // An unset target yields no entry at all, not an empty text.
    if (!target) return {};
    return {{"target", std::string(AppIntents::rawValue(*target))}};
}

std::vector<AppIntents::ParameterDescription> LaunchAppIntent::parameterDescriptions() const {
    return {{.name = "target", .title = "Target", .options = AppIntents::appEnumOptions<LaunchAppEnum>()}};
}

void registerSystemAppIntents(AppIntents::IntentRegistry& registry) {
    registry.add(OpenContainerAction::kTypeName,
                 [](const AppIntents::Parameters&) { return std::make_unique<OpenContainerAction>(); });
    registry.add(PerformAction::kTypeName,
                 [](const AppIntents::Parameters&) { return std::make_unique<PerformAction>(); });
    registry.add(LaunchAppIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<LaunchAppIntent>();
        // A missing or non-text parameter skips the assignment, and an unknown text assigns an
        // empty optional; either way the intent is still created, without a target.
        if (auto raw = AppIntents::parameter<std::string>(parameters, "target")) {
            intent->target = AppIntents::appEnumFromRawValue<LaunchAppEnum>(*raw);
        }
        return intent;
    });
}

}  // namespace quillet
