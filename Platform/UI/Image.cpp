/*
 * Builds images by kind and measures and compares them. Only fromBitmap stores pixels, so an asset
 * or symbol reference has zero size and differs from others by name.
 */
#include "Platform/UI/Image.h"

namespace quillet::Platform::UI {

Image Image::fromBitmap(Bitmap bitmap, double scale, std::string name) {
    Image image;
    image.source_ = Source::bitmap;
    image.bitmap_ = std::move(bitmap);
    // size() divides by the scale, so zero, a negative number or NaN becomes 1.
    image.scale_ = scale > 0 ? scale : 1;
    image.name_ = std::move(name);
    return image;
}

Image Image::named(std::string name) {
    Image image;
    image.source_ = Source::asset;
    image.name_ = std::move(name);
    return image;
}

Image Image::systemName(std::string name) {
    Image image;
    image.source_ = Source::symbol;
    image.name_ = std::move(name);
    return image;
}

Size Image::size() const {
    if (!bitmap_) return {};
    // 300 pixels at scale 3 give 100 points.
    return {bitmap_->width() / scale_, bitmap_->height() / scale_};
}

bool Image::operator==(const Image& other) const {
    // The presence test comes first, so both bitmaps exist when their surfaces are compared.
    bool samePixels = bitmap_.has_value() == other.bitmap_.has_value() &&
                      (!bitmap_ || bitmap_->surface() == other.bitmap_->surface());
    return source_ == other.source_ && samePixels && name_ == other.name_ && scale_ == other.scale_;
}

}  // namespace quillet::Platform::UI
