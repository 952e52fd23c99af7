#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

namespace quillet::Platform::UI {

struct WebPDecodeOptions {
    double scale = 1;                        // pixels per point of the decoded image
    std::optional<Size> thumbnailPixelSize;  // the picture is shrunk to fit (never enlarged)
    bool preserveAspectRatio = true;
    std::optional<uint64_t> scaleDownLimitBytes;  // decoded pixels (4 bytes each) are kept under this
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The pixel size a picture of the given size is decoded at under the options; at least 1 x 1 and never
// above Bitmap::kMaxDimension on either side.
PixelSize webPDecodedPixelSize(int64_t width, int64_t height, const WebPDecodeOptions& options);

// Decodes a still WebP picture straight at its decoded size (libwebp scales while decoding, so a huge
// declared size never allocates a full-size buffer). None for bytes that are not a decodable WebP picture.
std::optional<Image> decodeWebP(std::string_view bytes, const WebPDecodeOptions& options);

}  // namespace quillet::Platform::UI
