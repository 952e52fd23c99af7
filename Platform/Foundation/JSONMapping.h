#pragma once

// Records declare their JSON fields once, as a table of (key, member, rule); generic code decodes a record
// from simdjson On-Demand in one pass over the bytes and encodes it with nlohmann from the same table.
//
// Two codings:
// - mapper: the phone app's documents. A missing key, a null or a value of the wrong type gives the field's
//   default. Scalars convert as the phone app's mapper does: a text holding a whole number (or a decimal,
//   for reals) is read as that number, a number given for a text field becomes its decimal text, booleans
//   and numbers convert into each other (non-zero is true). Anything else (an object for a number, a text
//   that is not a number) is the default. Unknown keys are skipped; array elements that cannot be read are
//   skipped. Only broken JSON (bad syntax, truncation, invalid UTF-8) fails the document.
// - keyed: explicit coding. A value of the wrong type, or a missing required key, makes the record
//   unreadable; a missing key of a defaulted field keeps its default; null or missing gives none for an
//   optional field.

#include <simdjson.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace quillet::Platform::JSON {

enum class Coding { mapper, keyed };
enum class Rule { defaulted, required, optional, nullable };

template <typename Record, typename Member>
struct Field {
    std::string_view key;
    Member Record::*member;
    Rule rule;
};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// A field whose missing key keeps the member's default (or gives none, for a std::optional member).
template <typename Record, typename Member>
constexpr Field<Record, Member> field(std::string_view key, Member Record::*member) {
    return {key, member, IsOptional<Member>::value ? Rule::optional : Rule::defaulted};
}
// A field that keyed decoding requires.
template <typename Record, typename Member>
constexpr Field<Record, Member> required(std::string_view key, Member Record::*member) {
    return {key, member, Rule::required};
}
// An optional field written as null when none (others are left out when none).
template <typename Record, typename Member>
constexpr Field<Record, Member> nullable(std::string_view key, Member Record::*member) {
    return {key, member, Rule::nullable};
}

template <typename... F>
constexpr auto table(F... f) {
    return std::tuple<F...>(f...);
}

// A record's field table; each record specialises this.
template <typename T>
constexpr auto fields = nullptr;

template <typename T>
constexpr bool hasFields = !std::is_same_v<std::remove_cv_t<decltype(fields<T>)>, std::nullptr_t>;

// The outcome of decoding one value.
enum class Status { ok, mismatch, broken };

// Custom codings: specialise Codec<T> with
//   static Status decode(simdjson::ondemand::value&, T&, Coding);
//   static nlohmann::ordered_json encode(const T&);
template <typename T>
struct Codec;

namespace detail {

using simdjson::ondemand::json_type;
using Value = simdjson::ondemand::value;

inline Status errorStatus(simdjson::error_code e) {
    return (e == simdjson::INCORRECT_TYPE || e == simdjson::NUMBER_ERROR || e == simdjson::NUMBER_OUT_OF_RANGE)
               ? Status::mismatch
               : Status::broken;
}

// Parses a whole text as a number; none when any character is left over.
std::optional<double> textAsDouble(std::string_view text);
std::optional<int64_t> textAsInteger(std::string_view text);
std::string numberText(double v);
int64_t clampToInt64(double v);

Status readBool(Value& v, bool& out, Coding coding);
Status readInteger(Value& v, int64_t& out, Coding coding);
Status readDouble(Value& v, double& out, Coding coding);
Status readString(Value& v, std::string& out, Coding coding);

template <typename T>
Status decodeValue(Value& v, T& out, Coding coding);

template <typename Record>
Status decodeObject(Value& v, Record& out, Coding coding) {
    simdjson::ondemand::object object;
    if (auto e = v.get_object().get(object)) return errorStatus(e);
    constexpr size_t count = std::tuple_size_v<std::remove_cv_t<decltype(fields<Record>)>>;
    bool seen[count > 0 ? count : 1] = {};
    for (auto entry : object) {
        std::string_view key;
        if (auto e = entry.unescaped_key().get(key)) return Status::broken;
        Value value;
        if (auto e = entry.value().get(value)) return Status::broken;
        Status status = Status::ok;
        size_t index = 0;
        bool matched = false;
        std::apply(
            [&](const auto&... f) {
                (([&] {
                     size_t i = index++;
                     if (matched || f.key != key) return;
                     matched = true;
                     seen[i] = true;
                     auto& member = out.*(f.member);
                     using M = std::remove_reference_t<decltype(member)>;
                     M decoded{};
                     if constexpr (!IsOptional<M>::value) decoded = member;
                     Status s = decodeValue(value, decoded, coding);
                     if (s == Status::ok) {
                         member = std::move(decoded);
                     } else if (s == Status::broken || coding == Coding::keyed) {
                         status = s;
                     }
                 }()),
                 ...);
            },
            fields<Record>);
        if (status != Status::ok) return status;
    }
    if (coding == Coding::keyed) {
        size_t index = 0;
        bool missing = false;
        std::apply([&](const auto&... f) { ((missing |= (f.rule == Rule::required && !seen[index]), ++index), ...); },
                   fields<Record>);
        if (missing) return Status::mismatch;
    }
    return Status::ok;
}

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
template <typename T>
struct IsStringMap : std::false_type {};
template <typename T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};

template <typename T>
Status decodeValue(Value& v, T& out, Coding coding) {
    if constexpr (std::is_same_v<T, bool>) {
        return readBool(v, out, coding);
    } else if constexpr (std::is_integral_v<T>) {
        int64_t wide = 0;
        Status s = readInteger(v, wide, coding);
        if (s != Status::ok) return s;
        if (wide < int64_t(std::numeric_limits<T>::min()) ||
            (wide > 0 && uint64_t(wide) > uint64_t(std::numeric_limits<T>::max())))
            return Status::mismatch;
        out = static_cast<T>(wide);
        return Status::ok;
    } else if constexpr (std::is_floating_point_v<T>) {
        double d = 0;
        Status s = readDouble(v, d, coding);
        if (s == Status::ok) out = static_cast<T>(d);
        return s;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return readString(v, out, coding);
    } else if constexpr (IsOptional<T>::value) {
        bool isNull = false;
        if (auto e = v.is_null().get(isNull)) return errorStatus(e);
        if (isNull) {
            out.reset();
            return Status::ok;
        }
        typename T::value_type inner{};
        Status s = decodeValue(v, inner, coding);
        if (s == Status::ok) out = std::move(inner);
        return s;
    } else if constexpr (IsVector<T>::value) {
        simdjson::ondemand::array array;
        if (auto e = v.get_array().get(array)) return errorStatus(e);
        T items;
        for (auto element : array) {
            Value item;
            if (auto e = element.get(item)) return Status::broken;
            typename T::value_type decoded{};
            Status s = decodeValue(item, decoded, coding);
            if (s == Status::broken) return s;
            if (s == Status::ok) {
                items.push_back(std::move(decoded));
            } else if (coding == Coding::keyed) {
                return s;
            }
        }
        out = std::move(items);
        return Status::ok;
    } else if constexpr (IsStringMap<T>::value) {
        simdjson::ondemand::object object;
        if (auto e = v.get_object().get(object)) return errorStatus(e);
        T items;
        for (auto entry : object) {
            std::string_view key;
            if (auto e = entry.unescaped_key().get(key)) return Status::broken;
            Value item;
            if (auto e = entry.value().get(item)) return Status::broken;
            typename T::mapped_type decoded{};
            Status s = decodeValue(item, decoded, coding);
            if (s == Status::broken) return s;
            if (s == Status::ok) {
                items[std::string(key)] = std::move(decoded);
            } else if (coding == Coding::keyed) {
                return s;
            }
        }
        out = std::move(items);
        return Status::ok;
    } else if constexpr (hasFields<T>) {
        return decodeObject(v, out, coding);
    } else {
        return Codec<T>::decode(v, out, coding);
    }
}

template <typename T>
nlohmann::ordered_json encodeValue(const T& value);

template <typename Record>
nlohmann::ordered_json encodeObject(const Record& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... f) {
            (([&] {
                 const auto& member = record.*(f.member);
                 using M = std::remove_cvref_t<decltype(member)>;
                 if constexpr (IsOptional<M>::value) {
                     if (member) {
                         object[std::string(f.key)] = encodeValue(*member);
                     } else if (f.rule == Rule::nullable) {
                         object[std::string(f.key)] = nullptr;
                     }
                 } else {
                     object[std::string(f.key)] = encodeValue(member);
                 }
             }()),
             ...);
        },
        fields<Record>);
    return object;
}

template <typename T>
nlohmann::ordered_json encodeValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return value ? encodeValue(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(encodeValue(item));
        return array;
    } else if constexpr (IsStringMap<T>::value) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [key, item] : value) object[key] = encodeValue(item);
        return object;
    } else if constexpr (hasFields<T>) {
        return encodeObject(value);
    } else {
        return Codec<T>::encode(value);
    }
}

}  // namespace detail

// Decodes a value of type T from JSON bytes; none when the JSON is broken or (keyed) the value is unreadable.
// The bytes are read in place when capacity (the bytes' buffer size) leaves simdjson's padding spare.
template <typename T>
std::optional<T> decode(std::string_view bytes, Coding coding, size_t capacity) {
    static thread_local simdjson::ondemand::parser parser;
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
        view = simdjson::padded_string_view(bytes.data(), bytes.size(), capacity);
    } else {
        copy = simdjson::padded_string(bytes);
        view = copy;
    }
    simdjson::ondemand::document document;
    if (parser.iterate(view).get(document)) return std::nullopt;
    simdjson::ondemand::value root;
    if (document.get_value().get(root)) return std::nullopt;
    T out{};
    if (detail::decodeValue(root, out, coding) != Status::ok) return std::nullopt;
    // Trailing content after the root value makes the document broken.
    const char* trailing = nullptr;
    if (document.current_location().get(trailing) != simdjson::OUT_OF_BOUNDS) return std::nullopt;
    return out;
}

// Decodes from a string whose spare capacity may hold the padding (see Files reads).
template <typename T>
std::optional<T> decode(const std::string& bytes, Coding coding) {
    return decode<T>(std::string_view(bytes), coding, bytes.capacity());
}

template <typename T>
nlohmann::ordered_json encode(const T& value) {
    return detail::encodeValue(value);
}

// Compact UTF-8 JSON text.
template <typename T>
std::string encodeString(const T& value) {
    return encode(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace quillet::Platform::JSON
