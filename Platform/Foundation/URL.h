#pragma once

#include <string>
#include <string_view>

namespace quillet::Platform::URL {

// Whether the text parses as a URL: not empty, only the characters a URL may hold, and every "%" followed by two
// hex digits (a text with a space, for example, does not parse).
bool isValid(std::string_view text);

// The text made safe as one URL path segment: every byte but letters, digits and "-._~" percent-encoded.
std::string percentEncodePathSegment(std::string_view text);

}  // namespace quillet::Platform::URL
