/*
 * Folds the bytes into a 64-bit state that wraps on overflow, then prints it zero-padded to a
 * fixed width.
 */
#include "Platform/Foundation/StableHash.h"

#include <cstdint>
#include <cstdio>

namespace quillet::Platform {

std::string stableHashText(std::string_view bytes) {
    uint64_t hash = 14695981039346656037ull;
    // Read as unsigned, because a negative char would sign-extend and disturb the upper bits too.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace quillet::Platform
