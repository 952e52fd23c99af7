/*
 * Sizes a one-line field from its font's text metrics and draws it as a text field node carrying
 * the properties every view has plus its own.
 */
#include "Platform/ShareKit/TextField.h"

#include <algorithm>
#include <cmath>

#include "Platform/UI/TextMetrics.h"

namespace quillet::Platform::ShareKit {

std::optional<double> TextField::intrinsicContentWidth() const {
    // The wider of the two counts, so the width does not drop below the placeholder's while a
    // short text is shown.
    return std::ceil(std::max(UI::TextMetrics::width(text, font), UI::TextMetrics::width(placeholder, font)));
}

std::optional<double> TextField::intrinsicContentHeight(double) const {
    return std::ceil(UI::TextMetrics::lineHeight(font));
}

// The subviews are dropped: this node is built without any.
UI::View TextField::draw(UIViewProperties properties, std::vector<UI::View>, UserInterfaceStyle style) const {
    UITextFieldProperties field;
    static_cast<UIViewProperties&>(field) = std::move(properties);
    field.text = text;
    field.placeholder = placeholder;
    if (textColor) field.textColor = textColor->resolved(style);
    field.font = font;
    return UIKitView(std::move(field));
}

}  // namespace quillet::Platform::ShareKit
