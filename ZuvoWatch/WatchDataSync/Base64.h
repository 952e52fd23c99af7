#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Base64 of chunked payloads: the standard alphabet with "=" padding, no line breaks.
namespace quillet::Base64 {

std::string encode(std::string_view bytes);
// Strict: none for a length that is not a multiple of 4, a character outside the alphabet (white space included),
// or padding anywhere but at the end.
std::optional<std::string> decode(std::string_view text);

}  // namespace quillet::Base64
