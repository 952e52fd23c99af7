/*
 * Turns WebP bytes into an Image whose pixels are decoded directly at the wanted size. decodeWebP
 * reads the header, checks the declared size, has webPDecodedPixelSize work out the target and
 * then takes the still or the animation path. Both paths end in decodeInto, where libwebp writes
 * into the pixels of a cairo surface. A failed step gives nullopt, so a partly decoded bitmap is
 * never handed out.
 */
#include "Platform/UI/WebPCoder.h"

#include <cairo.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quillet::Platform::UI {

namespace {

// Rounding down keeps the result within the limit the ratio came from, and the minimum of 1 keeps
// a thin picture from vanishing: 200 x 3 at 0.25 gives 50 x 1, not 50 x 0.
PixelSize scaledBy(double w, double h, double ratio) {
    return {static_cast<int>(std::max(1.0, std::floor(w * ratio))),
            static_cast<int>(std::max(1.0, std::floor(h * ratio)))};
}

bool isDrawableSize(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 &&
           static_cast<uint64_t>(width) * static_cast<uint64_t>(height) <= kMaxWebPDeclaredPixels;
}

// Decodes one still WebP bitstream (a whole file, or a frame of an animation) into the bitmap, scaled to its size
// while decoding.
bool decodeInto(const uint8_t* data, size_t size, Bitmap& bitmap) {
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config) || WebPGetFeatures(data, size, &config.input) != VP8_STATUS_OK) return false;
    // For an animation decodeWebP has checked only the canvas, so the size in the frame's own
    // bitstream is checked here as well.
    if (!isDrawableSize(config.input.width, config.input.height) || config.input.has_animation) return false;
    cairo_surface_t* surface = bitmap.surface();
    // Cairo needs a flush before its pixels are written directly and a mark_dirty afterwards, or
    // it may work from stale contents.
    cairo_surface_flush(surface);
    if (bitmap.width() != config.input.width || bitmap.height() != config.input.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = bitmap.width();
        config.options.scaled_height = bitmap.height();
    }
    // cairo keeps premultiplied ARGB in native-endian 32-bit words.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    config.output.colorspace = MODE_bgrA;
#else
    config.output.colorspace = MODE_Argb;
#endif
    // With external memory libwebp writes straight into the surface, and WebPFreeDecBuffer leaves
    // that memory alone because the surface still owns it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = cairo_image_surface_get_data(surface);
    config.output.u.RGBA.stride = cairo_image_surface_get_stride(surface);
    config.output.u.RGBA.size = static_cast<size_t>(config.output.u.RGBA.stride) * bitmap.height();
    VP8StatusCode status = WebPDecode(data, size, &config);
    WebPFreeDecBuffer(&config.output);
    cairo_surface_mark_dirty(surface);
    return status == VP8_STATUS_OK;
}

std::optional<Bitmap> decodeStill(const uint8_t* data, size_t size, PixelSize decoded) {
    auto bitmap = Bitmap::create(decoded.width, decoded.height);
    if (!bitmap || !decodeInto(data, size, *bitmap)) return std::nullopt;
    return bitmap;
}

// The first frame of an animation as it shows on the canvas (transparent where the frame does not reach), at the
// canvas's decoded size. Only that frame is decoded, scaled while decoding, so no full-size canvas is allocated.
std::optional<Bitmap> decodeFirstFrame(const uint8_t* data, size_t size, PixelSize decoded) {
    WebPData whole{data, size};
    std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)> demuxer(WebPDemux(&whole), &WebPDemuxDelete);
    if (!demuxer) return std::nullopt;
    const double canvasWidth = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_WIDTH);
    const double canvasHeight = WebPDemuxGetI(demuxer.get(), WEBP_FF_CANVAS_HEIGHT);
    WebPIterator frame;
    // Frames are numbered from 1; asking for 0 would give the last one.
    if (!WebPDemuxGetFrame(demuxer.get(), 1, &frame)) return std::nullopt;
    // Declared after the demuxer and so destroyed before it: the iterator has to be released while
    // the demuxer still exists.
    std::unique_ptr<WebPIterator, decltype(&WebPDemuxReleaseIterator)> release(&frame, &WebPDemuxReleaseIterator);
    if (canvasWidth < 1 || canvasHeight < 1) return std::nullopt;

    // The frame's size and offset both follow the canvas's ratios: on a 40 x 40 canvas decoded at
    // 20 x 20, a 20 x 20 frame at (10, 10) becomes 10 x 10 at (5, 5).
    const double sx = decoded.width / canvasWidth, sy = decoded.height / canvasHeight;
    auto frameBitmap = decodeStill(frame.fragment.bytes, frame.fragment.size,
                                   {std::max(1, static_cast<int>(std::lround(frame.width * sx))),
                                    std::max(1, static_cast<int>(std::lround(frame.height * sy)))});
    if (!frameBitmap) return std::nullopt;
    if (frameBitmap->width() == decoded.width && frameBitmap->height() == decoded.height) return frameBitmap;

    auto canvas = Bitmap::create(decoded.width, decoded.height);
    if (!canvas) return std::nullopt;
    cairo_t* cr = cairo_create(canvas->surface());
    // Whole-pixel offsets let cairo copy the frame without blending neighbouring pixels.
    cairo_set_source_surface(cr, frameBitmap->surface(), std::round(frame.x_offset * sx),
                             std::round(frame.y_offset * sy));
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(canvas->surface());
    return canvas;
}

}  // namespace

// Applies three limits in turn, thumbnail, byte count and longest side, each starting from the
// size the one before left and none enlarging it.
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
            // Each side is cut on its own here: 1000 x 500 with a 420 x 800 thumbnail gives 420 x
            // 500.
            w = std::max(1.0, std::floor(std::min(w, t->width)));
            h = std::max(1.0, std::floor(std::min(h, t->height)));
        }
    }
    if (options.scaleDownLimitBytes && w * h * 4 > static_cast<double>(*options.scaleDownLimitBytes)) {
        // Bytes shrink with the square of the ratio, hence the root: 1092 x 1146 under 1572864
        // bytes is scaled by about 0.5605 to 612 x 642, which takes 1571616.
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
    WebPBitstreamFeatures features;
    if (bytes.empty() || WebPGetFeatures(data, bytes.size(), &features) != VP8_STATUS_OK) return std::nullopt;
    // The declared size (an animation's canvas) is checked before anything is allocated for the picture.
    if (!isDrawableSize(features.width, features.height)) return std::nullopt;
    auto decoded = webPDecodedPixelSize(features.width, features.height, options);
    auto bitmap = features.has_animation ? decodeFirstFrame(data, bytes.size(), decoded)
                                         : decodeStill(data, bytes.size(), decoded);
    if (!bitmap) return std::nullopt;
    return Image::fromBitmap(std::move(*bitmap), options.scale);
}

}  // namespace quillet::Platform::UI
