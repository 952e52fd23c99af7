#pragma once

#include <optional>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

namespace quillet {

// A swatch of one colour at the screen's scale, not opaque: the whole rectangle, or, with a corner radius above
// 0, the rounded rectangle of that radius (the corners outside it stay transparent). None when no bitmap can be
// made for the size (zero, negative or too large). The large list widget and the intents extension's colour
// previews both draw their swatches with it.
std::optional<Platform::UI::Image> colorSwatchImage(const Platform::UI::Color& color, Platform::UI::Size size,
                                                    double cornerRadius);

}  // namespace quillet
