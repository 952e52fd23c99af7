#pragma once

#include <string>

namespace quillet::Platform::UUID {

// A new random (version 4) UUID in its 36-character upper-case text form.
std::string randomString();

}  // namespace quillet::Platform::UUID
