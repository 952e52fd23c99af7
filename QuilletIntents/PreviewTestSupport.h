#pragma once

// Fixtures of the option preview tests (the extension's and the host's): WebP skin files and PNG checks.
#include <webp/encode.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Bitmap.h"
#include "QuilletIntents/PreviewMemoryCache.h"

namespace quillet::testing {

// A lossless WebP picture of w x h pixels in one opaque colour 0xRRGGBB.
inline std::string webpPicture(int w, int h, uint32_t rgb) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(rgb >> 16);
        rgba[i + 1] = static_cast<uint8_t>(rgb >> 8);
        rgba[i + 2] = static_cast<uint8_t>(rgb);
        rgba[i + 3] = 255;
    }
    uint8_t* out = nullptr;
    size_t size = WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out);
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    return bytes;
}

// The pixel at the middle of a PNG, as 0xAARRGGBB; none when the bytes are not a PNG.
inline std::optional<uint32_t> centrePixel(const std::string& png) {
    auto bitmap = Platform::UI::Bitmap::fromPNG(png);
    if (!bitmap) return std::nullopt;
    return bitmap->argbAt(bitmap->width() / 2, bitmap->height() / 2);
}

// The preview memory cache lives as long as the process: a test starts from an empty one.
inline void forgetPreviewsInMemory() {
    previewMemoryCache().removeAllObjects();
}

}  // namespace quillet::testing
