#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet::Platform::UI {

enum class Weight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };
enum class FontDesign { standard, rounded, serif, monospaced };
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption,
    caption2
};

// A font as a view asks for it: the system font at a size, a named font, or a text style; with an optional
// weight and design.
struct Font {
    double size = 17;
    std::optional<std::string> name;  // a custom font family; none for the system font
    std::optional<TextStyle> textStyle;
    std::optional<Weight> weight;
    FontDesign design = FontDesign::standard;

    bool operator==(const Font&) const = default;

    static Font system(double size, std::optional<Weight> weight = std::nullopt,
                       FontDesign design = FontDesign::standard) {
        return {.size = size, .weight = weight, .design = design};
    }
    static Font custom(std::string name, double size) { return {.size = size, .name = std::move(name)}; }
    static Font style(TextStyle style, std::optional<Weight> weight = std::nullopt) {
        return {.textStyle = style, .weight = weight};
    }
};

std::string_view name(Weight value);
std::string_view name(FontDesign value);
std::string_view name(TextStyle value);

}  // namespace quillet::Platform::UI
