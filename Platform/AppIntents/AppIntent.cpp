#include "Platform/AppIntents/AppIntent.h"

namespace quillet::Platform::AppIntents {

IntentRegistry& IntentRegistry::shared() {
    static IntentRegistry registry;
    return registry;
}

void IntentRegistry::add(const std::string& typeName, Factory factory) {
    factories_[typeName] = std::move(factory);
}

bool IntentRegistry::contains(const std::string& typeName) const {
    return factories_.count(typeName) > 0;
}

std::vector<std::string> IntentRegistry::typeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : factories_) names.push_back(name);
    return names;
}

std::unique_ptr<AppIntent> IntentRegistry::make(const IntentInvocation& invocation) const {
    auto it = factories_.find(invocation.typeName);
    if (it == factories_.end()) return nullptr;
    return it->second(invocation.parameters);
}

}  // namespace quillet::Platform::AppIntents
