#pragma once

#include <cstdint>

#include "Platform/ShareKit/DynamicColor.h"
#include "Platform/UI/Color.h"

namespace quillet {

// The share screen's palette. The three screen colours depend on the appearance and are resolved each time
// they are drawn.
class CustomColors {
public:
    // 0xRRGGBB: red from bits 16-23, green 8-15, blue 0-7, each over 255; the alpha as given.
    static Platform::UI::Color colorWithHex(uint32_t hex, double alpha);
    // 0x031B38 in the light appearance, white in the dark one.
    static Platform::ShareKit::DynamicColor textColor();
    // White in the light appearance, 0x1A1A1A in the dark one.
    static Platform::ShareKit::DynamicColor bgColor();
    // White in the light appearance, 0x1A1A1A at alpha 0.1 in the dark one.
    static Platform::ShareKit::DynamicColor cardColor();
};

}  // namespace quillet
