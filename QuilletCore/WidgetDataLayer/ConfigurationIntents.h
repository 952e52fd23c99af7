/*
 * Declares a family of intent classes that differ only in name and report that name at run time. A
 * macro writes each class with its name as a constant, and the shared template base returns the
 * constant from the virtual typeName, so code holding a plain Intent can tell the types apart.
 */
#pragma once

#include <string>

#include "Platform/Intents/Intent.h"

namespace quillet {

// The generated configuration intents, one class per intent type, named as the widget service knows them.
template <typename Derived>
class NamedConfigurationIntent : public Platform::Intents::Intent {
public:
    // Derived is still incomplete when this base is instantiated; kTypeName can be read here
    // because a member function's body is instantiated later.
    std::string typeName() const override { return Derived::kTypeName; }
};

// #Name turns the class name itself into the text, so renaming a class also changes what typeName
// returns. The closing semicolon is left to each use.
#define QUILLET_CONFIGURATION_INTENT(Name)                                \
    class Name : public NamedConfigurationIntent<Name> {                  \
    public:                                                               \
        static constexpr const char* kTypeName = #Name;                   \
    }

QUILLET_CONFIGURATION_INTENT(CustomConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom11002ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom11003ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom11004ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom12001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom12002ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom13001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom22001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom22002ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(CustomNOConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom32001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom33001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom33002ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom41001ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom42003ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(Custom42004ConfigurationIntent);
QUILLET_CONFIGURATION_INTENT(QuilletViewSmallIntent);

#undef QUILLET_CONFIGURATION_INTENT

}  // namespace quillet
