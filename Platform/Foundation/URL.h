#pragma once

#include <string>
#include <string_view>

namespace quillet::Platform::URL {

// Whether the text parses as a URL: not empty, only the characters a URL may hold, and every "%" followed by two
// hex digits (a text with a space, for example, does not parse).
bool isValid(std::string_view text);

// The text with every byte that is neither an ASCII letter or digit nor one of kept percent-encoded: "%" and two
// upper-case hex digits (a byte of a multi-byte UTF-8 character is encoded on its own).
std::string percentEncode(std::string_view text, std::string_view kept);

// The text made safe as one URL path segment: every byte but letters, digits and "-._~" percent-encoded.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace quillet::Platform::URL
