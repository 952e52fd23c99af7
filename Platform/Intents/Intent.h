#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "Platform/Intents/Number.h"
#include "Platform/Intents/Object.h"

namespace quillet::Platform::Intents {

// The archived form of intents and responses.
using Archive = nlohmann::ordered_json;

enum class ParameterType {
    object,       // an option object
    enumeration,  // an integer enumeration with raw values 0...maxRawValue
    number,       // a number object (Booleans are held as numbers)
};

struct ParameterDefinition {
    std::string_view name;
    ParameterType type;
    int64_t maxRawValue = 0;
};

using ParameterValue = std::variant<Number, Object>;

// An integer enumeration of the intents: specialise with `static constexpr int64_t maxRawValue`; its raw
// values are 0...maxRawValue.
template <typename E>
struct EnumerationTraits;

template <typename E>
constexpr int64_t rawValue(E value) {
    return static_cast<int64_t>(value);
}

// The case whose raw value is raw; none outside 0...maxRawValue.
template <typename E>
constexpr std::optional<E> fromRawValue(int64_t raw) {
    if (raw < 0 || raw > EnumerationTraits<E>::maxRawValue) return std::nullopt;
    return static_cast<E>(raw);
}

// A configuration intent: the object through which the system hands a widget its user-chosen options. Its
// parameters live in a storage that tells an unset parameter from a set one; a copy carries every value.
class Intent {
public:
    virtual ~Intent() = default;
    virtual std::string typeName() const = 0;
    // The parameters the intent class declares, in declaration order.
    virtual std::span<const ParameterDefinition> parameterDefinitions() const = 0;
    virtual std::unique_ptr<Intent> clone() const = 0;

    const ParameterDefinition* parameterDefinition(std::string_view name) const;

    // The value of a parameter; none when it is unset (or not declared).
    std::optional<ParameterValue> value(std::string_view name) const;
    std::optional<Object> objectValue(std::string_view name) const;
    std::optional<Number> numberValue(std::string_view name) const;
    // Sets a declared parameter, or unsets it when value is none. Refuses (false, nothing changes) an
    // undeclared name and a value the parameter cannot hold (an option for a number, an enumeration value
    // that is not a whole number of its range).
    bool setValue(std::string_view name, std::optional<ParameterValue> value);

    // {"intent": type name, "parameters": {name: value}}: options as Object archives, enumerations as integers,
    // numbers as JSON Booleans or numbers; unset parameters are left out.
    Archive archive() const;
    // Replaces the parameter storage with the archive's. Refuses (false, nothing changes) an archive that is not
    // an object or whose "intent" names another intent type. Unknown keys are ignored; a parameter whose value
    // is missing, of the wrong type or outside its enumeration stays unset.
    bool restore(const Archive& archive);

protected:
    Intent() = default;
    Intent(const Intent&) = default;
    Intent& operator=(const Intent&) = default;

private:
    std::map<std::string, ParameterValue, std::less<>> values_;
};

// The intent of class T decoded from an archive; none when the archive is refused.
template <typename T>
std::optional<T> intentFromArchive(const Archive& archive) {
    T intent;
    if (!intent.restore(archive)) return std::nullopt;
    return intent;
}

}  // namespace quillet::Platform::Intents
