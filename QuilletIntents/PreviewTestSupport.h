#pragma once

// Fixtures of the option preview tests (the extension's and the host's): WebP skin files and PNG checks.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/UI/Bitmap.h"
#include "Platform/UI/WebPTestSupport.h"
#include "QuilletIntents/PreviewMemoryCache.h"

namespace quillet::testing {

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
