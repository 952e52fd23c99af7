/*
 * Sorts layout attributes by axis and hands each constraint to the view that will keep it.
 */
#include "Platform/ShareKit/LayoutConstraint.h"

#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

LayoutAxis axisOf(LayoutAttribute attribute) {
    switch (attribute) {
        case LayoutAttribute::leading:
        case LayoutAttribute::trailing:
        case LayoutAttribute::centerX:
        case LayoutAttribute::width:
            return LayoutAxis::horizontal;
        case LayoutAttribute::top:
        case LayoutAttribute::bottom:
        case LayoutAttribute::centerY:
        case LayoutAttribute::height:
            return LayoutAxis::vertical;
    }
    return LayoutAxis::horizontal;
}

void activate(std::vector<LayoutConstraint> constraints) {
    for (auto& constraint : constraints) {
        // The locked pointer keeps the view alive while its constraint is moved into it. A
        // constraint whose first item is already gone is dropped.
        if (auto view = constraint.firstItem.lock()) view->addConstraint(std::move(constraint));
    }
}

}  // namespace quillet::Platform::ShareKit
