#pragma once

#include "Platform/UI/Color.h"

namespace quillet::Platform::ShareKit {

// The appearance a view is drawn in; unspecified draws as light.
enum class UserInterfaceStyle { unspecified, light, dark };

// The platform's tint: templates and buttons without a colour of their own are drawn in it.
inline constexpr UI::Color kSystemTintColor{0, 122 / 255.0, 1, 1};

// A colour that may depend on the appearance: it is resolved each time it is drawn, to its dark value in the
// dark appearance and to its light value otherwise.
class DynamicColor {
public:
    // The same colour in every appearance.
    DynamicColor(UI::Color color) : light_(color), dark_(color) {}  // NOLINT: a fixed colour is a dynamic one
    DynamicColor(UI::Color light, UI::Color dark) : light_(light), dark_(dark) {}

    UI::Color resolved(UserInterfaceStyle style) const { return style == UserInterfaceStyle::dark ? dark_ : light_; }
    // The colour with its alpha replaced in both appearances.
    DynamicColor withAlphaComponent(double alpha) const { return {light_.withAlpha(alpha), dark_.withAlpha(alpha)}; }

    bool operator==(const DynamicColor&) const = default;

private:
    UI::Color light_;
    UI::Color dark_;
};

}  // namespace quillet::Platform::ShareKit
