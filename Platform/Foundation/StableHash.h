#pragma once

#include <string>
#include <string_view>

namespace quillet::Platform {

// A 64-bit FNV-1a hash of the bytes as 16 lower-case hexadecimal digits: the same in every process and build, for
// names that several processes must agree on.
std::string stableHashText(std::string_view bytes);

}  // namespace quillet::Platform
