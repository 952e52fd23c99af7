#include "Platform/UI/WebPCoder.h"

#include <cairo.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>

namespace quillet::Platform::UI {

namespace {

PixelSize scaledBy(double w, double h, double ratio) {
    return {static_cast<int>(std::max(1.0, std::floor(w * ratio))),
            static_cast<int>(std::max(1.0, std::floor(h * ratio)))};
}

}  // namespace

PixelSize webPDecodedPixelSize(int64_t width, int64_t height, const WebPDecodeOptions& options) {
    double w = static_cast<double>(std::max<int64_t>(width, 1));
    double h = static_cast<double>(std::max<int64_t>(height, 1));
    if (const auto& t = options.thumbnailPixelSize;
        t && t->width > 0 && t->height > 0 && (t->width < w || t->height < h)) {
        if (options.preserveAspectRatio) {
            auto fitted = scaledBy(w, h, std::min(t->width / w, t->height / h));
            w = fitted.width;
            h = fitted.height;
        } else {
            w = std::max(1.0, std::floor(std::min(w, t->width)));
            h = std::max(1.0, std::floor(std::min(h, t->height)));
        }
    }
    if (options.scaleDownLimitBytes && w * h * 4 > static_cast<double>(*options.scaleDownLimitBytes)) {
        auto capped = scaledBy(w, h, std::sqrt(static_cast<double>(*options.scaleDownLimitBytes) / (w * h * 4)));
        w = capped.width;
        h = capped.height;
    }
    double longest = std::max(w, h);
    if (longest > Bitmap::kMaxDimension) {
        auto capped = scaledBy(w, h, Bitmap::kMaxDimension / longest);
        w = capped.width;
        h = capped.height;
    }
    return {static_cast<int>(w), static_cast<int>(h)};
}

std::optional<Image> decodeWebP(std::string_view bytes, const WebPDecodeOptions& options) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    WebPDecoderConfig config;
    if (bytes.empty() || !WebPInitDecoderConfig(&config)) return std::nullopt;
    if (WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK) return std::nullopt;
    if (config.input.width < 1 || config.input.height < 1 || config.input.has_animation) return std::nullopt;

    auto size = webPDecodedPixelSize(config.input.width, config.input.height, options);
    auto bitmap = Bitmap::create(size.width, size.height);
    if (!bitmap) return std::nullopt;
    cairo_surface_t* surface = bitmap->surface();
    cairo_surface_flush(surface);

    if (size.width != config.input.width || size.height != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = size.width;
        config.options.scaled_height = size.height;
    }
    // cairo keeps premultiplied ARGB in native-endian 32-bit words.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    config.output.colorspace = MODE_bgrA;
#else
    config.output.colorspace = MODE_Argb;
#endif
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = cairo_image_surface_get_data(surface);
    config.output.u.RGBA.stride = cairo_image_surface_get_stride(surface);
    config.output.u.RGBA.size = static_cast<size_t>(config.output.u.RGBA.stride) * size.height;
    VP8StatusCode status = WebPDecode(data, bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return std::nullopt;
    cairo_surface_mark_dirty(surface);
    return Image::fromBitmap(std::move(*bitmap), options.scale);
}

}  // namespace quillet::Platform::UI
