#include "QuilletCore/WidgetDataLayer/Colors.h"

#include <string>

#include "Platform/Foundation/Text.h"

namespace quillet {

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

}  // namespace

UIColor::UIColor(uint32_t rgb, double alpha)
    : Platform::UI::Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha} {}

UIColor::UIColor(std::optional<std::string_view> hexString) : Platform::UI::Color{1, 1, 1, 1} {
    if (!hexString || hexString->empty()) return;

    std::string upper = Platform::Text::uppercased(Platform::Text::trimmingWhitespaceAndNewlines(*hexString));
    std::string_view digits = upper;
    if (!digits.empty() && digits.front() == '#') digits.remove_prefix(1);

    uint64_t value = scanHex(digits);
    red = static_cast<double>((value >> 16) & 0xFF) / 255.0;
    green = static_cast<double>((value >> 8) & 0xFF) / 255.0;
    blue = static_cast<double>(value & 0xFF) / 255.0;
    alpha = Platform::Text::characterCount(digits) == 8 ? static_cast<double>((value >> 24) & 0xFF) / 255.0 : 1.0;
}

}  // namespace quillet
