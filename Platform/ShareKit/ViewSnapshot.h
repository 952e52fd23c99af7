#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::ShareKit {

// The immutable nodes a view tree's snapshot is made of (View::snapshot): UIKit-like views placed by a frame in
// their parent's coordinates and drawn by their own properties, with colours as they are resolved when drawn.

namespace ViewKinds {
inline constexpr UI::ViewKind UIView{"UIView"};
inline constexpr UI::ViewKind UILabel{"UILabel"};
inline constexpr UI::ViewKind UITextField{"UITextField"};
inline constexpr UI::ViewKind UIImageView{"UIImageView"};
inline constexpr UI::ViewKind UIButton{"UIButton"};
}  // namespace ViewKinds

// A layer's shadow; a layer without one has a shadow opacity of 0.
struct LayerShadow {
    UI::Color color;
    double opacity = 0;
    UI::Size offset;
    double radius = 0;
    bool operator==(const LayerShadow&) const = default;
};

// What every UIKit-like view has.
struct UIViewProperties {
    std::string identifier;  // the name its owner knows it by ("contentView"); empty for none
    UI::Rect frame;          // in its parent's coordinates
    std::optional<UI::Color> backgroundColor;
    double alpha = 1;
    double cornerRadius = 0;
    bool clipsToBounds = false;
    std::optional<LayerShadow> shadow;
    bool userInteractionEnabled = true;
    std::vector<std::string> tapActions;  // the action each of its single-tap recognisers sends
};

struct UILabelProperties : UIViewProperties {
    std::string text;
    std::optional<UI::Color> textColor;  // none: the platform's default
    UI::Font font;
    UI::TextAlignment textAlignment = UI::TextAlignment::leading;
    int numberOfLines = 1;  // 0: as many as the text needs
    int shownLines = 0;     // the lines of text its frame shows
};

struct UITextFieldProperties : UIViewProperties {
    std::string text;
    std::string placeholder;
    std::optional<UI::Color> textColor;  // none: the platform's default
    UI::Font font;
};

struct UIImageViewProperties : UIViewProperties {
    UI::Image image;
    std::optional<UI::Color> tintColor;  // the colour a template image is drawn in; none: drawn as it is
};

// A control event and the action it sends ("touchUpInside", "didSeleNewPost:").
struct ControlAction {
    std::string event;
    std::string action;
    bool operator==(const ControlAction&) const = default;
};

struct UIButtonProperties : UIViewProperties {
    std::string title;  // for the normal state
    std::optional<UI::Color> titleColor;
    UI::Font titleFont;
    bool adjustsFontSizeToFitWidth = false;
    int64_t tag = 0;
    std::vector<ControlAction> actions;
};

// Each prints the properties every UIKit-like view has, then those of its kind.
void writeProperties(UI::PropertyWriter& out, const UIViewProperties& view);
void writeProperties(UI::PropertyWriter& out, const UILabelProperties& label);
void writeProperties(UI::PropertyWriter& out, const UITextFieldProperties& field);
void writeProperties(UI::PropertyWriter& out, const UIImageViewProperties& imageView);
void writeProperties(UI::PropertyWriter& out, const UIButtonProperties& button);

// The nodes with their subviews, in drawing order (the kind follows the properties).
UI::View UIKitView(UIViewProperties properties, std::vector<UI::View> subviews = {});
UI::View UIKitView(UILabelProperties properties);
UI::View UIKitView(UITextFieldProperties properties);
UI::View UIKitView(UIImageViewProperties properties);
UI::View UIKitView(UIButtonProperties properties, std::vector<UI::View> subviews = {});

// The properties every UIKit-like view has; none for the other kinds.
const UIViewProperties* uiViewProperties(const UI::View& view);
// A UIKit-like view of that identifier (a UI::ViewPredicate, for UI::findFirst and UI::findAll).
UI::ViewPredicate byIdentifier(const std::string& identifier);

}  // namespace quillet::Platform::ShareKit
