/*
 * Splits hex numbers into colour channels and pairs them as light and dark colours, the light one
 * first; 0x1A1A1A gives 26 / 255, about 0.1, in each channel.
 */
#include "QuilletShare/CustomColors.h"

namespace quillet {

using Platform::ShareKit::DynamicColor;
using Platform::UI::Color;

// Bits above 23 are masked away, so opacity comes only from the second argument.
Color CustomColors::colorWithHex(uint32_t hex, double alpha) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0, alpha};
}

DynamicColor CustomColors::textColor() {
    return {colorWithHex(0x031B38, 1), Color::white()};
}

DynamicColor CustomColors::bgColor() {
    return {colorWithHex(0xFFFFFF, 1), colorWithHex(0x1A1A1A, 1)};
}

DynamicColor CustomColors::cardColor() {
    return {colorWithHex(0xFFFFFF, 1), colorWithHex(0x1A1A1A, 0.1)};
}

}  // namespace quillet
