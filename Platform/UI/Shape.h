#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "Platform/UI/Geometry.h"

namespace quillet::Platform::UI {

// A drawn outline: moves, lines, curves and closes, in the coordinates of the view that draws it.
struct Path {
    enum class Op { move, line, quadCurve, curve, close };
    struct Element {
        Op op = Op::move;
        std::vector<Point> points;  // end point last; control points before it
        bool operator==(const Element&) const = default;
    };
    std::vector<Element> elements;

    Path& move(Point to);
    Path& addLine(Point to);
    Path& addQuadCurve(Point to, Point control);
    Path& addCurve(Point to, Point control1, Point control2);
    Path& closeSubpath();
    bool operator==(const Path&) const = default;
};

enum class RoundedCornerStyle { circular, continuous };

// A shape as a view draws it or as a clip or hit-test outline.
struct Shape {
    enum class Kind { rectangle, roundedRectangle, circle, capsule, ellipse, path };
    Kind kind = Kind::rectangle;
    double cornerRadius = 0;  // roundedRectangle
    RoundedCornerStyle style = RoundedCornerStyle::circular;
    std::optional<Path> path;

    bool operator==(const Shape&) const = default;

    static Shape rectangle() { return {}; }
    static Shape roundedRectangle(double radius, RoundedCornerStyle style = RoundedCornerStyle::circular) {
        return {Kind::roundedRectangle, radius, style, std::nullopt};
    }
    static Shape circle() { return {Kind::circle}; }
    static Shape capsule(RoundedCornerStyle style = RoundedCornerStyle::circular) {
        return {Kind::capsule, 0, style, std::nullopt};
    }
    static Shape ellipse() { return {Kind::ellipse}; }
    static Shape of(Path path) { return {Kind::path, 0, RoundedCornerStyle::circular, std::move(path)}; }
};

// One column of a lazy grid.
struct GridItem {
    enum class SizeKind { fixed, flexible, adaptive };
    SizeKind kind = SizeKind::flexible;
    double size = 0;      // fixed: the width
    double minimum = 10;  // flexible, adaptive
    double maximum = -1;  // flexible, adaptive; below 0: unbounded
    std::optional<double> spacing;
    std::optional<Alignment> alignment;

    bool operator==(const GridItem&) const = default;

    static GridItem fixed(double width, std::optional<double> spacing = std::nullopt,
                          std::optional<Alignment> alignment = std::nullopt) {
        return {SizeKind::fixed, width, 0, -1, spacing, alignment};
    }
    static GridItem flexible(double minimum = 10, double maximum = -1, std::optional<double> spacing = std::nullopt,
                             std::optional<Alignment> alignment = std::nullopt) {
        return {SizeKind::flexible, 0, minimum, maximum, spacing, alignment};
    }
    static GridItem adaptive(double minimum, double maximum = -1) {
        return {SizeKind::adaptive, 0, minimum, maximum, std::nullopt, std::nullopt};
    }
};

std::string_view name(Shape::Kind value);
std::string_view name(RoundedCornerStyle value);
std::string_view name(GridItem::SizeKind value);
std::string_view name(Path::Op value);

}  // namespace quillet::Platform::UI
