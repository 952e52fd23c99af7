#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

// Text operations carried next to the data layer. Each is a pure function of its text (the receiver) and
// arguments. Positions and lengths count characters (user-perceived characters of the UTF-8 text).
namespace quillet {

// The first n characters when n is less than the length; otherwise the whole text (a negative n gives "").
std::string substringTo(std::string_view text, int64_t n);
// The characters from position n on when n is less than the length; otherwise "" (a negative n gives all).
std::string substringFrom(std::string_view text, int64_t n);

struct TextRange {
    int64_t location = 0;
    int64_t length = 0;
};
// The characters [location, location + length) when location >= 0, length >= 0 and location + length is
// strictly less than the length of the text; otherwise "" (so a range ending at the text's end gives "").
std::string subString(std::string_view text, TextRange rang);

// The JSON value of the text when its top level is an object or an array; none otherwise (also for "").
std::optional<nlohmann::json> jsonStringToAny(std::string_view text);

// The text read as a 32-bit float (C-library syntax, the whole text, no leading blank) and formatted as a
// decimal number in the device locale with the given positive format, grouping size and separator, decimal
// separator and exactly `digits` fraction digits; the text unchanged when it is not such a number.
std::string dividingAmountFormat(std::string_view text, int64_t groupingSize, const std::string& positiveFormat,
                                 const std::string& groupStr, const std::string& decimalStr, int64_t digits);

struct INVESTNumberParts {
    std::string prefixStr;
    std::string suffixStr;
    bool operator==(const INVESTNumberParts&) const = default;
};
// Splits the text after the first match of "^[^0-9].*[^0-9]" (case-insensitive, "." not crossing a line end):
// the match, and everything after it; both empty when nothing matches.
INVESTNumberParts extractINVESTNumberPreSuffix(std::string_view text);

// True when "^[^0-9].*[0-9]+$" (case-insensitive) matches: a first character that is not a digit and digits at
// the end.
bool checkINVESTNumberName(std::string_view text);

}  // namespace quillet
