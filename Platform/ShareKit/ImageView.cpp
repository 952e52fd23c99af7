/*
 * Reports an image's size for layout and passes the image on for drawing, with a tint only when it
 * is a template.
 */
#include "Platform/ShareKit/ImageView.h"

namespace quillet::Platform::ShareKit {

std::optional<double> ImageView::intrinsicContentWidth() const {
    // An empty image states no size at all, rather than a size of 0.
    if (image.isEmpty()) return std::nullopt;
    return image.size().width;
}

std::optional<double> ImageView::intrinsicContentHeight(double) const {
    if (image.isEmpty()) return std::nullopt;
    return image.size().height;
}

UI::View ImageView::draw(UIViewProperties properties, std::vector<UI::View>, UserInterfaceStyle style) const {
    UIImageViewProperties imageView;
    static_cast<UIViewProperties&>(imageView) = std::move(properties);
    imageView.image = image;
    // Without the template flag the tint stays unset, even if tintColor has a value.
    if (drawsImageAsTemplate) imageView.tintColor = tintColor ? tintColor->resolved(style) : kSystemTintColor;
    return UIKitView(std::move(imageView));
}

}  // namespace quillet::Platform::ShareKit
