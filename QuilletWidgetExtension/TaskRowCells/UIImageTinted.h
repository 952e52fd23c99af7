#pragma once

#include <optional>

#include "Platform/UI/Color.h"
#include "Platform/UI/Image.h"

namespace quillet {

// The image's shape painted all over in the colour (its own colours are lost), drawn at the screen's scale: the
// colour fills the whole points of the image's size, kept only where the image is opaque, in proportion to its
// alpha. A fractional edge (14.5 points) stays transparent past the last whole point. None for an image
// without pixels.
std::optional<Platform::UI::Image> tinted(const Platform::UI::Image& image, const Platform::UI::Color& with);

}  // namespace quillet
