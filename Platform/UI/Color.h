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
    // The same colour with its alpha replaced.
    Color withAlpha(double a) const { return {red, green, blue, a}; }

    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color systemGray() { return {142 / 255.0, 142 / 255.0, 147 / 255.0, 1}; }
};

enum class ColorScheme { light, dark };

}  // namespace quillet::Platform::UI
