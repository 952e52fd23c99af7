#pragma once

#include <optional>

#include "Platform/ShareKit/View.h"
#include "Platform/UI/Image.h"

namespace quillet::Platform::ShareKit {

// An image view: its image scaled to its frame, drawn as it is or, as a template, in its tint colour. It asks
// for the image's size in points and takes no touches by default.
class ImageView : public View {
public:
    ImageView() { userInteractionEnabled = false; }

    UI::Image image;  // empty: nothing drawn
    bool drawsImageAsTemplate = false;
    std::optional<DynamicColor> tintColor;  // none: the platform's tint

    std::optional<double> intrinsicContentWidth() const override;
    std::optional<double> intrinsicContentHeight(double width) const override;

protected:
    UI::View draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const override;
};

}  // namespace quillet::Platform::ShareKit
