/*
 * Puts typed accessors over an intent's values, which are stored by parameter name. A getter or
 * setter casts its mixin to the intent class and goes to that storage, in most cases through the
 * parameterStorage helpers, which convert between the stored form and the typed one. The mixins
 * hold no data of their own, so copying or archiving the intent's storage covers them. Each
 * kDefinition supplies the name used by both accessors and is also what the intent class collects
 * to declare its parameters.
 */
#pragma once

#include <optional>

#include "Platform/Intents/Intent.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationEnumerations.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicCategory.h"

// The six parameters of the configuration intents. Each is a mixin that gives an intent class the typed
// property of one parameter over the intent's parameter storage; an intent class lists the mixins of its
// parameters in declaration order.
namespace quillet {

namespace parameterStorage {

// Rebuilds the typed option from the stored object on every call, so changing the result does not
// change the intent; the caller has to pass it back through the setter. Option must be
// constructible from the platform's object.
template <typename Option>
std::optional<Option> option(const Platform::Intents::Intent& intent, std::string_view name) {
    auto object = intent.objectValue(name);
    if (!object) return std::nullopt;
    return Option(std::move(*object));
}

// Stores the option as a plain platform object, the form that option() reads back. Nullopt is
// passed on as an empty value rather than as an empty object.
template <typename Option>
void setOption(Platform::Intents::Intent& intent, std::string_view name, std::optional<Option> value) {
    // The first branch names the optional type in full because nullopt alone gives the conditional
    // no type to convert to.
    intent.setValue(name, value ? std::optional<Platform::Intents::ParameterValue>(Platform::Intents::Object(*value))
                                : std::nullopt);
}

// An unset parameter reads as unspecified.
template <typename E>
E enumeration(const Platform::Intents::Intent& intent, std::string_view name) {
    // Two cases end as unspecified: no number under this name, and a number that fromRawValue()
    // cannot map to E. For FontSize, 2 reads as medium. E must therefore have an enumerator called
    // unspecified.
    auto number = intent.numberValue(name);
    if (!number) return E::unspecified;
    return Platform::Intents::fromRawValue<E>(number->int64Value()).value_or(E::unspecified);
}

// Shared by the enumeration parameters, which pass their raw value, and by the number parameters,
// which pass the caller's optional through.
inline void setNumber(Platform::Intents::Intent& intent, std::string_view name,
                      std::optional<Platform::Intents::Number> value) {
    intent.setValue(name, value ? std::optional<Platform::Intents::ParameterValue>(*value) : std::nullopt);
}

}  // namespace parameterStorage

// The background skin; absent when unset.
template <typename Intent>
class DynamicBackgroundParameter {
public:
    // The name is the storage key and also appears as the key in archives, so changing it cuts off
    // values archived earlier.
    static constexpr Platform::Intents::ParameterDefinition kDefinition{"dynamicBackground",
                                                                        Platform::Intents::ParameterType::object};
    std::optional<DynamicBackgroundType> dynamicBackground() const {
        return parameterStorage::option<DynamicBackgroundType>(self(), kDefinition.name);
    }
    void setDynamicBackground(std::optional<DynamicBackgroundType> value) {
        parameterStorage::setOption(self(), kDefinition.name, std::move(value));
    }

private:
    // The cast is valid only if Intent is the class that inherits this mixin. An intent with
    // several mixins inherits a self() from each; the accessors still find the right one, because
    // lookup starts in their own class.
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

// The task category whose tasks the widget shows; absent when unset.
template <typename Intent>
class DynamicCategoryParameter {
public:
    static constexpr Platform::Intents::ParameterDefinition kDefinition{"dynamicCategory",
                                                                        Platform::Intents::ParameterType::object};
    std::optional<DynamicCategory> dynamicCategory() const {
        return parameterStorage::option<DynamicCategory>(self(), kDefinition.name);
    }
    void setDynamicCategory(std::optional<DynamicCategory> value) {
        parameterStorage::setOption(self(), kDefinition.name, std::move(value));
    }

private:
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

// The text size of the rows; unspecified when unset.
template <typename Intent>
class DynamicFontSizeParameter {
public:
    // The largest raw value comes from EnumerationTraits, so a new enumerator needs its
    // maxRawValue raised as well. The definition then says which stored numbers are in range, here
    // 0 to 3.
    static constexpr Platform::Intents::ParameterDefinition kDefinition{
        "dynamicFontSize", Platform::Intents::ParameterType::enumeration,
        Platform::Intents::EnumerationTraits<FontSize>::maxRawValue};
    FontSize dynamicFontSize() const { return parameterStorage::enumeration<FontSize>(self(), kDefinition.name); }
    // Setting unspecified passes the number 0 and does not unset the parameter. The getter reads
    // unspecified either way, but a look at the raw value can tell the two apart.
    void setDynamicFontSize(FontSize value) {
        parameterStorage::setNumber(self(), kDefinition.name,
                                    Platform::Intents::Number(Platform::Intents::rawValue(value)));
    }

private:
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

// Today's tasks or all tasks; unspecified when unset.
template <typename Intent>
class DynamicListParameter {
public:
    // The range here is 0 to 2, taken from the traits of ListType.
    static constexpr Platform::Intents::ParameterDefinition kDefinition{
        "dynamicList", Platform::Intents::ParameterType::enumeration,
        Platform::Intents::EnumerationTraits<ListType>::maxRawValue};
    ListType dynamicList() const { return parameterStorage::enumeration<ListType>(self(), kDefinition.name); }
    // As with the font size, unspecified is written as 0; there is no way to unset the parameter
    // through this setter.
    void setDynamicList(ListType value) {
        parameterStorage::setNumber(self(), kDefinition.name,
                                    Platform::Intents::Number(Platform::Intents::rawValue(value)));
    }

private:
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

// Whether completed tasks show (a number used as a Boolean); absent when unset.
template <typename Intent>
class DynamicShowCompletedParameter {
public:
    static constexpr Platform::Intents::ParameterDefinition kDefinition{"dynamicShowCompleted",
                                                                        Platform::Intents::ParameterType::number};
    // Returns the number itself and not a bool, so a caller can tell a stored false from no
    // choice. Test the optional first and then boolValue().
    std::optional<Platform::Intents::Number> dynamicShowCompleted() const {
        return self().numberValue(kDefinition.name);
    }
    // Nullopt goes through as an empty value, while Number(false) is a value like any other.
    void setDynamicShowCompleted(std::optional<Platform::Intents::Number> value) {
        parameterStorage::setNumber(self(), kDefinition.name, value);
    }

private:
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

// Whether the daily-inspiration widget shows the date (a number used as a Boolean); absent when unset.
template <typename Intent>
class DynamicShowDateParameter {
public:
    static constexpr Platform::Intents::ParameterDefinition kDefinition{"dynamicShowDate",
                                                                        Platform::Intents::ParameterType::number};
    // Absent and false differ here too, so the default for an unset parameter is left to the
    // caller.
    std::optional<Platform::Intents::Number> dynamicShowDate() const { return self().numberValue(kDefinition.name); }
    void setDynamicShowDate(std::optional<Platform::Intents::Number> value) {
        parameterStorage::setNumber(self(), kDefinition.name, value);
    }

private:
    const Intent& self() const { return static_cast<const Intent&>(*this); }
    Intent& self() { return static_cast<Intent&>(*this); }
};

}  // namespace quillet
