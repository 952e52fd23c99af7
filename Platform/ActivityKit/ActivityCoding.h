#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"

// The content-state coder of live activities: how an activity's attributes and content state travel between the
// app that publishes them and the extension that draws them. A coded value is one JSON object; an instant is a
// number of seconds since 1970 (fractions allowed); a closed range of instants is [lower, upper].
namespace quillet::Platform::ActivityKit {

// The largest coded attributes or content state the system hands over.
inline constexpr size_t kMaxCodedBytes = 4096;

// A value that cannot be decoded; the message names the key and what was wrong.
class DecodingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClosedDateRange {
    Date lowerBound;
    Date upperBound;
    bool operator==(const ClosedDateRange&) const = default;
};

// The keyed container a value is decoded from. A missing key and a null are both absent; a present value of
// another type throws DecodingError.
class KeyedDecodingContainer {
public:
    // Throws DecodingError when the text is longer than kMaxCodedBytes, is not JSON or is not a JSON object.
    explicit KeyedDecodingContainer(std::string_view json);
    ~KeyedDecodingContainer();
    KeyedDecodingContainer(const KeyedDecodingContainer&) = delete;
    KeyedDecodingContainer& operator=(const KeyedDecodingContainer&) = delete;

    std::optional<std::string> decodeStringIfPresent(std::string_view key) const;
    // A whole number within the signed 64-bit range.
    std::optional<int64_t> decodeInt64IfPresent(std::string_view key) const;
    std::optional<Date> decodeDateIfPresent(std::string_view key) const;
    // Two instants, the lower bound not later than the upper.
    std::optional<ClosedDateRange> decodeDateRangeIfPresent(std::string_view key) const;
    // A required text: a missing key or a null throws too.
    std::string decodeString(std::string_view key) const;

private:
    std::unique_ptr<const nlohmann::json> object_;
};

// The keyed container a value is encoded into; keys keep the order they are written in.
class KeyedEncodingContainer {
public:
    KeyedEncodingContainer();
    ~KeyedEncodingContainer();
    KeyedEncodingContainer(const KeyedEncodingContainer&) = delete;
    KeyedEncodingContainer& operator=(const KeyedEncodingContainer&) = delete;

    void encode(std::string_view key, const std::string& value);
    void encode(std::string_view key, int64_t value);
    void encode(std::string_view key, Date value);
    void encode(std::string_view key, const ClosedDateRange& value);
    // Writes nothing for an absent value (no null).
    template <typename T>
    void encodeIfPresent(std::string_view key, const std::optional<T>& value) {
        if (value) encode(key, *value);
    }

    // Compact UTF-8 JSON text.
    std::string text() const;

private:
    std::unique_ptr<nlohmann::ordered_json> object_;
};

}  // namespace quillet::Platform::ActivityKit
