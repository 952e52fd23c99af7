#pragma once

#include <optional>
#include <string>

#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

// A single-line text field: its text, or its placeholder while the text is empty.
class TextField : public View {
public:
    std::string text;
    std::string placeholder;
    std::optional<DynamicColor> textColor;  // none: the platform's default
    UI::Font font = UI::Font::system(17);

    std::optional<double> intrinsicContentWidth() const override;
    std::optional<double> intrinsicContentHeight(double width) const override;

protected:
    UI::View draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const override;
};

}  // namespace quillet::Platform::ShareKit
