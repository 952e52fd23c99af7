/*
 * Converts, compares and archives a value held as a Boolean, an integer or a real; reading never
 * changes the held kind, and archiving keeps it, so that reading back restores the same kind.
 */
#include "Platform/Intents/Number.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace quillet::Platform::Intents {

bool Number::boolValue() const {
    return std::visit([](auto v) { return v != 0; }, value_);
}

int64_t Number::int64Value() const {
    if (auto* real = std::get_if<double>(&value_)) {
        // NaN fails both range checks below and would reach the cast, which is undefined for it.
        if (std::isnan(*real)) return 0;
        // The bound is 2^63, because the largest int64_t has no exact double; 1e19 saturates here.
        if (*real >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
        if (*real <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(*real);
    }
    if (auto* integer = std::get_if<int64_t>(&value_)) return *integer;
    return std::get<bool>(value_) ? 1 : 0;
}

double Number::doubleValue() const {
    return std::visit([](auto v) { return static_cast<double>(v); }, value_);
}

bool Number::operator==(const Number& other) const {
    // Two integral values compare as int64_t: 9007199254740993 and 9007199254740992 differ here
    // but would be equal as doubles.
    bool bothIntegral = !std::holds_alternative<double>(value_) && !std::holds_alternative<double>(other.value_);
    return bothIntegral ? int64Value() == other.int64Value() : doubleValue() == other.doubleValue();
}

nlohmann::ordered_json Number::archive() const {
    return std::visit([](auto v) { return nlohmann::ordered_json(v); }, value_);
}

std::optional<Number> Number::fromArchive(const nlohmann::ordered_json& value) {
    if (value.is_boolean()) return Number(value.get<bool>());
    if (value.is_number_integer() && !value.is_number_unsigned()) return Number(value.get<int64_t>());
    if (value.is_number_unsigned()) {
        auto unsignedValue = value.get<uint64_t>();
        // Parsed non-negative integers arrive as unsigned: 5 becomes an integer, while
        // 9223372036854775808 does not fit int64_t and becomes a real.
        if (unsignedValue <= uint64_t(std::numeric_limits<int64_t>::max())) return Number(int64_t(unsignedValue));
        return Number(static_cast<double>(unsignedValue));
    }
    if (value.is_number_float()) return Number(value.get<double>());
    return std::nullopt;
}

}  // namespace quillet::Platform::Intents
