#pragma once

#include <optional>

#include "Platform/UI/Image.h"

// The drawing steps of option previews, on off-screen bitmaps at the screen's scale.
namespace quillet {

// The image drawn centred into a 30 x 30 point square clipped to corner radius 6, scaled to fill it (the larger
// of the two ratios; the overflow is cut off). None for an image without a positive size or when no bitmap can
// be made.
std::optional<Platform::UI::Image> squareArtwork(const Platform::UI::Image& image);

// The white swatch's outline: the swatch drawn into a canvas e = half its scale (in points) larger on every
// side, over a rounded rectangle (radius 6) stroked in black at alpha 0.2 with line width e, at the swatch's
// scale. None when the swatch has no pixels or no bitmap can be made.
std::optional<Platform::UI::Image> outlinedSwatch(const Platform::UI::Image& swatch);

}  // namespace quillet
