#pragma once

#include <string>
#include <string_view>

namespace quillet::Platform::ShareKit {

// The text percent-encoded with the platform's URL-query-allowed character set: letters, digits, "-._~", the
// sub-delimiters "!$&'()*+,;=", ":", "@", "/" and "?" stay; every other byte of the UTF-8 text becomes "%"
// and two upper-case hex digits (so a space is %20, "#" %23, "%" itself %25).
std::string percentEncodingForURLQuery(std::string_view text);

}  // namespace quillet::Platform::ShareKit
