#pragma once

namespace quillet::Platform::UI {

// A colour as red, green, blue and alpha components in 0...1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const Color&) const = default;
    Color opacity(double a) const { return {red, green, blue, alpha * a}; }
};

enum class ColorScheme { light, dark };

}  // namespace quillet::Platform::UI
