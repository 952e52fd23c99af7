#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ShareKit/DynamicColor.h"
#include "Platform/ShareKit/LayoutConstraint.h"
#include "Platform/ShareKit/ViewSnapshot.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::ShareKit {

// What a view's layer draws beyond its background: rounded corners, clipping to them, and a shadow. The shadow
// colour is a fixed colour, resolved when it is set.
struct Layer {
    double cornerRadius = 0;
    bool masksToBounds = false;
    std::optional<UI::Color> shadowColor;
    double shadowOpacity = 0;
    UI::Size shadowOffset{0, -3};
    double shadowRadius = 3;
};

// A UIKit-like view: a mutable node of a view tree, placed by a frame in its superview's coordinates that its
// layout constraints decide, drawn by its look properties. It is made with std::make_shared (its anchors and
// subviews refer to it weakly) and used on the main queue. `snapshot` turns a tree into an immutable UI::View
// tree (ViewSnapshot.h: kinds UIView, UILabel, ...) with its colours resolved for an appearance.
class View : public std::enable_shared_from_this<View> {
public:
    View() = default;
    virtual ~View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // --- Look ---
    std::string identifier;  // the name its owner knows it by
    std::optional<DynamicColor> backgroundColor;
    double alpha = 1;
    bool userInteractionEnabled = true;
    Layer layer;
    bool clipsToBounds() const { return layer.masksToBounds; }
    void setClipsToBounds(bool clips) { layer.masksToBounds = clips; }

    // --- Tree ---
    // Adds the view as the topmost subview (taking it from its former superview).
    void addSubview(const std::shared_ptr<View>& view);
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    // The first view of this tree (itself included, depth first) with that identifier.
    std::shared_ptr<View> viewWithIdentifier(const std::string& identifier);

    // --- Layout ---
    LayoutXAxisAnchor leadingAnchor() { return {weak_from_this(), LayoutAttribute::leading}; }
    LayoutXAxisAnchor trailingAnchor() { return {weak_from_this(), LayoutAttribute::trailing}; }
    LayoutXAxisAnchor centerXAnchor() { return {weak_from_this(), LayoutAttribute::centerX}; }
    LayoutWidthAnchor widthAnchor() { return {weak_from_this(), LayoutAttribute::width}; }
    LayoutYAxisAnchor topAnchor() { return {weak_from_this(), LayoutAttribute::top}; }
    LayoutYAxisAnchor bottomAnchor() { return {weak_from_this(), LayoutAttribute::bottom}; }
    LayoutYAxisAnchor centerYAnchor() { return {weak_from_this(), LayoutAttribute::centerY}; }
    LayoutHeightAnchor heightAnchor() { return {weak_from_this(), LayoutAttribute::height}; }
    // The constraints this view keeps (those whose first item it is), in the order activated.
    const std::vector<LayoutConstraint>& constraints() const { return constraints_; }
    void addConstraint(LayoutConstraint constraint) { constraints_.push_back(std::move(constraint)); }

    UI::Rect frame() const { return frame_; }
    void setFrame(UI::Rect frame) { frame_ = frame; }
    // Resolves the constraints of the tree below this view and sets the frames of its subviews; this view keeps
    // its own frame. A required constraint that cannot hold with the others is left out, with a console line.
    void layoutIfNeeded();

    // The size its content asks for, per axis (none: no size of its own); the height for a given width. Layout
    // holds a view to it with the two priorities below: it resists being made smaller (compression
    // resistance) more than being made larger (content hugging).
    virtual std::optional<double> intrinsicContentWidth() const { return std::nullopt; }
    virtual std::optional<double> intrinsicContentHeight(double /*width*/) const { return std::nullopt; }
    double contentHuggingPriority = kLayoutPriorityDefaultLow;
    double compressionResistancePriority = kLayoutPriorityDefaultHigh;

    // --- Touches ---
    // A single-tap recogniser: a tap on this view or a view inside it that no control takes sends the action.
    void addTapGestureRecognizer(std::string actionName, std::function<void()> action);
    // The deepest view that takes a touch at the point (in this view's coordinates): visible, interactive, and
    // inside its superview's bounds; none when the point is outside this view.
    std::shared_ptr<View> hitTest(UI::Point point);
    // A tap at the point (in this view's coordinates): the hit view, or the nearest view above it that takes
    // taps (a control, or a view with tap recognisers), handles it.
    void tap(UI::Point point);

    // --- Drawing ---
    // This view and its subviews as an immutable tree, with colours resolved for the appearance.
    UI::View snapshot(UserInterfaceStyle style) const;

protected:
    // Handles a tap that reached this view; false when it takes none. Controls send their actions.
    virtual bool handleTap();
    // The printed node of this view's kind from the properties every view has.
    virtual UI::View draw(UIViewProperties properties, std::vector<UI::View> subviews, UserInterfaceStyle style) const;

private:
    struct TapRecognizer {
        std::string actionName;
        std::function<void()> action;
    };

    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<LayoutConstraint> constraints_;
    std::vector<TapRecognizer> tapRecognizers_;
    UI::Rect frame_;
};

}  // namespace quillet::Platform::ShareKit
