// The printed names of the layer's enumerations.

#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/TextContent.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// The enumerator's integer value is the index, so a value of 1 prints "middle". The entries have
// to stand in the order of the enumerators, and a new enumerator needs its entry here: the lookup
// has no bounds check, and a value past the end would read outside the array. The other table
// lookups below rest on the same rule.
std::string_view name(TruncationMode value) {
    // The views point to string literals, which live as long as the program, so a caller may keep
    // the returned view.
    static constexpr std::string_view names[] = {"head", "middle", "tail"};
    return names[static_cast<int>(value)];
}

std::string_view name(ButtonStyle value) {
    static constexpr std::string_view names[] = {"automatic", "plain", "borderless"};
    return names[static_cast<int>(value)];
}

std::string_view name(ContentTransition value) {
    static constexpr std::string_view names[] = {"identity", "opacity", "interpolate", "numericText"};
    return names[static_cast<int>(value)];
}

std::string_view name(HierarchicalLevel value) {
    static constexpr std::string_view names[] = {"primary", "secondary", "tertiary", "quaternary"};
    return names[static_cast<int>(value)];
}

std::string_view name(SymbolRenderingMode value) {
    static constexpr std::string_view names[] = {"monochrome", "multicolor", "hierarchical", "palette"};
    return names[static_cast<int>(value)];
}

std::string_view name(TitleDisplayMode value) {
    // `inline` is a C++ keyword, so the enumerator behind the second entry cannot be spelled like
    // its printed name.
    static constexpr std::string_view names[] = {"automatic", "inline", "large"};
    return names[static_cast<int>(value)];
}

std::string_view name(DateStyle value) {
    static constexpr std::string_view names[] = {"time", "date", "relative", "offset", "timer"};
    return names[static_cast<int>(value)];
}

// Matches whole values, not the single edges within one: horizontal prints as "horizontal", not as
// leading and trailing.
std::string_view name(Edges value) {
    switch (value) {
        case Edges::top:
            return "top";
        case Edges::leading:
            return "leading";
        case Edges::bottom:
            return "bottom";
        case Edges::trailing:
            return "trailing";
        case Edges::horizontal:
            return "horizontal";
        case Edges::vertical:
            return "vertical";
        case Edges::all:
            return "all";
    }
    // Reached by a value equal to none of the cases, which then prints like all the edges
    // together.
    return "all";
}

std::string_view name(HorizontalAlignment value) {
    switch (value) {
        case HorizontalAlignment::leading:
            return "leading";
        case HorizontalAlignment::center:
            return "center";
        case HorizontalAlignment::trailing:
            return "trailing";
    }
    return "center";
}

std::string_view name(VerticalAlignment value) {
    switch (value) {
        case VerticalAlignment::top:
            return "top";
        case VerticalAlignment::center:
            return "center";
        case VerticalAlignment::bottom:
            return "bottom";
        case VerticalAlignment::firstTextBaseline:
            return "firstTextBaseline";
        case VerticalAlignment::lastTextBaseline:
            return "lastTextBaseline";
    }
    return "center";
}

// Joins the two axes into one name, with the vertical alignment choosing the row and the
// horizontal one the column: bottom with trailing reads names[2][2], "bottomTrailing".
std::string_view name(const Alignment& value) {
    static constexpr std::string_view names[3][3] = {
        {"topLeading", "top", "topTrailing"},
        {"leading", "center", "trailing"},
        {"bottomLeading", "bottom", "bottomTrailing"},
    };
    // Whatever is neither top nor bottom takes the middle row, so the two text baselines print
    // like center: firstTextBaseline with leading gives "leading", and the printed name does not
    // tell them apart.
    int row = value.vertical == VerticalAlignment::top ? 0 : value.vertical == VerticalAlignment::bottom ? 2 : 1;
    // The horizontal value is the column itself, which needs leading, center and trailing to be 0,
    // 1 and 2.
    return names[row][static_cast<int>(value.horizontal)];
}

std::string_view name(TextAlignment value) {
    switch (value) {
        case TextAlignment::leading:
            return "leading";
        case TextAlignment::center:
            return "center";
        case TextAlignment::trailing:
            return "trailing";
    }
    // A value outside the cases prints as "leading" here, while the horizontal and vertical
    // alignments above fall back to "center".
    return "leading";
}

std::string_view name(ContentMode value) {
    return value == ContentMode::fit ? "fit" : "fill";
}

std::string_view name(Weight value) {
    static constexpr std::string_view names[] = {"ultraLight", "thin", "light", "regular", "medium",
                                                 "semibold",   "bold", "heavy", "black"};
    return names[static_cast<int>(value)];
}

std::string_view name(FontDesign value) {
    // `default` is a keyword too, so this printed name also differs from its enumerator's
    // spelling.
    static constexpr std::string_view names[] = {"default", "rounded", "serif", "monospaced"};
    return names[static_cast<int>(value)];
}

std::string_view name(TextStyle value) {
    static constexpr std::string_view names[] = {"largeTitle", "title",       "title2",  "title3",
                                                 "headline",   "subheadline", "body",    "callout",
                                                 "footnote",   "caption",     "caption2"};
    return names[static_cast<int>(value)];
}

// PropertyWriter::shape prints this name under "shape", ahead of the parameters of that kind.
std::string_view name(Shape::Kind value) {
    static constexpr std::string_view names[] = {"rectangle", "roundedRectangle", "circle",
                                                 "capsule",   "ellipse",          "path"};
    return names[static_cast<int>(value)];
}

std::string_view name(RoundedCornerStyle value) {
    return value == RoundedCornerStyle::circular ? "circular" : "continuous";
}

std::string_view name(GridItem::SizeKind value) {
    static constexpr std::string_view names[] = {"fixed", "flexible", "adaptive"};
    return names[static_cast<int>(value)];
}

std::string_view name(Path::Op value) {
    static constexpr std::string_view names[] = {"move", "line", "quadCurve", "curve", "close"};
    return names[static_cast<int>(value)];
}

}  // namespace quillet::Platform::UI
