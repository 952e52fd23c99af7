#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "Platform/Foundation/JSONFields.h"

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
// given, which then stands for any unrecognised text (a value that is not a text is still unreadable). Defined in
// RawValueCoding.h; the source that owns an enumeration instantiates its coding there.
template <typename E, bool HasFallback = false, E Fallback = E{}>
struct RawValueCodec {
    static Platform::JSON::Status decode(Platform::JSON::Input in, E& out, Platform::JSON::Coding);
    static nlohmann::ordered_json encode(const E& value);
};

}  // namespace quillet
