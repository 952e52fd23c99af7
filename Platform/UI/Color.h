#pragma once

#include <optional>
#include <string_view>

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
    // The platform's standard colours (`.gray`, `.blue`, `.red`).
    static constexpr Color systemGray() { return {142.0 / 255, 142.0 / 255, 147.0 / 255, 1}; }
    static constexpr Color systemBlue() { return {0, 122.0 / 255, 1, 1}; }
    static constexpr Color systemRed() { return {1, 59.0 / 255, 48.0 / 255, 1}; }
    // An opaque grey of the given white level (`Color(white:)`).
    static constexpr Color whiteLevel(double level) { return {level, level, level, 1}; }

    // A colour from a hex text, as the phone app writes its colours; never fails. An absent or empty text is
    // opaque white. Otherwise the text is trimmed of white space and line breaks, upper-cased and one leading "#"
    // dropped; its leading hexadecimal digits (after an optional "0X") are one number, of which the lowest three
    // bytes are red, green and blue. Only a text of exactly eight characters (after the "#") has an alpha, from
    // the fourth byte; any other text is opaque. A text with no leading digit is black.
    static Color fromHexString(std::optional<std::string_view> hexString);
};

enum class ColorScheme { light, dark };

}  // namespace quillet::Platform::UI
