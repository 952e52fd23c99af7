/*
 * Wraps cairo image surfaces as shared, size-limited ARGB32 bitmaps and converts them from and to
 * PNG. New surfaces, whether blank or decoded, pass through adopt, which takes ownership, checks
 * them and settles the pixel format. The pixel reader depends on that single format. Code that
 * draws on a surface flushes it before its pixels are read directly.
 */
#include "Platform/UI/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace quillet::Platform::UI {

namespace {

// Borrows the PNG bytes, which must outlive the decoding call.
struct ReadCursor {
    const std::string* bytes;
    size_t offset = 0;
};

cairo_status_t readPNG(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The offset never passes the size, so the subtraction cannot wrap. A request for more than is
    // left fails as a whole, which makes a truncated PNG an error.
    if (cursor->bytes->size() - cursor->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t appendPNG(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::optional<Bitmap> Bitmap::adopt(cairo_surface_t* surface) {
    if (!surface) return std::nullopt;
    // Owned from here on, so each early return below also destroys the surface. Cairo reports
    // failure through a non-null surface with an error status, which needs releasing as well.
    std::shared_ptr<cairo_surface_t> owned(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        return std::nullopt;
    }
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        // Bring other formats (a PNG without alpha) to the one pixel layout the rest of the layer reads.
        int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        // create applies the size limits and calls adopt again, this time with ARGB32, so the
        // recursion ends after one step.
        auto converted = create(w, h);
        if (!converted) return std::nullopt;
        cairo_t* cr = cairo_create(converted->surface());
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(converted->surface());
        return converted;
    }
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w < 1 || h < 1 || w > kMaxDimension || h > kMaxDimension) return std::nullopt;
    return Bitmap(std::move(owned));
}

std::optional<Bitmap> Bitmap::create(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxDimension || height > kMaxDimension) return std::nullopt;
    return adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

std::optional<Bitmap> Bitmap::fromPNG(const std::string& bytes) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Input without the PNG signature is turned away before cairo sees it.
    if (bytes.size() < sizeof kSignature || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) {
        return std::nullopt;
    }
    ReadCursor cursor{&bytes};
    return adopt(cairo_image_surface_create_from_png_stream(readPNG, &cursor));
}

std::optional<std::string> Bitmap::toPNG() const {
    std::string bytes;
    cairo_surface_flush(surface_.get());
    if (cairo_surface_write_to_png_stream(surface_.get(), appendPNG, &bytes) != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return bytes;
}

int Bitmap::width() const {
    return cairo_image_surface_get_width(surface_.get());
}
int Bitmap::height() const {
    return cairo_image_surface_get_height(surface_.get());
}
int Bitmap::bytesPerRow() const {
    return cairo_image_surface_get_stride(surface_.get());
}
const unsigned char* Bitmap::pixels() const {
    return cairo_image_surface_get_data(surface_.get());
}

std::optional<Bitmap> Bitmap::redrawn(int width, int height, double alpha) const {
    auto target = create(width, height);
    if (!target) return std::nullopt;
    cairo_t* cr = cairo_create(target->surface());
    // Must come before the source is set, because cairo fixes the source to the transformation in
    // force at that moment. Going from 32 to 16 pixels gives a factor of 0.5.
    cairo_scale(cr, static_cast<double>(width) / this->width(), static_cast<double>(height) / this->height());
    cairo_set_source_surface(cr, surface_.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the border pixels outward; otherwise filtering would blend the edges with the
    // transparency outside the picture.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
    cairo_surface_flush(target->surface());
    return target;
}

// Returns 0 outside the picture, the same as for a fully transparent pixel.
uint32_t Bitmap::argbAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    uint32_t p;
    // Rows are stepped by the stride, which may exceed width * 4. Cairo stores a pixel as a
    // native-endian 32-bit number, so copying it whole puts alpha in the top byte on any machine.
    std::memcpy(&p, pixels() + static_cast<size_t>(y) * bytesPerRow() + static_cast<size_t>(x) * 4, 4);
    uint32_t a = p >> 24;
    // Also keeps the division below from dividing by zero.
    if (a == 0) return 0;
    // Adding a / 2 rounds to nearest: with a = 128, c = 64 gives 16384 / 128 = 128. The cap holds
    // a channel to one byte if it exceeds its alpha.
    auto unpremultiply = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (unpremultiply((p >> 16) & 0xff) << 16) | (unpremultiply((p >> 8) & 0xff) << 8) |
           unpremultiply(p & 0xff);
}

}  // namespace quillet::Platform::UI
