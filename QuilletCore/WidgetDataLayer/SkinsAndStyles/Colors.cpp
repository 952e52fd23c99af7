/*
 * Builds colours from a packed RGB number or a hex string.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"

namespace quillet {

// Bits above the low 24 are ignored, as alpha has its own parameter: 0xFF8000 gives red 1, green
// 128/255 and blue 0.
UIColor::UIColor(uint32_t rgb, double alpha)
    : Platform::UI::Color{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha} {}

UIColor::UIColor(std::optional<std::string_view> hexString) : Platform::UI::Color{Color::fromHexString(hexString)} {}

}  // namespace quillet
