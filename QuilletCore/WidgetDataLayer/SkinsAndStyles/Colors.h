#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/UI/Color.h"

namespace quillet {

// The platform colour as the phone app's colours reach the widgets: made from a hex colour text ("#" optional,
// RRGGBB or AARRGGBB, either letter case), and the shared palette of fixed colours (each call a new colour).
class UIColor : public Platform::UI::Color {
public:
    // Never fails. An absent or empty text is opaque white. Otherwise the text is trimmed of white space and
    // line breaks, upper-cased and one leading "#" dropped; its leading hexadecimal digits (after an optional
    // "0X") are one number, of which the lowest three bytes are red, green and blue. Only a text of exactly
    // eight characters (after the "#") has an alpha, from the fourth byte; any other text is opaque. A text with
    // no leading digit is black.
    explicit UIColor(std::optional<std::string_view> hexString);

    static UIColor colorFFFFFF() { return {0xFFFFFF, 1.0}; }
    static UIColor color000000() { return {0x000000, 1.0}; }
    static UIColor color3875F7() { return {0x3875F7, 1.0}; }
    static UIColor color20305B() { return {0x20305B, 1.0}; }
    static UIColor colorF7F9FD() { return {0xF7F9FD, 1.0}; }
    static UIColor color8C95AB() { return {0x8C95AB, 1.0}; }
    static UIColor colorD2DBE4() { return {0xD2DBE4, 0.6}; }
    static UIColor colorShadowColor() { return {0x000000, 0.2}; }
    static UIColor colorEF4A5E() { return {0xEF4A5E, 1.0}; }
    static UIColor color3C4B71() { return {0x3C4B71, 1.0}; }
    static UIColor color3FB4FF() { return {0x3FB4FF, 1.0}; }
    static UIColor color66BF3F() { return {0x66BF3F, 1.0}; }
    static UIColor colorACC8FF() { return {0xACC8FF, 1.0}; }
    static UIColor color2962FF() { return {0x2962FF, 1.0}; }
    static UIColor color4988FF() { return {0x4988FF, 1.0}; }
    static UIColor color0025B4() { return {0x0025B4, 1.0}; }
    static UIColor colorB0D5FF() { return {0xB0D5FF, 1.0}; }
    static UIColor color3063FF() { return {0x3063FF, 1.0}; }
    static UIColor color1D43F2() { return {0x1D43F2, 1.0}; }
    static UIColor colorF4C06E() { return {0xF4C06E, 1.0}; }
    static UIColor color3C63FF() { return {0x3C63FF, 1.0}; }
    static UIColor colorFFCD0C() { return {0xFFCD0C, 1.0}; }
    static UIColor colorFFD964() { return {0xFFD964, 1.0}; }
    static UIColor colorF3B568() { return {0xF3B568, 1.0}; }
    static UIColor color8BB2FF() { return {0x8BB2FF, 1.0}; }
    static UIColor color3594FF() { return {0x3594FF, 1.0}; }
    static UIColor color004EFF() { return {0x004EFF, 1.0}; }
    static UIColor color1A40DA() { return {0x1A40DA, 1.0}; }
    static UIColor color3C3C43() { return {0x3C3C43, 0.3}; }
    static UIColor colorF4F5F7() { return {0xF4F5F7, 1.0}; }
    static UIColor color3351D4() { return {0x3351D4, 1.0}; }
    static UIColor color33D8D8D8() { return {0xD8D8D8, 0.2}; }
    static UIColor colorA7D3FF() { return {0xA7D3FF, 1.0}; }
    static UIColor colorD6D6D6() { return {0xD6D6D6, 1.0}; }
    static UIColor colorDC7346() { return {0xDC7346, 1.0}; }
    static UIColor colorF2D798() { return {0xF2D798, 1.0}; }
    static UIColor colorD96432() { return {0xD96432, 1.0}; }
    static UIColor color212121() { return {0x212121, 1.0}; }
    static UIColor colorE26339() { return {0xE26339, 1.0}; }
    static UIColor color08182E() { return {0x08182E, 1.0}; }
    static UIColor colorDF7E4E() { return {0xDF7E4E, 1.0}; }
    static UIColor color303F80() { return {0x303F80, 1.0}; }
    static UIColor colorFFAB03() { return {0xFFAB03, 1.0}; }

private:
    UIColor(uint32_t rgb, double alpha);
};

}  // namespace quillet
