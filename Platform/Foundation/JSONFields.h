#pragma once

// Records declare their JSON fields once, as a table of (key, member, rule); generic code decodes a record
// from simdjson On-Demand in one pass over the bytes and encodes it with nlohmann from the same table.
//
// Two codings:
// - mapper: the phone app's documents. A missing key, a null or a value of the wrong type gives the field's
//   default. Scalars convert as the phone app's mapper does: a text holding a number is read as that number
//   (a decimal text for an integer field gives its whole part), a number given for a text field becomes its
//   decimal text, booleans and numbers convert into each other (non-zero is true; the texts "true"/"yes" and
//   "false"/"no", in any case, are booleans). Anything else (an object for a number, a text that is not a
//   number) is the default. A number beyond an integer field's range saturates at the nearest end. Unknown
//   keys are skipped; array elements and map values that cannot be read are left out.
// - keyed: explicit coding. A value of the wrong type (a text for a number, a fraction or an out-of-range
//   number for an integer, a null for a field that is not optional), or a missing required key, makes the
//   record unreadable; a missing key of a defaulted field keeps its default; null or missing gives none for an
//   optional field.
// In both codings broken JSON fails the whole document: bad syntax anywhere (skipped values are checked too),
// truncation, invalid UTF-8, nesting deeper than kMaxDepth, or content after the root value.
//
// This header is what a record's header needs: the field tables, the custom-coding hook and the declarations
// of decode and encode. The machinery (simdjson and nlohmann) is in JSONMapping.h, which only the sources that
// decode or encode include. A record header names the codings its source instantiates with
// QUILLET_JSON_EXTERN_CODING, so its callers use them without compiling them; any other type is decoded and
// encoded only where JSONMapping.h is included (elsewhere the call does not link).

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace quillet::Platform::JSON {

enum class Coding { mapper, keyed };
enum class Rule { defaulted, required, optional, nullable };

inline constexpr int kMaxDepth = 256;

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

// The document value a custom coding reads: a simdjson On-Demand value, opened by JSONMapping.h.
struct Input;

// Custom codings: specialise Codec<T> with
//   static Status decode(Input, T&, Coding);
//   static nlohmann::ordered_json encode(const T&);
// and define them where JSONMapping.h is included. decode leaves out unchanged unless it returns ok; a value it
// returns mismatch for without reading is then skipped and checked by the caller.
template <typename T>
struct Codec;

// Decodes a value of type T (a record, array or map: the root is an object or an array) from JSON bytes, passing
// over one leading byte-order mark; none when the JSON is broken or (keyed) the value is unreadable. The bytes are read
// in place when capacity (the size of the buffer holding them) leaves simdjson's padding spare.
template <typename T>
std::optional<T> decode(std::string_view bytes, Coding coding, size_t capacity);

// Decodes from a string whose spare capacity may hold the padding (see Files reads).
template <typename T>
std::optional<T> decode(const std::string& bytes, Coding coding) {
    return decode<T>(std::string_view(bytes), coding, bytes.capacity());
}

template <typename T>
nlohmann::ordered_json encode(const T& value);

// Compact UTF-8 JSON text.
template <typename T>
std::string encodeString(const T& value);

// The mapper's scalar rules, for settings values that follow them.
namespace detail {

// A number's whole part (toward zero), saturated at the ends of the 64-bit range; 0 for NaN.
int64_t saturatingInt64(double v);
// A number's text for a text field: whole numbers in digits, others in the shortest exact form.
std::string numberText(double v);

}  // namespace detail

}  // namespace quillet::Platform::JSON

// In a record's header: its source instantiates decode, encode and encodeString of the type (a type name
// without commas), so that callers link to them instead of compiling them.
#define QUILLET_JSON_EXTERN_CODING(T)                                                                             \
    extern template std::optional<T> quillet::Platform::JSON::decode<T>(std::string_view,                         \
                                                                        quillet::Platform::JSON::Coding, size_t); \
    extern template nlohmann::ordered_json quillet::Platform::JSON::encode<T>(const T&);                          \
    extern template std::string quillet::Platform::JSON::encodeString<T>(const T&)

// In the record's source, after JSONMapping.h: the instantiations its header names.
#define QUILLET_JSON_CODING(T)                                                                                      \
    template std::optional<T> quillet::Platform::JSON::decode<T>(std::string_view, quillet::Platform::JSON::Coding, \
                                                                 size_t);                                           \
    template nlohmann::ordered_json quillet::Platform::JSON::encode<T>(const T&);                                   \
    template std::string quillet::Platform::JSON::encodeString<T>(const T&)
