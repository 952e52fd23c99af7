#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

namespace quillet::Platform::UI {

// The most pixels a WebP picture (an animation: its canvas) may declare: 2048 x 2048, more than four times the
// pixels of the largest widget of a phone. Larger pictures are refused before anything is allocated for them: a
// lossless picture is decoded at its full size whatever size it is drawn at, so a few kilobytes declaring
// 16000 x 16000 pixels would otherwise take a gigabyte.
inline constexpr uint64_t kMaxWebPDeclaredPixels = 2048 * 2048;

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

// Decodes a WebP picture (lossy, lossless, or the first frame of an animation) straight at its decoded size:
// libwebp scales while decoding. None for bytes that are not a decodable WebP picture, and for a picture that
// declares more than kMaxWebPDeclaredPixels.
std::optional<Image> decodeWebP(std::string_view bytes, const WebPDecodeOptions& options);

}  // namespace quillet::Platform::UI
