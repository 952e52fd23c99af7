/*
 * Stores an intent's parameter values by name and converts them to and from JSON, with the
 * subclass's definition list acting as the schema in both directions. Insertions go through
 * setValue, which checks the value against its definition, so the map holds only declared names
 * with values their type allows. restore decodes each declared entry and passes it through that
 * same check, while archive walks the definitions and encodes what is set. An unset parameter is
 * simply a missing map entry.
 */
#include "Platform/Intents/Intent.h"

#include <nlohmann/json.hpp>

namespace quillet::Platform::Intents {

namespace {

bool canHold(const ParameterDefinition& definition, const ParameterValue& value) {
    if (definition.type == ParameterType::object) return std::holds_alternative<Object>(value);
    const auto* number = std::get_if<Number>(&value);
    if (!number) return false;
    if (definition.type == ParameterType::number) return true;
    // The round trip through an integer exposes a fraction: 1.5 truncates to 1, which differs from
    // 1.5, so it is refused. With a maxRawValue of 3, 4 survives the round trip but fails the
    // range.
    int64_t raw = number->int64Value();
    return Number(raw) == *number && raw >= 0 && raw <= definition.maxRawValue;
}

std::optional<ParameterValue> decodeValue(const ParameterDefinition& definition, const Archive& value) {
    switch (definition.type) {
        case ParameterType::object:
            if (auto object = Object::fromArchive(value)) return ParameterValue(std::move(*object));
            return std::nullopt;
        case ParameterType::enumeration:
            // Number::fromArchive also takes Booleans and reals, so without this check true and
            // 1.0 would both pass as raw value 1. The range is left to setValue.
            if (!value.is_number_integer()) return std::nullopt;
            return Number::fromArchive(value);
        case ParameterType::number:
            return Number::fromArchive(value);
    }
    return std::nullopt;
}

Archive encodeValue(const ParameterValue& value) {
    if (const auto* object = std::get_if<Object>(&value)) return object->archive();
    return std::get<Number>(value).archive();
}

}  // namespace

const ParameterDefinition* Intent::parameterDefinition(std::string_view name) const {
    for (const auto& definition : parameterDefinitions()) {
        if (definition.name == name) return &definition;
    }
    return nullptr;
}

std::optional<ParameterValue> Intent::value(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<Object> Intent::objectValue(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const auto* object = std::get_if<Object>(&it->second)) return *object;
    return std::nullopt;
}

std::optional<Number> Intent::numberValue(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    if (const auto* number = std::get_if<Number>(&it->second)) return *number;
    return std::nullopt;
}

bool Intent::setValue(std::string_view name, std::optional<ParameterValue> value) {
    const auto* definition = parameterDefinition(name);
    if (!definition) return false;
    if (!value) {
        // Erasing an absent name does nothing, so unsetting twice still succeeds.
        values_.erase(std::string(name));
        return true;
    }
    if (!canHold(*definition, *value)) return false;
    values_.insert_or_assign(std::string(name), std::move(*value));
    return true;
}

Archive Intent::archive() const {
    Archive parameters = Archive::object();
    // Walking the definitions rather than the map gives declaration order, which the ordered JSON
    // type keeps.
    for (const auto& definition : parameterDefinitions()) {
        auto it = values_.find(definition.name);
        if (it != values_.end()) parameters[std::string(definition.name)] = encodeValue(it->second);
    }
    return Archive{{"intent", typeName()}, {"parameters", std::move(parameters)}};
}

bool Intent::restore(const Archive& archive) {
    if (!archive.is_object()) return false;
    auto type = archive.find("intent");
    // This must come before the clear, so that a refusal leaves the current values alone. A
    // missing or non-text name is accepted.
    if (type != archive.end() && type->is_string() && type->get<std::string>() != typeName()) return false;
    values_.clear();
    auto parameters = archive.find("parameters");
    if (parameters == archive.end() || !parameters->is_object()) return true;
    for (const auto& definition : parameterDefinitions()) {
        auto stored = parameters->find(std::string(definition.name));
        if (stored == parameters->end()) continue;
        // A refusal here, such as 4 for a maximum of 3, leaves the parameter unset because the map
        // was cleared above.
        if (auto value = decodeValue(definition, *stored)) setValue(definition.name, std::move(*value));
    }
    return true;
}

}  // namespace quillet::Platform::Intents
