/*
 * Turns parameter texts into typed values and keeps the process-wide table from intent type names
 * to the factories that make them.
 */
#include "Platform/AppIntents/AppIntent.h"

#include <charconv>

namespace quillet::Platform::AppIntents {

std::optional<ParameterValue> parseParameterValue(std::string_view text, ParameterType type) {
    switch (type) {
        case ParameterType::integer: {
            int64_t value = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end check refuses
            // "12x", which would otherwise give 12. An empty text or a number beyond 64 bits sets
            // the error.
            if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
            return value;
        }
        case ParameterType::boolean:
            if (text == "true") return true;
            if (text == "false") return false;
            return std::nullopt;
        case ParameterType::string:
            return std::string(text);
    }
    return std::nullopt;
}

IntentRegistry& IntentRegistry::shared() {
    static IntentRegistry registry;
    return registry;
}

void IntentRegistry::add(const std::string& typeName, Factory factory) {
    // Adding a name again replaces its factory.
    factories_[typeName] = std::move(factory);
}

bool IntentRegistry::contains(const std::string& typeName) const {
    return factories_.count(typeName) > 0;
}

std::vector<std::string> IntentRegistry::typeNames() const {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted, whatever the order of registration.
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

std::unique_ptr<AppIntent> IntentRegistry::make(const IntentInvocation& invocation) const {
    auto it = factories_.find(invocation.typeName);
    if (it == factories_.end()) return nullptr;
    return it->second(invocation.parameters);
}

}  // namespace quillet::Platform::AppIntents
