#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"

namespace quillet::Platform::UI {

// The typed properties of UIKit-like views (the share extension's screen): views placed by a frame in their
// parent's coordinates and drawn by their own properties, with colours as they are resolved when drawn.

// A layer's shadow; a layer without one has a shadow opacity of 0.
struct LayerShadow {
    Color color;
    double opacity = 0;
    Size offset;
    double radius = 0;
    bool operator==(const LayerShadow&) const = default;
};

// What every UIKit-like view has.
struct UIViewProperties {
    std::string identifier;  // the name its owner knows it by ("contentView"); empty for none
    Rect frame;              // in its parent's coordinates
    std::optional<Color> backgroundColor;
    double alpha = 1;
    double cornerRadius = 0;
    bool clipsToBounds = false;
    std::optional<LayerShadow> shadow;
    bool userInteractionEnabled = true;
    std::vector<std::string> tapActions;  // the action each of its single-tap recognisers sends
};

struct UILabelProperties : UIViewProperties {
    std::string text;
    std::optional<Color> textColor;  // none: the platform's default
    Font font;
    TextAlignment textAlignment = TextAlignment::leading;
    int numberOfLines = 1;  // 0: as many as the text needs
    int shownLines = 0;     // the lines of text its frame shows
};

struct UITextFieldProperties : UIViewProperties {
    std::string text;
    std::string placeholder;
    std::optional<Color> textColor;  // none: the platform's default
    Font font;
};

struct UIImageViewProperties : UIViewProperties {
    UI::Image image;
    std::optional<Color> tintColor;  // the colour a template image is drawn in; none: drawn as it is
};

// A control event and the action it sends ("touchUpInside", "didSeleNewPost:").
struct ControlAction {
    std::string event;
    std::string action;
    bool operator==(const ControlAction&) const = default;
};

struct UIButtonProperties : UIViewProperties {
    std::string title;  // for the normal state
    std::optional<Color> titleColor;
    Font titleFont;
    bool adjustsFontSizeToFitWidth = false;
    int64_t tag = 0;
    std::vector<ControlAction> actions;
};

}  // namespace quillet::Platform::UI
