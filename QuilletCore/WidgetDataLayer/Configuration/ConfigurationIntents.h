/*
 * Defines the configuration intent classes by stamping each one out with a macro over a shared
 * base template. The base inherits from the platform's Intent, which stores the values, and from
 * the chosen parameter mixins, which read and write them under typed names. The order of the
 * mixins in a macro use becomes the order of parameterDefinitions(), and the class name becomes
 * the type name written to archives. The factory function goes the other way, from a type name to
 * a new object, for code that has the name but not the class.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Intents/Intent.h"
#include "Platform/Intents/IntentResponse.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntentParameters.h"

namespace quillet {

// The shape every generated configuration intent shares: the type name under which the widget service and
// both extensions know it, its declared parameters (the mixins, in declaration order), copying and decoding.
template <typename Derived, template <typename> class... Parameters>
class GeneratedConfigurationIntent : public Platform::Intents::Intent, public Parameters<Derived>... {
public:
    // Derived is still incomplete when this base is instantiated. Reading kTypeName works because
    // a member function's body is instantiated later, once the class is complete.
    std::string typeName() const override { return Derived::kTypeName; }
    // The span refers to a static array, so it stays valid after the intent is gone.
    std::span<const Platform::Intents::ParameterDefinition> parameterDefinitions() const override {
        return kDefinitions;
    }
    // Copies as Derived and not as the base, so the new object keeps its type name, its parameters
    // and its typed accessors.
    std::unique_ptr<Platform::Intents::Intent> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    // None when the archive is refused (see Intent::restore).
    static std::optional<Derived> initWithCoder(const Platform::Intents::Archive& archive) {
        // Returns the concrete type, so the typed accessors can be used on the result without a
        // cast.
        return Platform::Intents::intentFromArchive<Derived>(archive);
    }

private:
    // The pack expands in the order of the template arguments. Custom11004ConfigurationIntent gets
    // two entries, dynamicBackground and then dynamicCategory; an intent without mixins gets an
    // empty array.
    static constexpr std::array<Platform::Intents::ParameterDefinition, sizeof...(Parameters)> kDefinitions{
        Parameters<Derived>::kDefinition...};
};

// One configuration intent `Name` with its parameters, its response code enumeration `NameResponseCode` and its
// response class `NameResponse`.
#define QUILLET_CONFIGURATION_INTENT(Name, ...)                                                         \
    class Name : public GeneratedConfigurationIntent<Name __VA_OPT__(, ) __VA_ARGS__> {                 \
    public:                                                                                             \
        static constexpr const char* kTypeName = #Name;                                                 \
    };                                                                                                  \
    enum class Name##ResponseCode : int64_t{                                                            \
        unspecified = 0,                                                                                \
        ready = 1,                                                                                      \
        continueInApp = 2,                                                                              \
        inProgress = 3,                                                                                 \
        success = 4,                                                                                    \
        failure = 5,                                                                                    \
        failureRequiringAppLaunch = 6,                                                                  \
    };                                                                                                  \
    template <>                                                                                         \
    struct Platform::Intents::EnumerationTraits<Name##ResponseCode> {                                   \
        static constexpr int64_t maxRawValue = 6;                                                       \
    };                                                                                                  \
    class Name##Response : public Platform::Intents::CodedIntentResponse<Name##ResponseCode> {          \
    public:                                                                                             \
        using CodedIntentResponse::CodedIntentResponse;                                                 \
        static std::optional<Name##Response> initWithCoder(const Platform::Intents::Archive& archive) { \
            return Platform::Intents::responseFromArchive<Name##Response>(archive);                     \
        }                                                                                               \
    }

// Passed to the intent macro as one argument, but expanded before it is substituted, so it arrives
// in the base's template argument list as five separate mixins.
#define QUILLET_LIST_PARAMETERS                                                                           \
    DynamicBackgroundParameter, DynamicFontSizeParameter, DynamicListParameter, DynamicCategoryParameter, \
        DynamicShowCompletedParameter
// The list parameters without DynamicListParameter, in the same order.
#define QUILLET_WEEK_PARAMETERS \
    DynamicBackgroundParameter, DynamicFontSizeParameter, DynamicCategoryParameter, DynamicShowCompletedParameter

// The name is turned into text for kTypeName, so renaming a class also changes the name it writes
// to archives and is looked up by. The semicolon after each use ends the response class, which the
// macro leaves without one.
QUILLET_CONFIGURATION_INTENT(CustomConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom11001ConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom11002ConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom11003ConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom12001ConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom12002ConfigurationIntent, QUILLET_LIST_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom13001ConfigurationIntent, QUILLET_LIST_PARAMETERS);
// From here to Custom33002ConfigurationIntent the classes have no dynamicList() at all; code that
// asks them for it does not compile, rather than reading unspecified.
QUILLET_CONFIGURATION_INTENT(CustomNOConfigurationIntent, QUILLET_WEEK_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom22001ConfigurationIntent, QUILLET_WEEK_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom23001ConfigurationIntent, QUILLET_WEEK_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom32001ConfigurationIntent, QUILLET_WEEK_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom33001ConfigurationIntent, QUILLET_WEEK_PARAMETERS);
QUILLET_CONFIGURATION_INTENT(Custom33002ConfigurationIntent, QUILLET_WEEK_PARAMETERS);
// The remaining classes name their mixins directly, since no larger group shares their sets.
QUILLET_CONFIGURATION_INTENT(Custom11004ConfigurationIntent, DynamicBackgroundParameter, DynamicCategoryParameter);
QUILLET_CONFIGURATION_INTENT(Custom22002ConfigurationIntent, DynamicBackgroundParameter, DynamicShowCompletedParameter);
// The one class here with the date switch; it has no switch for completed tasks.
QUILLET_CONFIGURATION_INTENT(Custom42004ConfigurationIntent, DynamicBackgroundParameter, DynamicShowDateParameter);
QUILLET_CONFIGURATION_INTENT(Custom41001ConfigurationIntent, DynamicBackgroundParameter);
QUILLET_CONFIGURATION_INTENT(Custom42003ConfigurationIntent, DynamicBackgroundParameter);
// With nothing after the name, __VA_OPT__ drops the comma and the base gets an empty pack. Such an
// intent still has a type name, a response class, copying and decoding.
QUILLET_CONFIGURATION_INTENT(QuilletViewSmallIntent);
QUILLET_CONFIGURATION_INTENT(ConfigurationIntent);
// An intent added to this list also needs an entry in intentTypes() in the source file. Without it
// the class compiles, but makeConfigurationIntent() returns null for its name.
QUILLET_CONFIGURATION_INTENT(LockTodayIntent);

#undef QUILLET_WEEK_PARAMETERS
#undef QUILLET_LIST_PARAMETERS
#undef QUILLET_CONFIGURATION_INTENT

// The type names of the 21 configuration intents, in the order above.
std::vector<std::string> configurationIntentTypeNames();

// A new intent of the named class with every parameter unset; none for an unknown name.
std::unique_ptr<Platform::Intents::Intent> makeConfigurationIntent(std::string_view typeName);

}  // namespace quillet
