#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <variant>

namespace quillet::Platform::Intents {

// A number object, as intents hold Booleans and integers in their parameter and property storage: a
// Boolean, an integer or a real, compared by numeric value (true equals 1).
class Number {
public:
    Number(bool value) : value_(value) {}
    Number(int value) : value_(int64_t{value}) {}
    Number(int64_t value) : value_(value) {}
    Number(double value) : value_(value) {}
    Number(const char*) = delete;  // a text is no number (it would silently become true)

    // True when the value is not 0.
    bool boolValue() const;
    // The value truncated toward zero, saturated to the 64-bit range.
    int64_t int64Value() const;
    double doubleValue() const;

    bool operator==(const Number& other) const;

    // A JSON Boolean or number, written back in the form it was made from.
    nlohmann::ordered_json archive() const;
    // None for any JSON value that is not a Boolean or a number.
    static std::optional<Number> fromArchive(const nlohmann::ordered_json& value);

private:
    std::variant<bool, int64_t, double> value_;
};

}  // namespace quillet::Platform::Intents
