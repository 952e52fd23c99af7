/*
 * Paints a single-colour swatch into a new bitmap with cairo and wraps it as an image. The size is
 * checked in points, then in pixels, before anything is allocated; drawing is done in points under
 * a scaled context, and the finished bitmap is moved into the image along with the same scale.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ColorSwatchImage.h"

#include <cairo.h>

#include <cmath>

#include "Platform/Foundation/Environment.h"

namespace quillet {

std::optional<Platform::UI::Image> colorSwatchImage(const Platform::UI::Color& color, Platform::UI::Size size,
                                                    double cornerRadius) {
    double scale = Platform::Environment::current().screenScale;
    // The negated test also catches NaN, which a plain scale <= 0 would let through.
    if (!(scale > 0)) scale = 1;
    if (!(size.width > 0 && size.height > 0)) return std::nullopt;
    // Rounded up so that a part pixel still gets room: 10.5 points at scale 3 is 31.5, so 32
    // pixels.
    double pixelWidth = std::ceil(size.width * scale), pixelHeight = std::ceil(size.height * scale);
    // Compared as doubles, before the casts below, because converting a value beyond int's range
    // is undefined.
    if (!(pixelWidth <= Platform::UI::Bitmap::kMaxDimension && pixelHeight <= Platform::UI::Bitmap::kMaxDimension)) {
        return std::nullopt;
    }
    auto bitmap = Platform::UI::Bitmap::create(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight));
    if (!bitmap) return std::nullopt;

    cairo_t* cr = cairo_create(bitmap->surface());
    cairo_scale(cr, scale, scale);
    if (cornerRadius > 0) {
        // The rounded rectangle as the clip; a radius beyond half a side is limited to it, as the platform does.
        double r = std::min(cornerRadius, std::min(size.width, size.height) / 2);
        // Cairo's y axis points down, so the arcs run clockwise from the top right corner, and
        // cairo joins each to the next with a straight side.
        cairo_new_sub_path(cr);
        cairo_arc(cr, size.width - r, r, r, -M_PI / 2, 0);
        cairo_arc(cr, size.width - r, size.height - r, r, 0, M_PI / 2);
        cairo_arc(cr, r, size.height - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
    cairo_rectangle(cr, 0, 0, size.width, size.height);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixels before the bitmap is moved from on the next line.
    cairo_surface_flush(bitmap->surface());
    return Platform::UI::Image::fromBitmap(std::move(*bitmap), scale);
}

}  // namespace quillet
