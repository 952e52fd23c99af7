/*
 * Keeps an option's texts and its named properties, and converts them to and from JSON. Setters
 * and getters share one map in which a name holds either a text or a number, so a getter must
 * check the kind before it answers. Archiving walks that map, and restoring builds the object
 * through its constructor and then refills the map, telling the two kinds apart by the JSON type
 * alone.
 */
#include "Platform/Intents/Object.h"

#include <nlohmann/json.hpp>

namespace quillet::Platform::Intents {

namespace {

// The type check comes before get, which would throw on a null or a number; such a value reads the
// same as a missing key.
std::optional<std::string> optionalText(const nlohmann::ordered_json& archive, const char* key) {
    auto it = archive.find(key);
    if (it == archive.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

}  // namespace

Object::Object(std::optional<std::string> identifier, std::string displayString,
               std::optional<std::string> pronunciationHint)
    : identifier_(std::move(identifier)),
      displayString_(std::move(displayString)),
      pronunciationHint_(std::move(pronunciationHint)) {}

Object::Object(std::optional<std::string> identifier, std::string displayString, std::optional<std::string> subtitle,
               std::optional<Image> displayImage)
    : identifier_(std::move(identifier)),
      displayString_(std::move(displayString)),
      subtitle_(std::move(subtitle)),
      displayImage_(std::move(displayImage)) {}

std::optional<std::string> Object::textProperty(const std::string& name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return std::nullopt;
    // get_if gives null for the other kind, where std::get would throw.
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::optional<Number> Object::numberProperty(const std::string& name) const {
    auto it = properties_.find(name);
    if (it == properties_.end()) return std::nullopt;
    if (auto* number = std::get_if<Number>(&it->second)) return *number;
    return std::nullopt;
}

void Object::setTextProperty(const std::string& name, std::optional<std::string> value) {
    if (value) {
        // Replaces whatever the name held, a number included: after "size" is set to a text,
        // numberProperty("size") gives none.
        properties_.insert_or_assign(name, std::move(*value));
    } else {
        properties_.erase(name);
    }
}

void Object::setNumberProperty(const std::string& name, std::optional<Number> value) {
    if (value) {
        properties_.insert_or_assign(name, *value);
    } else {
        // Erasing a name that was never set does nothing, so clearing needs no check first.
        properties_.erase(name);
    }
}

nlohmann::ordered_json Object::archive() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    if (identifier_) out["identifier"] = *identifier_;
    out["displayString"] = displayString_;
    if (pronunciationHint_) out["pronunciationHint"] = *pronunciationHint_;
    if (subtitle_) out["subtitle"] = *subtitle_;
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    for (const auto& [name, value] : properties_) {
        if (auto* text = std::get_if<std::string>(&value)) {
            properties[name] = *text;
        } else {
            // The variant has just two alternatives, so what is not a text must be a Number; a
            // third one would make this std::get throw.
            properties[name] = std::get<Number>(value).archive();
        }
    }
    // Written even when empty, unlike the optional texts above.
    out["properties"] = std::move(properties);
    return out;
}

std::optional<Object> Object::fromArchive(const nlohmann::ordered_json& archive) {
    if (!archive.is_object()) return std::nullopt;
    auto displayString = optionalText(archive, "displayString");
    if (!displayString) return std::nullopt;
    // Three arguments select the constructor that takes a pronunciation hint; it has no subtitle
    // parameter, so the subtitle is assigned afterwards.
    Object object(optionalText(archive, "identifier"), std::move(*displayString),
                  optionalText(archive, "pronunciationHint"));
    object.subtitle_ = optionalText(archive, "subtitle");
    auto properties = archive.find("properties");
    if (properties != archive.end() && properties->is_object()) {
        for (const auto& [name, value] : properties->items()) {
            // Texts are taken first, and Number::fromArchive sorts out the rest: true and 3 are
            // kept, while null, an array or a nested object gives none and is skipped.
            if (value.is_string()) {
                object.properties_.emplace(name, value.get<std::string>());
            } else if (auto number = Number::fromArchive(value)) {
                object.properties_.emplace(name, *number);
            }
        }
    }
    return object;
}

}  // namespace quillet::Platform::Intents
