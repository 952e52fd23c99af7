#pragma once

#include <optional>
#include <string>

#include "Platform/UI/Bitmap.h"
#include "Platform/UI/Geometry.h"

namespace quillet::Platform::UI {

// An image as views and the image services hand it around: a decoded bitmap with its scale (pixels per
// point), a reference to an asset or a system symbol by name, or empty (no pixels, zero size).
class Image {
public:
    enum class Source { empty, bitmap, asset, symbol };

    Image() = default;
    static Image fromBitmap(Bitmap bitmap, double scale = 1, std::string name = {});
    // A reference to the program's asset of that name, resolved when drawn.
    static Image named(std::string name);
    static Image systemName(std::string name);

    Source source() const { return source_; }
    bool isEmpty() const { return source_ == Source::empty; }
    const std::optional<Bitmap>& bitmap() const { return bitmap_; }
    const std::string& name() const { return name_; }
    double scale() const { return scale_; }
    // Size in points: pixels divided by scale; zero for an image without pixels.
    Size size() const;
    int pixelWidth() const { return bitmap_ ? bitmap_->width() : 0; }
    int pixelHeight() const { return bitmap_ ? bitmap_->height() : 0; }

    bool operator==(const Image& other) const;

private:
    Source source_ = Source::empty;
    std::optional<Bitmap> bitmap_;
    std::string name_;
    double scale_ = 1;
};

}  // namespace quillet::Platform::UI
