/*
 * Builds a Path by appending one element per call and returning the same path, so that calls can
 * be chained.
 */
#include "Platform/UI/Shape.h"

namespace quillet::Platform::UI {

Path& Path::move(Point to) {
    elements.push_back({Op::move, {to}});
    return *this;
}

Path& Path::addLine(Point to) {
    elements.push_back({Op::line, {to}});
    return *this;
}

Path& Path::addQuadCurve(Point to, Point control) {
    // Callers name the end point first, but the element stores it last.
    elements.push_back({Op::quadCurve, {control, to}});
    return *this;
}

Path& Path::addCurve(Point to, Point control1, Point control2) {
    elements.push_back({Op::curve, {control1, control2, to}});
    return *this;
}

Path& Path::closeSubpath() {
    elements.push_back({Op::close, {}});
    return *this;
}

}  // namespace quillet::Platform::UI
