#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace quillet::Platform::Store {

// One stored value: none (NULL), an integer (booleans are 0 and 1) or a text.
using Value = std::variant<std::monostate, int64_t, std::string>;
// The values of one object, one per column of its entity.
using Row = std::vector<Value>;

// The types an attribute may have.
enum class AttributeType { integer64, boolean, string };

// Orders two values as SQLite orders them: none first, then integers, then texts byte by byte.
int compareValues(const Value& a, const Value& b);

// How an attribute member's type is stored. Integer and Boolean attributes are plain scalars; a text is
// std::string (none reads as the empty text) or std::optional<std::string> (may hold none).
template <typename T>
struct ValueCoding;

template <>
struct ValueCoding<int64_t> {
    static constexpr AttributeType type = AttributeType::integer64;
    static constexpr bool optional = false;
    static Value encode(int64_t v) { return v; }
    static void decode(const Value& v, int64_t& out) {
        if (const auto* i = std::get_if<int64_t>(&v)) out = *i;
    }
};

template <>
struct ValueCoding<bool> {
    static constexpr AttributeType type = AttributeType::boolean;
    static constexpr bool optional = false;
    static Value encode(bool v) { return int64_t{v ? 1 : 0}; }
    static void decode(const Value& v, bool& out) {
        if (const auto* i = std::get_if<int64_t>(&v)) out = *i != 0;
    }
};

template <>
struct ValueCoding<std::string> {
    static constexpr AttributeType type = AttributeType::string;
    static constexpr bool optional = false;
    static Value encode(const std::string& v) { return v; }
    static void decode(const Value& v, std::string& out) {
        const auto* s = std::get_if<std::string>(&v);
        out = s ? *s : std::string();
    }
};

template <>
struct ValueCoding<std::optional<std::string>> {
    static constexpr AttributeType type = AttributeType::string;
    static constexpr bool optional = true;
    static Value encode(const std::optional<std::string>& v) { return v ? Value(*v) : Value(); }
    static void decode(const Value& v, std::optional<std::string>& out) {
        const auto* s = std::get_if<std::string>(&v);
        out = s ? std::optional<std::string>(*s) : std::nullopt;
    }
};

// A value for a predicate or a default from a C++ value: integers, booleans (as 0 or 1), texts, none.
inline Value makeValue(std::nullopt_t) {
    return {};
}
inline Value makeValue(bool v) {
    return int64_t{v ? 1 : 0};
}
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Value makeValue(T v) {
    return static_cast<int64_t>(v);
}
inline Value makeValue(std::string v) {
    return v;
}
inline Value makeValue(const char* v) {
    return std::string(v);
}
inline Value makeValue(const std::optional<std::string>& v) {
    return v ? Value(*v) : Value();
}

}  // namespace quillet::Platform::Store
