#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace quillet::Platform::UI {

// A decoded picture: premultiplied 32-bit ARGB pixels on a cairo image surface. Copies share the pixels; a
// bitmap is not changed once it has been handed out.
class Bitmap {
public:
    // Pictures larger than this on either side are refused, so a hostile size never allocates.
    static constexpr int kMaxDimension = 16384;

    // A transparent bitmap of the given pixel size; none for a size out of 1...kMaxDimension.
    static std::optional<Bitmap> create(int width, int height);
    // Decodes PNG bytes; none when they are not a readable PNG.
    static std::optional<Bitmap> fromPNG(const std::string& bytes);
    // Takes over a cairo image surface (ARGB32); none when it is not a usable one.
    static std::optional<Bitmap> adopt(cairo_surface_t* surface);

    // The picture encoded as PNG bytes (with its alpha); none when encoding fails.
    std::optional<std::string> toPNG() const;

    int width() const;
    int height() const;
    int bytesPerRow() const;
    const unsigned char* pixels() const;
    cairo_surface_t* surface() const { return surface_.get(); }

    // The picture drawn into a new bitmap of the given pixel size, over the whole rectangle, at the given alpha.
    std::optional<Bitmap> redrawn(int width, int height, double alpha = 1) const;
    // The pixel at (x, y), unpremultiplied, as 0xAARRGGBB.
    uint32_t argbAt(int x, int y) const;

private:
    explicit Bitmap(std::shared_ptr<cairo_surface_t> surface) : surface_(std::move(surface)) {}
    std::shared_ptr<cairo_surface_t> surface_;
};

}  // namespace quillet::Platform::UI
