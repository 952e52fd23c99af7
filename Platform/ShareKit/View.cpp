/*
 * Maintains the view tree and sends taps and snapshots through it. A superview owns its subviews
 * while each subview points back weakly, so the links form no ownership cycle. A tap goes down
 * through hitTest to the deepest view, then climbs the superviews until a handleTap accepts it. A
 * snapshot also goes down, and each view's draw decides the node it becomes.
 */
#include "Platform/ShareKit/View.h"

#include <algorithm>

namespace quillet::Platform::ShareKit {

// Null and the view itself are ignored. Because the view leaves its former superview first, adding
// one that is already here moves it to the top instead of listing it twice.
void View::addSubview(const std::shared_ptr<View>& view) {
    if (!view || view.get() == this) return;
    if (auto former = view->superview()) {
        auto& siblings = former->subviews_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), view), siblings.end());
    }
    view->superview_ = weak_from_this();
    subviews_.push_back(view);
}

std::shared_ptr<View> View::viewWithIdentifier(const std::string& name) {
    if (identifier == name) return shared_from_this();
    for (const auto& subview : subviews_) {
        if (auto found = subview->viewWithIdentifier(name)) return found;
    }
    return nullptr;
}

void View::addTapGestureRecognizer(std::string actionName, std::function<void()> action) {
    tapRecognizers_.push_back({std::move(actionName), std::move(action)});
}

std::shared_ptr<View> View::hitTest(UI::Point point) {
    // Views that are transparent to touches: switched off, or all but invisible.
    if (!userInteractionEnabled || alpha < 0.01) return nullptr;
    // The far edges are outside: a view 100 wide takes x from 0 up to, but not including, 100.
    // Subviews are asked only after this check, so a part sticking out gets no touches.
    if (point.x < 0 || point.y < 0 || point.x >= frame_.size.width || point.y >= frame_.size.height) return nullptr;
    // Later subviews lie on top, so they are asked first. For a subview at (10, 15), the point
    // (30, 40) becomes (20, 25).
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto& origin = (*it)->frame_.origin;
        if (auto hit = (*it)->hitTest({point.x - origin.x, point.y - origin.y})) return hit;
    }
    return shared_from_this();
}

void View::tap(UI::Point point) {
    for (auto view = hitTest(point); view; view = view->superview()) {
        if (view->handleTap()) return;
    }
}

bool View::handleTap() {
    if (tapRecognizers_.empty()) return false;
    // The actions may change the tree: run copies.
    auto recognizers = tapRecognizers_;
    for (const auto& recognizer : recognizers) recognizer.action();
    return true;
}

UI::View View::snapshot(UserInterfaceStyle style) const {
    UIViewProperties properties;
    properties.identifier = identifier;
    properties.frame = frame_;
    if (backgroundColor) properties.backgroundColor = backgroundColor->resolved(style);
    properties.alpha = alpha;
    properties.cornerRadius = layer.cornerRadius;
    properties.clipsToBounds = layer.masksToBounds;
    // Without opacity the other shadow settings have no effect; a shadow with no colour set is
    // black.
    if (layer.shadowOpacity > 0) {
        properties.shadow = LayerShadow{layer.shadowColor.value_or(UI::Color::black()), layer.shadowOpacity,
                                        layer.shadowOffset, layer.shadowRadius};
    }
    properties.userInteractionEnabled = userInteractionEnabled;
    for (const auto& recognizer : tapRecognizers_) properties.tapActions.push_back(recognizer.actionName);
    std::vector<UI::View> subviews;
    subviews.reserve(subviews_.size());
    for (const auto& subview : subviews_) subviews.push_back(subview->snapshot(style));
    return draw(std::move(properties), std::move(subviews), style);
}

UI::View View::draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle) const {
    return UIKitView(std::move(properties), std::move(subviews));
}

}  // namespace quillet::Platform::ShareKit
