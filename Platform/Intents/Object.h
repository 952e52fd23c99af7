#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>

#include "Platform/Intents/Number.h"

namespace quillet::Platform::Intents {

// An image an option object shows in the editor: PNG bytes, or a name left for the system to resolve.
struct Image {
    std::optional<std::string> name;
    std::string pngData;

    static Image named(std::string name) { return {.name = std::move(name)}; }
    static Image fromData(std::string pngData) { return {.pngData = std::move(pngData)}; }
    bool operator==(const Image&) const = default;
};

// An option object: what the user picks for an object-typed parameter. It has an identifier, the text shown
// in the option list and a property storage; option classes derive from it and add typed properties kept in
// that storage, so that copying and archiving carry them.
class Object {
public:
    using Property = std::variant<std::string, Number>;

    Object(std::optional<std::string> identifier, std::string displayString,
           std::optional<std::string> pronunciationHint = std::nullopt);
    Object(std::optional<std::string> identifier, std::string displayString, std::optional<std::string> subtitle,
           std::optional<Image> displayImage);

    static constexpr bool supportsSecureCoding() { return true; }

    const std::optional<std::string>& identifier() const { return identifier_; }
    const std::string& displayString() const { return displayString_; }
    const std::optional<std::string>& pronunciationHint() const { return pronunciationHint_; }
    const std::optional<std::string>& subtitle() const { return subtitle_; }
    const std::optional<Image>& displayImage() const { return displayImage_; }
    void setSubtitle(std::optional<std::string> subtitle) { subtitle_ = std::move(subtitle); }
    void setDisplayImage(std::optional<Image> image) { displayImage_ = std::move(image); }

    // A text property; none when unset or holding a number.
    std::optional<std::string> textProperty(const std::string& name) const;
    // A number property; none when unset or holding a text.
    std::optional<Number> numberProperty(const std::string& name) const;
    // Each sets the property, or removes it when value is none.
    void setTextProperty(const std::string& name, std::optional<std::string> value);
    void setNumberProperty(const std::string& name, std::optional<Number> value);
    const std::map<std::string, Property>& properties() const { return properties_; }

    // {"identifier", "displayString", "pronunciationHint", "subtitle", "properties": {name: text or number}};
    // absent values are left out. The display image is the editor's preview and is not archived.
    nlohmann::ordered_json archive() const;
    // Refuses (none) an archive that is not an object or has no text "displayString". An identifier, hint or
    // subtitle of another type reads as absent; properties other than texts and numbers are dropped.
    static std::optional<Object> fromArchive(const nlohmann::ordered_json& archive);

    bool operator==(const Object&) const = default;

private:
    std::optional<std::string> identifier_;
    std::string displayString_;
    std::optional<std::string> pronunciationHint_;
    std::optional<std::string> subtitle_;
    std::optional<Image> displayImage_;
    std::map<std::string, Property> properties_;
};

// The option class T made from a restored object; every option class adds only typed accessors to Object.
template <typename T>
std::optional<T> objectFromArchive(const nlohmann::ordered_json& archive) {
    static_assert(std::is_base_of_v<Object, T> && sizeof(T) == sizeof(Object), "option classes hold no own data");
    auto object = Object::fromArchive(archive);
    if (!object) return std::nullopt;
    return T(std::move(*object));
}

}  // namespace quillet::Platform::Intents
