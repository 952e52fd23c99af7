#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Foundation/Date.h"

namespace quillet::Platform {

// One property-list value: boolean, integer, real, text, data, date, array or dictionary.
class PropertyValue {
public:
    using Data = std::vector<uint8_t>;
    using Array = std::vector<PropertyValue>;
    using Dictionary = std::map<std::string, PropertyValue>;
    using Storage = std::variant<bool, int64_t, double, std::string, Data, Date, Array, Dictionary>;

    PropertyValue() : value_(false) {}
    PropertyValue(bool v) : value_(v) {}
    PropertyValue(int v) : value_(int64_t{v}) {}
    PropertyValue(int64_t v) : value_(v) {}
    PropertyValue(double v) : value_(v) {}
    PropertyValue(const char* v) : value_(std::string(v)) {}
    PropertyValue(std::string v) : value_(std::move(v)) {}
    PropertyValue(Data v) : value_(std::move(v)) {}
    PropertyValue(Date v) : value_(v) {}
    PropertyValue(Array v) : value_(std::move(v)) {}
    PropertyValue(Dictionary v) : value_(std::move(v)) {}

    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    template <typename T>
    const T* get() const {
        return std::get_if<T>(&value_);
    }
    const Storage& storage() const { return value_; }
    bool operator==(const PropertyValue& other) const { return value_ == other.value_; }

private:
    Storage value_;
};

namespace PropertyList {
// Parses an XML or binary property list whose root is a dictionary; none when it does not parse.
std::optional<PropertyValue::Dictionary> parseDictionary(std::string_view bytes);
// An XML property list of the dictionary.
std::string serialize(const PropertyValue::Dictionary& dictionary);
}  // namespace PropertyList

}  // namespace quillet::Platform
