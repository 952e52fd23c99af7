/*
 * Keeps one table that pairs each configuration intent's type name with a function that creates
 * it, and answers both the list of names and the creation by name from that table.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"

#include <functional>

namespace quillet {

namespace {

// The view points at a kTypeName literal, which lives as long as the program, so the entry need
// not own its text.
struct IntentType {
    std::string_view name;
    std::unique_ptr<Platform::Intents::Intent> (*make)();
};

template <typename T>
IntentType intentType() {
    // The lambda captures nothing and so converts to a plain function pointer. It spells out the
    // base pointer type because its return type must match that of make exactly.
    return {T::kTypeName, [] { return std::unique_ptr<Platform::Intents::Intent>(std::make_unique<T>()); }};
}

const std::vector<IntentType>& intentTypes() {
    // Built once, on the first call. The order is visible to callers through
    // configurationIntentTypeNames() and follows the declarations in the header.
    static const std::vector<IntentType> types{
        intentType<CustomConfigurationIntent>(),
        intentType<Custom11001ConfigurationIntent>(),
        intentType<Custom11002ConfigurationIntent>(),
        intentType<Custom11003ConfigurationIntent>(),
        intentType<Custom12001ConfigurationIntent>(),
        intentType<Custom12002ConfigurationIntent>(),
        intentType<Custom13001ConfigurationIntent>(),
        intentType<CustomNOConfigurationIntent>(),
        intentType<Custom22001ConfigurationIntent>(),
        intentType<Custom23001ConfigurationIntent>(),
        intentType<Custom32001ConfigurationIntent>(),
        intentType<Custom33001ConfigurationIntent>(),
        intentType<Custom33002ConfigurationIntent>(),
        intentType<Custom11004ConfigurationIntent>(),
        intentType<Custom22002ConfigurationIntent>(),
        intentType<Custom42004ConfigurationIntent>(),
        intentType<Custom41001ConfigurationIntent>(),
        intentType<Custom42003ConfigurationIntent>(),
        intentType<QuilletViewSmallIntent>(),
        intentType<ConfigurationIntent>(),
        intentType<LockTodayIntent>(),
    };
    return types;
}

}  // namespace

std::vector<std::string> configurationIntentTypeNames() {
    std::vector<std::string> names;
    for (const auto& type : intentTypes()) names.emplace_back(type.name);
    return names;
}

std::unique_ptr<Platform::Intents::Intent> makeConfigurationIntent(std::string_view typeName) {
    // The match is exact, including case.
    for (const auto& type : intentTypes()) {
        if (type.name == typeName) return type.make();
    }
    return nullptr;
}

}  // namespace quillet
