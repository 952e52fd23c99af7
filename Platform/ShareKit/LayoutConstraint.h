#pragma once

#include <memory>
#include <vector>

namespace quillet::Platform::ShareKit {

class View;

// The attributes of a view that constraints relate. Leading and trailing are left and right: the extension's
// languages are written left to right.
enum class LayoutAttribute { leading, trailing, centerX, width, top, bottom, centerY, height };
enum class LayoutRelation { equal, greaterThanOrEqual, lessThanOrEqual };
enum class LayoutAxis { horizontal, vertical };

LayoutAxis axisOf(LayoutAttribute attribute);

// Priorities: a required constraint must hold; the others give way, lower ones first.
inline constexpr double kLayoutPriorityRequired = 1000;
inline constexpr double kLayoutPriorityDefaultHigh = 750;
inline constexpr double kLayoutPriorityDefaultLow = 250;

// "first.attribute (relation) second.attribute * multiplier + constant", or against the constant alone when
// there is no second item.
struct LayoutConstraint {
    std::weak_ptr<View> firstItem;
    LayoutAttribute firstAttribute = LayoutAttribute::top;
    LayoutRelation relation = LayoutRelation::equal;
    bool hasSecondItem = false;
    std::weak_ptr<View> secondItem;
    LayoutAttribute secondAttribute = LayoutAttribute::top;
    double multiplier = 1;
    double constant = 0;
    double priority = kLayoutPriorityRequired;
};

// Activates the constraints: each is kept with its first item and takes part in the layout of the view tree it
// is in, as long as both its items are in that tree.
void activate(std::vector<LayoutConstraint> constraints);

// An attribute of one view, as the start of a constraint. Anchors of one kind relate only to each other: the
// positions of one axis, or one dimension; dimensions also relate to constants.
template <LayoutAxis Axis, bool IsDimension>
class LayoutAnchor {
public:
    LayoutAnchor(std::weak_ptr<View> view, LayoutAttribute attribute) : view_(std::move(view)), attribute_(attribute) {}

    LayoutConstraint constraintEqualTo(const LayoutAnchor& other, double constant = 0) const {
        return relate(LayoutRelation::equal, other, constant);
    }
    LayoutConstraint constraintGreaterThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const {
        return relate(LayoutRelation::greaterThanOrEqual, other, constant);
    }
    LayoutConstraint constraintLessThanOrEqualTo(const LayoutAnchor& other, double constant = 0) const {
        return relate(LayoutRelation::lessThanOrEqual, other, constant);
    }
    LayoutConstraint constraintEqualToConstant(double constant) const requires IsDimension {
        return {view_, attribute_, LayoutRelation::equal, false, {}, attribute_, 1, constant};
    }
    LayoutConstraint constraintGreaterThanOrEqualToConstant(double constant) const requires IsDimension {
        return {view_, attribute_, LayoutRelation::greaterThanOrEqual, false, {}, attribute_, 1, constant};
    }
    LayoutConstraint constraintLessThanOrEqualToConstant(double constant) const requires IsDimension {
        return {view_, attribute_, LayoutRelation::lessThanOrEqual, false, {}, attribute_, 1, constant};
    }

private:
    LayoutConstraint relate(LayoutRelation relation, const LayoutAnchor& other, double constant) const {
        return {view_, attribute_, relation, true, other.view_, other.attribute_, 1, constant};
    }
    std::weak_ptr<View> view_;
    LayoutAttribute attribute_;
};

using LayoutXAxisAnchor = LayoutAnchor<LayoutAxis::horizontal, false>;
using LayoutYAxisAnchor = LayoutAnchor<LayoutAxis::vertical, false>;
using LayoutWidthAnchor = LayoutAnchor<LayoutAxis::horizontal, true>;
using LayoutHeightAnchor = LayoutAnchor<LayoutAxis::vertical, true>;

}  // namespace quillet::Platform::ShareKit
