// A skin image file (a WebP of any kind: lossy, lossless, animated) decoded as the widgets and the option previews
// decode it. Whatever it declares, the decoded picture stays within the options' limits, and a picture declaring
// more than the coder draws is refused before it is decoded.
#include <webp/decode.h>

#include "Platform/UI/WebPCoder.h"
#include "fuzz/support/FuzzEnvironment.h"

using namespace quillet;
using Platform::UI::decodeWebP;
using Platform::UI::WebPDecodeOptions;

namespace {

// The widgets' skin lookup (scale 3, 1.5 MiB) and the option preview's thumbnail (90 x 90, 256 KiB).
const WebPDecodeOptions kWidgetSkin{.scale = 3, .scaleDownLimitBytes = 1572864};
const WebPDecodeOptions kWidgetSkinAtSize{
    .scale = 3, .thumbnailPixelSize = {{420, 440}}, .scaleDownLimitBytes = 1572864};
const WebPDecodeOptions kPreview{
    .scale = 1, .thumbnailPixelSize = {{90, 90}}, .preserveAspectRatio = false, .scaleDownLimitBytes = 262144};

void check(const std::string& bytes, const WebPDecodeOptions& options) {
    auto image = decodeWebP(bytes, options);
    if (!image) return;
    int width = 0, height = 0;
    if (!WebPGetInfo(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &width, &height)) {
        fuzzing::fail("a picture was decoded from bytes without a WebP header");
    }
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > Platform::UI::kMaxWebPDeclaredPixels) {
        fuzzing::fail("a picture declaring more than the drawable size was decoded");
    }
    auto expected = Platform::UI::webPDecodedPixelSize(width, height, options);
    if (image->pixelWidth() != expected.width || image->pixelHeight() != expected.height) {
        fuzzing::fail("the decoded picture is not of the size the options give");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::setUp();
    const std::string bytes = fuzzing::text(data, size);
    for (const auto* options : {&kWidgetSkin, &kWidgetSkinAtSize, &kPreview}) check(bytes, *options);
    return 0;
}
