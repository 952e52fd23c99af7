/*
 * Gives layout its plain value types: sizes, points, rectangles, insets, edge sets and alignments.
 * Everything starts at zero or centred, and equality is member by member, so lengths compare
 * exactly, with no rounding tolerance. The edges are bits: horizontal is leading 2 plus trailing
 * 8, vertical is top 1 plus bottom 4, and all is their sum, 15.
 */
#pragma once

#include <optional>
#include <string_view>

namespace quillet::Platform::UI {

// Lengths are in points unless a name says pixels.
struct Size {
    double width = 0;
    double height = 0;
    bool operator==(const Size&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle: its origin (top-left corner) and size.
struct Rect {
    Point origin;
    Size size;
    bool operator==(const Rect&) const = default;
};

// Brace initialisation follows the member order top, leading, bottom, trailing, so reordering the
// members would silently change such calls.
struct EdgeInsets {
    double top = 0;
    double leading = 0;
    double bottom = 0;
    double trailing = 0;
    bool operator==(const EdgeInsets&) const = default;
};

// A set of edges, for padding on some sides only.
enum class Edges : unsigned { top = 1, leading = 2, bottom = 4, trailing = 8, horizontal = 10, vertical = 5, all = 15 };

enum class HorizontalAlignment { leading, center, trailing };
// The two baseline values have no ready-made Alignment below; a caller pairs them with a
// horizontal value itself.
enum class VerticalAlignment { top, center, bottom, firstTextBaseline, lastTextBaseline };

// A two-dimensional alignment inside a frame or a stack.
struct Alignment {
    HorizontalAlignment horizontal = HorizontalAlignment::center;
    VerticalAlignment vertical = VerticalAlignment::center;
    bool operator==(const Alignment&) const = default;

    // Only declared here, because the class is still incomplete at this point and cannot yet hold
    // a constexpr value of its own type.
    static const Alignment topLeading, top, topTrailing, leading, center, trailing, bottomLeading, bottom,
        bottomTrailing;
};

// Being inline, these definitions can sit in a header that many sources include and still name one
// object each.
inline constexpr Alignment Alignment::topLeading{HorizontalAlignment::leading, VerticalAlignment::top};
inline constexpr Alignment Alignment::top{HorizontalAlignment::center, VerticalAlignment::top};
inline constexpr Alignment Alignment::topTrailing{HorizontalAlignment::trailing, VerticalAlignment::top};
inline constexpr Alignment Alignment::leading{HorizontalAlignment::leading, VerticalAlignment::center};
inline constexpr Alignment Alignment::center{HorizontalAlignment::center, VerticalAlignment::center};
inline constexpr Alignment Alignment::trailing{HorizontalAlignment::trailing, VerticalAlignment::center};
inline constexpr Alignment Alignment::bottomLeading{HorizontalAlignment::leading, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottom{HorizontalAlignment::center, VerticalAlignment::bottom};
inline constexpr Alignment Alignment::bottomTrailing{HorizontalAlignment::trailing, VerticalAlignment::bottom};

enum class TextAlignment { leading, center, trailing };
enum class ContentMode { fit, fill };

std::string_view name(Edges value);
std::string_view name(HorizontalAlignment value);
std::string_view name(VerticalAlignment value);
std::string_view name(const Alignment& value);
std::string_view name(TextAlignment value);
std::string_view name(ContentMode value);

}  // namespace quillet::Platform::UI
