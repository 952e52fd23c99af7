/*
 * Checks URL texts and percent-encodes bytes by walking the text once, byte by byte, without
 * splitting it into scheme, host or path.
 */
#include "Platform/Foundation/URL.h"

#include <cctype>
#include <cstring>

namespace quillet::Platform::URL {

namespace {
bool isUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
}  // namespace

bool isValid(std::string_view text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '%') {
            // i + 2 is the second digit's index: in "a%2" i is 1 and 3 reaches the size, so the
            // text fails.
            if (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
                return false;
            }
            i += 2;
        } else if (!isUnreserved(c) && (c == 0 || !std::strchr(":/?#[]@!$&'()*+,;=", c))) {
            // NUL is tested on its own because strchr would find it as the list's terminator.
            return false;
        }
    }
    return true;
}

std::string percentEncode(std::string_view text, std::string_view kept) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // NUL becomes "%00" even when kept holds one.
        if (alphanumeric || (c != 0 && kept.find(static_cast<char>(c)) != std::string_view::npos)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half comes first: 0xE6 gives "E", then "6".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string percentEncodePathSegment(std::string_view text) {
    return percentEncode(text, "-._~");
}

}  // namespace quillet::Platform::URL
