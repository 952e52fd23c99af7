#include "Platform/ShareKit/URLQueryEncoding.h"

#include <cstring>

namespace quillet::Platform::ShareKit {

namespace {

bool isQueryAllowed(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("-._~!$&'()*+,;=:@/?", c) != nullptr;
}

}  // namespace

std::string percentEncodingForURLQuery(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isQueryAllowed(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace quillet::Platform::ShareKit
