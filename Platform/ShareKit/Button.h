#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ShareKit/View.h"

namespace quillet::Platform::ShareKit {

enum class ControlEvent { touchUpInside };

// A button with a title (its title for the normal state) and target actions. A tap on it sends the actions of
// touch-up-inside, and no tap recogniser of a view around it sees that tap.
class Button : public View {
public:
    std::string title;
    std::optional<DynamicColor> titleColor;  // none: the platform's tint
    UI::Font titleFont = UI::Font::system(15);
    bool adjustsFontSizeToFitWidth = false;  // the title's font shrinks to fit the button's width
    int64_t tag = 0;

    // Adds an action for the event; the action receives the button. `actionName` is what the tree prints.
    void addTarget(std::string actionName, std::function<void(Button&)> action, ControlEvent event);
    void sendActions(ControlEvent event);

    std::optional<double> intrinsicContentWidth() const override;
    std::optional<double> intrinsicContentHeight(double width) const override;

protected:
    bool handleTap() override;
    UI::View draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const override;

private:
    struct Target {
        std::string actionName;
        std::function<void(Button&)> action;
        ControlEvent event;
    };
    std::vector<Target> targets_;
};

}  // namespace quillet::Platform::ShareKit
