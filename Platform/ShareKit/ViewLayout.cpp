// The layout of a view tree: its constraints, per axis, through the linear constraint solver.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "Platform/Foundation/Console.h"
#include "Platform/ShareKit/LinearConstraintSolver.h"
#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

namespace {

using Solver = LinearConstraintSolver;

// A priority below required as a solver strength: each step of 100 weighs ten times more, so a higher
// priority's violation outweighs any realistic violation of a much lower one.
std::optional<double> strengthOf(double priority) {
    if (priority >= kLayoutPriorityRequired) return std::nullopt;
    return std::pow(10.0, std::max(priority, 1.0) / 100.0);
}

Solver::Relation relationOf(LayoutRelation relation) {
    switch (relation) {
        case LayoutRelation::equal:
            return Solver::Relation::equal;
        case LayoutRelation::greaterThanOrEqual:
            return Solver::Relation::greaterThanOrEqual;
        case LayoutRelation::lessThanOrEqual:
            return Solver::Relation::lessThanOrEqual;
    }
    return Solver::Relation::equal;
}

// One axis of one view: where it starts (in the root's coordinates) and how long it is.
struct Span {
    Solver::Variable start;
    Solver::Variable length;
};

// The attribute as "start * a + length * b".
void addAttribute(Solver::Expression& e, const Span& span, LayoutAttribute attribute, double factor) {
    switch (attribute) {
        case LayoutAttribute::leading:
        case LayoutAttribute::top:
            e.terms.push_back({span.start, factor});
            break;
        case LayoutAttribute::trailing:
        case LayoutAttribute::bottom:
            e.terms.push_back({span.start, factor});
            e.terms.push_back({span.length, factor});
            break;
        case LayoutAttribute::centerX:
        case LayoutAttribute::centerY:
            e.terms.push_back({span.start, factor});
            e.terms.push_back({span.length, factor * 0.5});
            break;
        case LayoutAttribute::width:
        case LayoutAttribute::height:
            e.terms.push_back({span.length, factor});
            break;
    }
}

void collect(View& view, std::vector<View*>& views) {
    views.push_back(&view);
    for (const auto& subview : view.subviews()) collect(*subview, views);
}

std::string describe(const View& view) {
    return view.identifier.empty() ? std::string("a view") : view.identifier;
}

// Solves one axis: the spans of every view, the root's fixed at 0 and its length.
std::map<const View*, std::pair<double, double>> solveAxis(const std::vector<View*>& views, LayoutAxis axis,
                                                           double rootLength,
                                                           const std::map<const View*, double>* widths) {
    Solver solver;
    std::map<const View*, Span> spans;
    for (const View* view : views) spans[view] = {solver.addVariable(), solver.addVariable()};
    const Span& root = spans.at(views.front());
    solver.addConstraint({{{root.start, 1}}, 0}, Solver::Relation::equal);
    solver.addConstraint({{{root.length, 1}}, -rootLength}, Solver::Relation::equal);

    for (const View* view : views) {
        for (const auto& c : view->constraints()) {
            if (axisOf(c.firstAttribute) != axis) continue;
            auto first = c.firstItem.lock();
            auto second = c.hasSecondItem ? c.secondItem.lock() : nullptr;
            auto firstSpan = spans.find(first.get());
            auto secondSpan = spans.find(second.get());
            if (firstSpan == spans.end() || (c.hasSecondItem && secondSpan == spans.end())) continue;
            Solver::Expression e;
            addAttribute(e, firstSpan->second, c.firstAttribute, 1);
            if (c.hasSecondItem) addAttribute(e, secondSpan->second, c.secondAttribute, -c.multiplier);
            e.constant = -c.constant;
            if (!solver.addConstraint(e, relationOf(c.relation), strengthOf(c.priority))) {
                Console::log("[Layout] Unable to satisfy a constraint of " + describe(*view) + "; it is left out");
            }
        }
        // The view's own content size: hugged at a low priority, kept from shrinking at a high one.
        std::optional<double> intrinsic = axis == LayoutAxis::horizontal
                                              ? view->intrinsicContentWidth()
                                              : view->intrinsicContentHeight(widths->at(view));
        if (intrinsic && view != views.front()) {
            Solver::Expression e{{{spans.at(view).length, 1}}, -*intrinsic};
            solver.addConstraint(e, Solver::Relation::lessThanOrEqual, strengthOf(view->contentHuggingPriority));
            solver.addConstraint(e, Solver::Relation::greaterThanOrEqual,
                                 strengthOf(view->compressionResistancePriority));
        }
    }
    std::map<const View*, std::pair<double, double>> solved;
    for (const auto& [view, span] : spans) solved[view] = {solver.value(span.start), solver.value(span.length)};
    return solved;
}

}  // namespace

void View::layoutIfNeeded() {
    std::vector<View*> views;
    collect(*this, views);
    // Widths first: the heights of wrapped text depend on them.
    auto horizontal = solveAxis(views, LayoutAxis::horizontal, frame_.size.width, nullptr);
    std::map<const View*, double> widths;
    for (const auto& [view, span] : horizontal) widths[view] = span.second;
    auto vertical = solveAxis(views, LayoutAxis::vertical, frame_.size.height, &widths);

    for (View* view : views) {
        if (view == this) continue;
        const auto* parent = view->superview().get();
        auto [x, width] = horizontal.at(view);
        auto [y, height] = vertical.at(view);
        view->frame_ = {{x - horizontal.at(parent).first, y - vertical.at(parent).first}, {width, height}};
    }
}

}  // namespace quillet::Platform::ShareKit
