/*
 * Measures a label's text for layout and builds the view that draws it, using the same line count
 * for both so that they agree on the wrapping.
 */
#include "Platform/ShareKit/Label.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/TextMetrics.h"

namespace quillet::Platform::ShareKit {

size_t Label::lines(double width) const {
    // A negative limit becomes 0, no limit, before the cast to an unsigned type.
    return UI::TextMetrics::lineCount(text, font, width, static_cast<size_t>(std::max(numberOfLines, 0)));
}

std::optional<double> Label::intrinsicContentWidth() const {
    return std::ceil(UI::TextMetrics::width(text, font));
}

std::optional<double> Label::intrinsicContentHeight(double width) const {
    return std::ceil(static_cast<double>(lines(width)) * UI::TextMetrics::lineHeight(font));
}

UI::View Label::draw(UIViewProperties properties, std::vector<UI::View>, UserInterfaceStyle style) const {
    UILabelProperties label;
    static_cast<UIViewProperties&>(label) = std::move(properties);
    label.text = text;
    if (textColor) label.textColor = textColor->resolved(style);
    label.font = font;
    label.textAlignment = textAlignment;
    label.numberOfLines = numberOfLines;
    if (!text.empty()) {
        // The lines that fit the frame, at least the first (drawn cut off when the frame is shorter).
        auto fitting =
            static_cast<size_t>(std::floor(label.frame.size.height / UI::TextMetrics::lineHeight(font) + 1e-6));
        // A frame 50 high with lines of 20 fits 2, so a text of 5 lines shows 2. The 1e-6 keeps a
        // quotient such as 2.9999999 from losing a line.
        label.shownLines = static_cast<int>(std::min(lines(label.frame.size.width), std::max<size_t>(fitting, 1)));
    }
    return UIKitView(std::move(label));
}

}  // namespace quillet::Platform::ShareKit
