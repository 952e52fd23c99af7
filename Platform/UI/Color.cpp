#include "Platform/UI/Color.h"

#include <cstdint>
#include <string>

#include "Platform/Foundation/Text.h"

namespace quillet::Platform::UI {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The leading hexadecimal number of a text, after an optional "0x" or "0X"; 0 when there is no digit. Digits
// beyond sixteen push the first ones out, so the lowest bytes are always the last digits read.
uint64_t scanHex(std::string_view text) {
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    uint64_t value = 0;
    for (char c : text) {
        int digit = hexDigit(c);
        if (digit < 0) break;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return value;
}

double byteAt(uint64_t value, int shift) {
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

}  // namespace

Color Color::fromHexString(std::optional<std::string_view> hexString) {
    if (!hexString || hexString->empty()) return white();
    std::string upper = Text::uppercased(Text::trimmingWhitespaceAndNewlines(*hexString));
    std::string_view digits = upper;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);
    uint64_t value = scanHex(digits);
    return {byteAt(value, 16), byteAt(value, 8), byteAt(value, 0),
            Text::characterCount(digits) == 8 ? byteAt(value, 24) : 1.0};
}

}  // namespace quillet::Platform::UI
