#pragma once

// Dual-key field tables of the month widget's render records: each field has a short key, written by the current
// writers, and a full-name key that older writers and the builder's compact projection use. DecodeWithFallback.h
// reads a record with its table.

#include <string_view>

#include "Platform/Foundation/JSONFields.h"

namespace quillet::Platform::JSON {

template <typename Record, typename Member>
struct FallbackField {
    std::string_view key;
    std::string_view fullKey;
    Member Record::*member;
};

template <typename Record, typename Member>
constexpr FallbackField<Record, Member> fallbackField(std::string_view key, std::string_view fullKey,
                                                      Member Record::*member) {
    return {key, fullKey, member};
}

// A record's dual-key table; each record read with decodeWithFallback specialises this.
template <typename T>
constexpr auto fallbackFields = nullptr;

}  // namespace quillet::Platform::JSON
