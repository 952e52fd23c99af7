/*
 * Draws preview images with cairo: one function crops artwork to a rounded square, the other puts
 * a faint outline round a swatch. Both check the source, make a Canvas, draw in points and end
 * with finish, which turns the canvas into an Image. The square uses the screen's scale, the
 * outline the swatch's own.
 */
#include "QuilletIntents/PreviewDrawing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "QuilletIntents/OptionPreviewNames.h"

namespace quillet {

using Platform::UI::Bitmap;
using Platform::UI::Image;

namespace {

// A transparent bitmap of the point size at the scale, and a context on it that draws in points.
struct Canvas {
    Bitmap bitmap;
    cairo_t* cr;

    // Sizes round up, so a fraction of a pixel is not cut off; 30 points at scale 3 give 90
    // pixels. The test is negated so that NaN fails it too, before the casts to int.
    static std::optional<Canvas> make(double width, double height, double scale) {
        double pixelWidth = std::ceil(width * scale), pixelHeight = std::ceil(height * scale);
        if (!(pixelWidth >= 1 && pixelHeight >= 1 && pixelWidth <= Bitmap::kMaxDimension &&
              pixelHeight <= Bitmap::kMaxDimension)) {
            return std::nullopt;
        }
        auto bitmap = Bitmap::create(static_cast<int>(pixelWidth), static_cast<int>(pixelHeight));
        if (!bitmap) return std::nullopt;
        cairo_t* cr = cairo_create(bitmap->surface());
        cairo_scale(cr, scale, scale);
        return Canvas{std::move(*bitmap), cr};
    }

    // Call it once, as the last step: it destroys the context, flushes pending drawing and moves
    // the bitmap out.
    Image finish(double scale) {
        cairo_destroy(cr);
        cairo_surface_flush(bitmap.surface());
        return Image::fromBitmap(std::move(bitmap), scale);
    }
};

void addRoundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // A radius above half the shorter side would make the corner arcs overlap.
    double r = std::min(radius, std::min(width, height) / 2);
    cairo_new_sub_path(cr);
    // Angles run clockwise on screen because y points down, so -M_PI / 2 is the top. The arcs go
    // from top right round to top left, and cairo joins them with the straight edges.
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Draws the image's pixels into the rectangle (in points) of the context.
void drawImage(cairo_t* cr, const Image& image, double x, double y, double width, double height) {
    const auto& bitmap = *image.bitmap();
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // From here one unit is one source pixel: 60 pixels drawn 30 points wide give a factor of 0.5.
    cairo_scale(cr, width / bitmap.width(), height / bitmap.height());
    cairo_set_source_surface(cr, bitmap.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the border pixels outwards, so smoothing at the edges does not mix in transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, bitmap.width(), bitmap.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

double screenScale() {
    double scale = Platform::Environment::current().screenScale;
    return scale > 0 ? scale : 1;
}

}  // namespace

std::optional<Image> squareArtwork(const Image& image) {
    auto size = image.size();
    if (!(size.width > 0 && size.height > 0) || !image.bitmap()) return std::nullopt;
    double scale = screenScale();
    auto canvas = Canvas::make(kPreviewSide, kPreviewSide, scale);
    if (!canvas) return std::nullopt;
    addRoundedRectangle(canvas->cr, 0, 0, kPreviewSide, kPreviewSide, kPreviewCornerRadius);
    cairo_clip(canvas->cr);
    // For 60 x 30 points the ratios are 0.5 and 1; taking 1 gives w = 60 and x = -15, and the clip
    // removes 15 points on each side.
    double s = std::max(kPreviewSide / size.width, kPreviewSide / size.height);
    double w = size.width * s, h = size.height * s;
    drawImage(canvas->cr, image, (kPreviewSide - w) / 2, (kPreviewSide - h) / 2, w, h);
    return canvas->finish(scale);
}

std::optional<Image> outlinedSwatch(const Image& swatch) {
    auto size = swatch.size();
    if (!(size.width > 0 && size.height > 0) || !swatch.bitmap()) return std::nullopt;
    double e = swatch.scale() / 2;
    auto canvas = Canvas::make(size.width + 2 * e, size.height + 2 * e, swatch.scale());
    if (!canvas) return std::nullopt;
    cairo_t* cr = canvas->cr;
    // The stroke is centred on this path. At scale 3, e is 1.5, so 0.75 points fall outside the
    // swatch and 0.75 inside, where the swatch drawn afterwards covers them.
    addRoundedRectangle(cr, e, e, size.width, size.height, kPreviewCornerRadius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_set_line_width(cr, e);
    cairo_stroke(cr);
    drawImage(cr, swatch, e, e, size.width, size.height);
    return canvas->finish(swatch.scale());
}

}  // namespace quillet
