#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/UI/PropertyWriter.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// The modifiers. Each is a small struct that says everything about itself: `name` (what it prints under),
// `write` (its printed values, in order), and what resolving a tree needs of it when it matters there:
// - `Size offerInside(Size offer) const`: the size it offers the view inside it (default: what it is offered);
// - `StatedSize stated(StatedSize inside) const`: the sides of the size it fixes (default: those inside it);
// - `View content` with `static constexpr bool heldViewTakesModifiedSize`: a view it holds, offered the size
//   of the view it modifies (true) or the size offered at its level (false);
// - `void appear() const`: its action when the tree is resolved for display.
// Applying one is `view.modified(Modifiers::X{...})`; View's named methods do that.
namespace Modifiers {

inline void writeInsets(PropertyWriter& out, std::string_view key, const EdgeInsets& e) {
    out.object(key, [&](PropertyWriter& o) {
        o.number("top", e.top);
        o.number("leading", e.leading);
        o.number("bottom", e.bottom);
        o.number("trailing", e.trailing);
    });
}

struct FontModifier {
    static constexpr std::string_view name = "font";
    UI::Font font;
    void write(PropertyWriter& out) const { out.font("font", font); }
};

struct FontWeight {
    static constexpr std::string_view name = "fontWeight";
    std::optional<Weight> weight;
    void write(PropertyWriter& out) const {
        if (weight) {
            out.text("weight", UI::name(*weight));
        } else {
            out.number("weight", std::nullopt);
        }
    }
};

struct ForegroundColor {
    static constexpr std::string_view name = "foregroundColor";
    Color color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

struct ForegroundStyle {
    static constexpr std::string_view name = "foregroundStyle";
    Color color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

struct LineLimit {
    static constexpr std::string_view name = "lineLimit";
    std::optional<int> lines;
    void write(PropertyWriter& out) const { out.integer("lines", lines); }
};

struct LineSpacing {
    static constexpr std::string_view name = "lineSpacing";
    double spacing = 0;
    void write(PropertyWriter& out) const { out.number("spacing", spacing); }
};

struct Strikethrough {
    static constexpr std::string_view name = "strikethrough";
    bool active = true;
    std::optional<Color> color;
    void write(PropertyWriter& out) const {
        out.boolean("active", active);
        out.color("color", color);
    }
};

struct MinimumScaleFactor {
    static constexpr std::string_view name = "minimumScaleFactor";
    double factor = 1;
    void write(PropertyWriter& out) const { out.number("factor", factor); }
};

// Digits of one width, so a running time does not jiggle.
struct MonospacedDigit {
    static constexpr std::string_view name = "monospacedDigit";
};

struct MultilineTextAlignment {
    static constexpr std::string_view name = "multilineTextAlignment";
    TextAlignment alignment = TextAlignment::leading;
    void write(PropertyWriter& out) const { out.text("alignment", UI::name(alignment)); }
};

struct Truncation {
    static constexpr std::string_view name = "truncationMode";
    TruncationMode mode = TruncationMode::tail;
    void write(PropertyWriter& out) const { out.text("mode", UI::name(mode)); }
};

struct FixedSize {
    static constexpr std::string_view name = "fixedSize";
    bool horizontal = true;
    bool vertical = true;
    void write(PropertyWriter& out) const {
        out.boolean("horizontal", horizontal);
        out.boolean("vertical", vertical);
    }
};

struct Resizable {
    static constexpr std::string_view name = "resizable";
    EdgeInsets capInsets;
    ResizingMode mode = ResizingMode::stretch;
    void write(PropertyWriter& out) const {
        writeInsets(out, "capInsets", capInsets);
        out.text("resizingMode", mode == ResizingMode::stretch ? "stretch" : "tile");
    }
};

struct RenderingMode {
    static constexpr std::string_view name = "renderingMode";
    TemplateRenderingMode mode = TemplateRenderingMode::original;
    void write(PropertyWriter& out) const {
        out.text("mode", mode == TemplateRenderingMode::original ? "original" : "template");
    }
};

struct AspectRatio {
    static constexpr std::string_view name = "aspectRatio";
    std::optional<double> ratio;
    ContentMode mode = ContentMode::fit;
    void write(PropertyWriter& out) const {
        out.number("ratio", ratio);
        out.text("contentMode", UI::name(mode));
    }
};

struct Fill {
    static constexpr std::string_view name = "fill";
    Color color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

struct Stroke {
    static constexpr std::string_view name = "stroke";
    Color color;
    double lineWidth = 1;
    void write(PropertyWriter& out) const {
        out.color("color", color);
        out.number("lineWidth", lineWidth);
    }
};

// A fixed frame offers its sides to its content and fixes them for what decorates it.
struct Frame {
    static constexpr std::string_view name = "frame";
    FrameOptions options;
    void write(PropertyWriter& out) const {
        out.number("width", options.width);
        out.number("height", options.height);
        out.text("alignment", UI::name(options.alignment));
    }
    Size offerInside(Size offer) const {
        return {options.width.value_or(offer.width), options.height.value_or(offer.height)};
    }
    StatedSize stated(StatedSize inside) const {
        return {options.width ? options.width : inside.width, options.height ? options.height : inside.height};
    }
};

// A flexible frame clamps what it offers to its limits.
struct FlexibleFrame {
    static constexpr std::string_view name = "flexibleFrame";
    FlexibleFrameOptions options;
    void write(PropertyWriter& out) const {
        out.number("minWidth", options.minWidth);
        out.number("idealWidth", options.idealWidth);
        out.number("maxWidth", options.maxWidth);
        out.number("minHeight", options.minHeight);
        out.number("idealHeight", options.idealHeight);
        out.number("maxHeight", options.maxHeight);
        out.text("alignment", UI::name(options.alignment));
    }
    Size offerInside(Size offer) const {
        if (options.maxWidth) offer.width = std::min(offer.width, *options.maxWidth);
        if (options.minWidth) offer.width = std::max(offer.width, *options.minWidth);
        if (options.maxHeight) offer.height = std::min(offer.height, *options.maxHeight);
        if (options.minHeight) offer.height = std::max(offer.height, *options.minHeight);
        return offer;
    }
};

struct Offset {
    static constexpr std::string_view name = "offset";
    double x = 0;
    double y = 0;
    void write(PropertyWriter& out) const {
        out.number("x", x);
        out.number("y", y);
    }
};

// Padding takes its insets off what it offers and adds them to the sides fixed inside it.
struct Padding {
    static constexpr std::string_view name = "padding";
    EdgeInsets insets;
    bool systemDefault = false;
    Edges edges = Edges::all;
    void write(PropertyWriter& out) const {
        if (systemDefault) {
            out.text("edges", UI::name(edges));
            out.text("length", "default");
        } else {
            writeInsets(out, "insets", insets);
        }
    }
    Size offerInside(Size offer) const {
        return {std::max(0.0, offer.width - insets.leading - insets.trailing),
                std::max(0.0, offer.height - insets.top - insets.bottom)};
    }
    StatedSize stated(StatedSize inside) const {
        if (inside.width) *inside.width += insets.leading + insets.trailing;
        if (inside.height) *inside.height += insets.top + insets.bottom;
        return inside;
    }
};

struct Position {
    static constexpr std::string_view name = "position";
    double x = 0;
    double y = 0;
    void write(PropertyWriter& out) const {
        out.number("x", x);
        out.number("y", y);
    }
};

struct LayoutPriority {
    static constexpr std::string_view name = "layoutPriority";
    double priority = 0;
    void write(PropertyWriter& out) const { out.number("priority", priority); }
};

struct Opacity {
    static constexpr std::string_view name = "opacity";
    double value = 1;
    void write(PropertyWriter& out) const { out.number("value", value); }
};

struct Background {
    static constexpr std::string_view name = "background";
    static constexpr bool heldViewTakesModifiedSize = true;
    View content;
    Alignment alignment;
    void write(PropertyWriter& out) const {
        out.text("alignment", UI::name(alignment));
        out.view("content", content);
    }
};

struct Overlay {
    static constexpr std::string_view name = "overlay";
    static constexpr bool heldViewTakesModifiedSize = true;
    View content;
    Alignment alignment;
    void write(PropertyWriter& out) const {
        out.text("alignment", UI::name(alignment));
        out.view("content", content);
    }
};

struct ClipShape {
    static constexpr std::string_view name = "clipShape";
    UI::Shape shape;
    void write(PropertyWriter& out) const { out.shape(shape); }
};

struct Clipped {
    static constexpr std::string_view name = "clipped";
};

struct CornerRadius {
    static constexpr std::string_view name = "cornerRadius";
    double radius = 0;
    void write(PropertyWriter& out) const { out.number("radius", radius); }
};

struct ContentShape {
    static constexpr std::string_view name = "contentShape";
    UI::Shape shape;
    void write(PropertyWriter& out) const { out.shape(shape); }
};

struct AllowsHitTesting {
    static constexpr std::string_view name = "allowsHitTesting";
    bool enabled = true;
    void write(PropertyWriter& out) const { out.boolean("enabled", enabled); }
};

struct AccessibilityLabel {
    static constexpr std::string_view name = "accessibilityLabel";
    std::string label;
    void write(PropertyWriter& out) const { out.text("label", label); }
};

struct AccessibilityHidden {
    static constexpr std::string_view name = "accessibilityHidden";
    bool hidden = true;
    void write(PropertyWriter& out) const { out.boolean("hidden", hidden); }
};

struct WidgetAccentable {
    static constexpr std::string_view name = "widgetAccentable";
    bool accentable = true;
    void write(PropertyWriter& out) const { out.boolean("accentable", accentable); }
};

struct WidgetURL {
    static constexpr std::string_view name = "widgetURL";
    std::string url;
    void write(PropertyWriter& out) const { out.text("url", url); }
};

// The widget's container background: offered the widget's size, whatever frames the content has.
struct ContainerBackground {
    static constexpr std::string_view name = "containerBackground";
    static constexpr bool heldViewTakesModifiedSize = false;
    View content;
    void write(PropertyWriter& out) const {
        out.text("placement", "widget");
        out.view("content", content);
    }
};

struct ButtonStyleModifier {
    static constexpr std::string_view name = "buttonStyle";
    ButtonStyle style = ButtonStyle::automatic;
    void write(PropertyWriter& out) const { out.text("style", UI::name(style)); }
};

struct ContentTransitionModifier {
    static constexpr std::string_view name = "contentTransition";
    ContentTransition transition = ContentTransition::identity;
    void write(PropertyWriter& out) const { out.text("transition", UI::name(transition)); }
};

struct OnAppear {
    static constexpr std::string_view name = "onAppear";
    std::function<void()> action;
    void appear() const {
        if (action) action();
    }
};

// A disabled view (and its button) takes no taps.
struct Disabled {
    static constexpr std::string_view name = "disabled";
    bool isDisabled = true;
    void write(PropertyWriter& out) const { out.boolean("disabled", isDisabled); }
};

// Runs the action when the view is tapped `count` times.
struct OnTapGesture {
    static constexpr std::string_view name = "onTapGesture";
    int count = 1;
    std::function<void()> action;
    void write(PropertyWriter& out) const { out.integer("count", count); }
};

// Names the view for the platform's accessibility and automation (hosts and tests find views by it).
struct AccessibilityIdentifier {
    static constexpr std::string_view name = "accessibilityIdentifier";
    std::string identifier;
    void write(PropertyWriter& out) const { out.text("identifier", identifier); }
};

struct SymbolRendering {
    static constexpr std::string_view name = "symbolRenderingMode";
    SymbolRenderingMode mode = SymbolRenderingMode::monochrome;
    void write(PropertyWriter& out) const { out.text("mode", UI::name(mode)); }
};

// The two colours of a symbol drawn as a palette.
struct PaletteForegroundStyle {
    static constexpr std::string_view name = "foregroundStyle";
    Color primary;
    Color secondary;
    void write(PropertyWriter& out) const {
        out.color("primary", primary);
        out.color("secondary", secondary);
    }
};

struct ScaleEffect {
    static constexpr std::string_view name = "scaleEffect";
    double scale = 1;
    void write(PropertyWriter& out) const { out.number("scale", scale); }
};

struct Tint {
    static constexpr std::string_view name = "tint";
    Color color;
    void write(PropertyWriter& out) const { out.color("color", color); }
};

struct IgnoresSafeArea {
    static constexpr std::string_view name = "ignoresSafeArea";
};

// The navigation bar's title content; offered the size at its level.
struct NavigationTitle {
    static constexpr std::string_view name = "navigationTitle";
    static constexpr bool heldViewTakesModifiedSize = false;
    View content;
    void write(PropertyWriter& out) const { out.view("content", content); }
};

struct NavigationBarTitleDisplayMode {
    static constexpr std::string_view name = "navigationBarTitleDisplayMode";
    TitleDisplayMode mode = TitleDisplayMode::automatic;
    void write(PropertyWriter& out) const { out.text("mode", UI::name(mode)); }
};

// A destination pushed while isPresented is true. The destination is not resolved with the view: it is shown
// only once pushed (UI::presentedDestination in ViewQuery.h finds it).
struct NavigationDestination {
    static constexpr std::string_view name = "navigationDestination";
    bool isPresented = false;
    View destination;
    void write(PropertyWriter& out) const {
        out.boolean("isPresented", isPresented);
        out.view("destination", destination);
    }
};

// Preferences carry a number up the tree. A preference key is a struct with `static constexpr std::string_view
// name`, `static constexpr double defaultValue` and `static double reduce(double value, double next)`, which
// combines the value so far with the next one reported (in tree order).
struct Preference {
    static constexpr std::string_view name = "preference";
    std::string_view key;
    double value = 0;
    void write(PropertyWriter& out) const {
        out.text("key", key);
        out.number("value", value);
    }
};

// Resolving runs the action with the reduced value of the key's preferences reported inside the view, when any
// is reported.
struct OnPreferenceChange {
    static constexpr std::string_view name = "onPreferenceChange";
    std::string_view key;
    double defaultValue = 0;
    double (*reduce)(double, double) = nullptr;
    std::function<void(double)> action;
    void write(PropertyWriter& out) const { out.text("key", key); }
};

}  // namespace Modifiers

// An applied modifier of type M, with the defaults for what M does not say.
template <typename M>
class ModifierBox final : public AnyModifier {
public:
    explicit ModifierBox(M modifier) : modifier_(std::move(modifier)) {}

    std::string_view name() const override { return M::name; }
    void write(PropertyWriter& out) const override {
        if constexpr (requires { modifier_.write(out); }) modifier_.write(out);
    }
    Size offerInside(Size offer) const override {
        if constexpr (requires { modifier_.offerInside(offer); }) {
            return modifier_.offerInside(offer);
        } else {
            return offer;
        }
    }
    StatedSize stated(StatedSize inside) const override {
        if constexpr (requires { modifier_.stated(inside); }) {
            return modifier_.stated(inside);
        } else {
            return inside;
        }
    }
    const View* heldView() const override {
        if constexpr (holdsView) {
            return &modifier_.content;
        } else {
            return nullptr;
        }
    }
    bool heldViewTakesModifiedSize() const override {
        if constexpr (holdsView) {
            return M::heldViewTakesModifiedSize;
        } else {
            return false;
        }
    }
    std::shared_ptr<const AnyModifier> holding(View content) const override {
        if constexpr (holdsView) {
            M copy = modifier_;
            copy.content = std::move(content);
            return std::make_shared<const ModifierBox<M>>(std::move(copy));
        } else {
            return nullptr;
        }
    }
    void appear() const override {
        if constexpr (requires { modifier_.appear(); }) modifier_.appear();
    }

private:
    static constexpr bool holdsView = requires(const M& m) {
        { m.content } -> std::convertible_to<const View&>;
        { M::heldViewTakesModifiedSize } -> std::convertible_to<bool>;
    };
    const void* typeTag() const override { return &tag<M>; }
    const void* value() const override { return &modifier_; }

    M modifier_;
};

template <typename M>
View View::modified(M modifier) const {
    auto box = std::make_shared<const ModifierBox<M>>(std::move(modifier));
    return View(node_, std::make_shared<const ModifierLink>(ModifierLink{std::move(box), modifiers_}));
}

template <typename K>
View View::preference(double value) const {
    return modified(Modifiers::Preference{K::name, value});
}

template <typename K>
View View::onPreferenceChange(std::function<void(double)> action) const {
    return modified(Modifiers::OnPreferenceChange{K::name, K::defaultValue, &K::reduce, std::move(action)});
}

}  // namespace quillet::Platform::UI
