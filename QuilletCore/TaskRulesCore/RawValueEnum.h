#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {

// Enumerations stored as their raw texts. An enumeration specialises rawValues with its texts in case order.
template <typename E>
constexpr auto rawValues = nullptr;

template <typename E>
std::string_view rawValue(E value) {
    return rawValues<E>[static_cast<size_t>(value)];
}

// The case whose raw text is the given one; none for an unrecognised text.
template <typename E>
std::optional<E> fromRawValue(std::string_view text) {
    for (size_t i = 0; i < rawValues<E>.size(); ++i) {
        if (rawValues<E>[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

// JSON coding of a raw-value enumeration: written as its raw text; read strictly unless a fallback case is
// given, which then stands for any unrecognised text (a value that is not a text is still unreadable).
template <typename E, bool HasFallback = false, E Fallback = E{}>
struct RawValueCodec {
    static Platform::JSON::Status decode(simdjson::ondemand::value& v, E& out, Platform::JSON::Coding) {
        std::string_view text;
        if (auto e = v.get_string().get(text)) return Platform::JSON::detail::errorStatus(e);
        auto value = fromRawValue<E>(text);
        if (!value && HasFallback) value = Fallback;
        if (!value) return Platform::JSON::Status::mismatch;
        out = *value;
        return Platform::JSON::Status::ok;
    }
    static nlohmann::ordered_json encode(const E& value) { return std::string(rawValue(value)); }
};

}  // namespace quillet
