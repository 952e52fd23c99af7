/*
 * Decodes and encodes flat keyed values as JSON text on top of nlohmann::json. Decoding parses the
 * whole text once in the constructor; each typed getter then looks its key up through one helper
 * that treats missing and null alike, and checks the type before converting. Problems found in the
 * input surface as DecodingError. Encoding collects values in an ordered object and turns them
 * into text on request.
 */
#include "Platform/ActivityKit/ActivityCoding.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace quillet::Platform::ActivityKit {

namespace {

using Json = nlohmann::json;

// Being noreturn, it can end a decoder that has no value left to return, as in
// decodeInt64IfPresent.
[[noreturn]] void mismatch(std::string_view key, const char* expected) {
    throw DecodingError("\"" + std::string(key) + "\": expected " + expected);
}

// Accepts whole and fractional numbers alike, so -5 is a valid instant. JSON booleans are not
// numbers to the library and give an empty result.
std::optional<double> number(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

Date dateValue(const Json& value, std::string_view key) {
    auto seconds = number(value);
    if (!seconds) mismatch(key, "an instant (seconds since 1970)");
    return Date::fromSeconds(*seconds);
}

}  // namespace

KeyedDecodingContainer::KeyedDecodingContainer(std::string_view json) {
    // Checked before parsing, so an oversized text costs no parse. Exactly kMaxCodedBytes bytes
    // still pass.
    if (json.size() > kMaxCodedBytes) {
        throw DecodingError("larger than " + std::to_string(kMaxCodedBytes) + " bytes");
    }
    // With exceptions off, a syntax error gives a discarded value, which becomes a DecodingError
    // instead of the library's own exception type.
    auto parsed = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions*/ false);
    if (parsed.is_discarded()) throw DecodingError("not JSON");
    if (!parsed.is_object()) throw DecodingError("not a JSON object");
    object_ = std::make_unique<const Json>(std::move(parsed));
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// complete type to delete it.
KeyedDecodingContainer::~KeyedDecodingContainer() = default;

namespace {

// The value under the key; null when the key is missing or holds null.
const Json* present(const Json& object, std::string_view key) {
    // The returned pointer refers into the container's object and is valid only as long as that
    // object lives.
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

std::optional<std::string> KeyedDecodingContainer::decodeStringIfPresent(std::string_view key) const {
    const Json* value = present(*object_, key);
    if (!value) return std::nullopt;
    if (!value->is_string()) mismatch(key, "a string");
    return value->get<std::string>();
}

std::optional<int64_t> KeyedDecodingContainer::decodeInt64IfPresent(std::string_view key) const {
    const Json* value = present(*object_, key);
    if (!value) return std::nullopt;
    // The parser stores negative whole numbers as signed and the others as unsigned, and
    // is_number_integer() is true for both. So -5 returns here and 5 goes through the range check
    // below.
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<int64_t>();
    if (value->is_number_unsigned()) {
        auto whole = value->get<uint64_t>();
        if (whole <= uint64_t(INT64_MAX)) return static_cast<int64_t>(whole);
    } else if (value->is_number_float()) {
        // A whole number written with a fraction part (25.0) is that number.
        double d = value->get<double>();
        // The bounds are -2^63, which fits, and 2^63, which does not, hence >= and <. Casting a
        // double outside them would be undefined.
        if (std::trunc(d) == d && d >= -9.2233720368547758e18 && d < 9.2233720368547758e18) {
            return static_cast<int64_t>(d);
        }
    }
    mismatch(key, "a whole number within the 64-bit range");
}

std::optional<Date> KeyedDecodingContainer::decodeDateIfPresent(std::string_view key) const {
    const Json* value = present(*object_, key);
    if (!value) return std::nullopt;
    return dateValue(*value, key);
}

std::optional<ClosedDateRange> KeyedDecodingContainer::decodeDateRangeIfPresent(std::string_view key) const {
    const Json* value = present(*object_, key);
    if (!value) return std::nullopt;
    if (!value->is_array() || value->size() != 2) mismatch(key, "a range of two instants [lower, upper]");
    ClosedDateRange range{dateValue((*value)[0], key), dateValue((*value)[1], key)};
    // Equal bounds are accepted, so [10, 10] is a valid range of a single instant.
    if (range.upperBound < range.lowerBound) {
        throw DecodingError("\"" + std::string(key) + "\": the lower bound is later than the upper bound");
    }
    return range;
}

std::string KeyedDecodingContainer::decodeString(std::string_view key) const {
    auto value = decodeStringIfPresent(key);
    if (!value) throw DecodingError("\"" + std::string(key) + "\": missing");
    return *value;
}

// Starting from an explicit object makes an encoder without values print {} rather than null.
KeyedEncodingContainer::KeyedEncodingContainer()
    : object_(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}

KeyedEncodingContainer::~KeyedEncodingContainer() = default;

void KeyedEncodingContainer::encode(std::string_view key, const std::string& value) {
    (*object_)[std::string(key)] = value;
}

void KeyedEncodingContainer::encode(std::string_view key, int64_t value) {
    (*object_)[std::string(key)] = value;
}

void KeyedEncodingContainer::encode(std::string_view key, Date value) {
    (*object_)[std::string(key)] = value.timeIntervalSince1970;
}

void KeyedEncodingContainer::encode(std::string_view key, const ClosedDateRange& value) {
    (*object_)[std::string(key)] = {value.lowerBound.timeIntervalSince1970, value.upperBound.timeIntervalSince1970};
}

// The replace handler writes invalid UTF-8 as the replacement character, where the default would
// make dump() throw.
std::string KeyedEncodingContainer::text() const {
    return object_->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace quillet::Platform::ActivityKit
