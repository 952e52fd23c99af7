/*
 * Runs a button's registered actions on a tap, measures its title for layout and turns its state
 * into a drawable view. Taps and drawing share one target list: a tap calls the actions in the
 * order they were added, while drawing passes on only their names.
 */
#include "Platform/ShareKit/Button.h"

#include <cmath>

#include "Platform/UI/TextMetrics.h"

namespace quillet::Platform::ShareKit {

void Button::addTarget(std::string actionName, std::function<void(Button&)> action, ControlEvent event) {
    targets_.push_back({std::move(actionName), std::move(action), event});
}

void Button::sendActions(ControlEvent event) {
    // The actions may change the button's targets: run copies.
    auto targets = targets_;
    for (const auto& target : targets) {
        // Calling an empty std::function would throw, so a target without an action is skipped.
        if (target.event == event && target.action) target.action(*this);
    }
}

bool Button::handleTap() {
    sendActions(ControlEvent::touchUpInside);
    // Reported as handled even when no target is registered.
    return true;
}

std::optional<double> Button::intrinsicContentWidth() const {
    // Rounded up so that the title is not cut: a width of 41.2 asks for 42.
    return std::ceil(UI::TextMetrics::width(title, titleFont));
}

std::optional<double> Button::intrinsicContentHeight(double) const {
    return std::ceil(UI::TextMetrics::lineHeight(titleFont));
}

UI::View Button::draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const {
    UIButtonProperties button;
    // Assigns only the base part, so the properties common to views are taken over whole and the
    // button's own fields are filled in below.
    static_cast<UIViewProperties&>(button) = std::move(properties);
    button.title = title;
    button.titleColor = titleColor ? titleColor->resolved(style) : kSystemTintColor;
    button.titleFont = titleFont;
    button.adjustsFontSizeToFitWidth = adjustsFontSizeToFitWidth;
    button.tag = tag;
    for (const auto& target : targets_) button.actions.push_back({"touchUpInside", target.actionName});
    return UIKitView(std::move(button), std::move(subviews));
}

}  // namespace quillet::Platform::ShareKit
