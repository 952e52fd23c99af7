#pragma once

#include <optional>
#include <string>

#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

// A label: text in a font and colour, on as many lines as `numberOfLines` allows (0: as many as it needs).
// It asks for the size of its text, wrapped to its width; when its frame is shorter, it shows the lines that
// fit. It takes no touches by default.
class Label : public View {
public:
    Label() { userInteractionEnabled = false; }

    std::string text;
    std::optional<DynamicColor> textColor;  // none: the platform's default
    UI::Font font = UI::Font::system(17);
    UI::TextAlignment textAlignment = UI::TextAlignment::leading;
    int numberOfLines = 1;

    std::optional<double> intrinsicContentWidth() const override;
    std::optional<double> intrinsicContentHeight(double width) const override;

protected:
    UI::View draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const override;

private:
    size_t lines(double width) const;
};

}  // namespace quillet::Platform::ShareKit
