/*
 * Recolours an image with cairo in two passes: it fills a new bitmap with the tint, then keeps
 * that fill only as far as the source is opaque. Sizes are in points and become pixels through the
 * screen scale, so the source may have another resolution than the result.
 */
#include "QuilletWidgetExtension/TaskRowCells/UIImageTinted.h"

#include <cairo.h>

#include <cmath>

#include "Platform/Foundation/Environment.h"

namespace quillet {

std::optional<Platform::UI::Image> tinted(const Platform::UI::Image& image, const Platform::UI::Color& with) {
    const auto& source = image.bitmap();
    if (!source) return std::nullopt;
    auto points = image.size();
    double scale = Platform::Environment::current().screenScale;
    if (!(scale > 0)) scale = 1;
    double pixelWidth = std::ceil(points.width * scale), pixelHeight = std::ceil(points.height * scale);
    // Written as a negated test so that a size that is not a number also gives none.
    if (!(pixelWidth <= Platform::UI::Bitmap::kMaxDimension && pixelHeight <= Platform::UI::Bitmap::kMaxDimension)) {
        return std::nullopt;
    }
    auto target = Platform::UI::Bitmap::create(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight));
    if (!target) return std::nullopt;

    cairo_t* cr = cairo_create(target->surface());
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgba(cr, with.red, with.green, with.blue, with.alpha);
    cairo_rectangle(cr, 0, 0, std::trunc(points.width), std::trunc(points.height));
    cairo_fill(cr);
    // Destination-in: the fill survives where the image is opaque, in proportion to its alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_scale(cr, points.width / source->width(), points.height / source->height());
    // Both scales multiply: a 29-pixel source of 14.5 points at scale 2 gets 2 × 14.5 / 29 = 1.
    // They must be set before this call, because cairo ties the source to the matrix in force
    // here.
    cairo_set_source_surface(cr, source->surface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target->surface());
    return Platform::UI::Image::fromBitmap(std::move(*target), scale, image.name());
}

}  // namespace quillet
