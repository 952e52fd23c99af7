/*
 * Reads and writes enumerations as JSON strings: decoding looks the string up in the enumeration's
 * raw-text table, and encoding writes the table's entry for the value.
 */
#pragma once

// The JSON coding of raw-value enumerations declared in RawValueEnum.h.

#include <string>
#include <string_view>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/RawValueEnum.h"

namespace quillet {

template <typename E, bool HasFallback, E Fallback>
Platform::JSON::Status RawValueCodec<E, HasFallback, Fallback>::decode(Platform::JSON::Input in, E& out,
                                                                       Platform::JSON::Coding) {
    std::string_view text;
    if (auto e = in.value.get_string().get(text)) return Platform::JSON::detail::errorStatus(e);
    auto value = fromRawValue<E>(text);
    // Only a string that matched no case gets here, as other JSON values have already returned; on
    // a mismatch out keeps its earlier value.
    if (!value && HasFallback) value = Fallback;
    if (!value) return Platform::JSON::Status::mismatch;
    out = *value;
    return Platform::JSON::Status::ok;
}

template <typename E, bool HasFallback, E Fallback>
nlohmann::ordered_json RawValueCodec<E, HasFallback, Fallback>::encode(const E& value) {
    return std::string(rawValue(value));
}

}  // namespace quillet
