#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/TextContent.h"

namespace quillet::Platform::UI {

struct Node;
struct GeometryProxy;
class AnyModifier;
struct ModifierLink;
class PropertyWriter;

inline constexpr double infinity = std::numeric_limits<double>::infinity();

// What a node draws or holds, by its printed name. The layer's own kinds are named here; another framework
// names its kinds beside their properties (ShareKit's UIKit-like views). A view type of our own is `Custom`,
// with its name beside the kind.
class ViewKind {
public:
    constexpr explicit ViewKind(std::string_view name) : name_(name) {}
    constexpr std::string_view name() const { return name_; }
    friend constexpr bool operator==(ViewKind a, ViewKind b) { return a.name_ == b.name_; }

    static const ViewKind VStack, HStack, ZStack, LazyVGrid, GeometryReader, Spacer, Divider, Text, Image, Rectangle,
        RoundedRectangle, Circle, Capsule, Path, Color, FillStyle, Link, Button, Group, Empty, AnyView, Conditional,
        Custom;
    // Lists and navigation (NavigationViews.h).
    static const ViewKind List, Section, ScrollView, NavigationStack, NavigationLink, ProgressView;

private:
    std::string_view name_;
};

inline constexpr ViewKind ViewKind::VStack{"VStack"}, ViewKind::HStack{"HStack"}, ViewKind::ZStack{"ZStack"},
    ViewKind::LazyVGrid{"LazyVGrid"}, ViewKind::GeometryReader{"GeometryReader"}, ViewKind::Spacer{"Spacer"},
    ViewKind::Divider{"Divider"}, ViewKind::Text{"Text"}, ViewKind::Image{"Image"}, ViewKind::Rectangle{"Rectangle"},
    ViewKind::RoundedRectangle{"RoundedRectangle"}, ViewKind::Circle{"Circle"}, ViewKind::Capsule{"Capsule"},
    ViewKind::Path{"Path"}, ViewKind::Color{"Color"}, ViewKind::FillStyle{"FillStyle"}, ViewKind::Link{"Link"},
    ViewKind::Button{"Button"}, ViewKind::Group{"Group"}, ViewKind::Empty{"Empty"}, ViewKind::AnyView{"AnyView"},
    ViewKind::Conditional{"Conditional"}, ViewKind::Custom{"Custom"}, ViewKind::List{"List"},
    ViewKind::Section{"Section"}, ViewKind::ScrollView{"ScrollView"}, ViewKind::NavigationStack{"NavigationStack"},
    ViewKind::NavigationLink{"NavigationLink"}, ViewKind::ProgressView{"ProgressView"};

// The kind's printed name ("VStack", ...; "Custom" for view types, which print their own name instead).
inline std::string_view name(ViewKind kind) {
    return kind.name();
}
std::ostream& operator<<(std::ostream& out, ViewKind kind);

enum class TruncationMode { head, middle, tail };
enum class ResizingMode { stretch, tile };
enum class TemplateRenderingMode { original, template_ };
enum class ButtonStyle { automatic, plain, borderless };
// How a view animates a change of its content.
enum class ContentTransition { identity, opacity, interpolate, numericText };
// The platform's fill shape style at a hierarchical level (`.fill.tertiary`).
enum class HierarchicalLevel { primary, secondary, tertiary, quaternary };
// How a symbol image takes its colours.
enum class SymbolRenderingMode { monochrome, multicolor, hierarchical, palette };
// How a navigation bar shows its title.
enum class TitleDisplayMode { automatic, inlineTitle, large };

std::string_view name(TruncationMode value);
std::string_view name(ButtonStyle value);
std::string_view name(ContentTransition value);
std::string_view name(HierarchicalLevel value);
std::string_view name(SymbolRenderingMode value);
std::string_view name(TitleDisplayMode value);

// A fixed frame: a missing side keeps the size its content chooses.
struct FrameOptions {
    std::optional<double> width;
    std::optional<double> height;
    Alignment alignment = Alignment::center;
    bool operator==(const FrameOptions&) const = default;
};

// A frame with limits; a maximum may be UI::infinity (fill the offered space).
struct FlexibleFrameOptions {
    std::optional<double> minWidth, idealWidth, maxWidth;
    std::optional<double> minHeight, idealHeight, maxHeight;
    Alignment alignment = Alignment::center;
    bool operator==(const FlexibleFrameOptions&) const = default;
};

// A view: a small immutable value. It shares its node (kind, typed properties, children) and the list of
// modifiers applied to it, in the order they were applied. Modifier calls return a new view that shares the
// node and the earlier modifiers; nothing of the original is copied and the original is unchanged.
class View {
public:
    View();  // an empty view
    explicit View(std::shared_ptr<const Node> node, std::shared_ptr<const ModifierLink> modifiers = nullptr)
        : node_(std::move(node)), modifiers_(std::move(modifiers)) {}

    ViewKind kind() const;
    // The view type's name for `Custom`; empty for the platform's kinds.
    const std::string& typeName() const;
    const std::vector<View>& children() const;
    // The kind's typed properties (VStackOptions, TextContent, Image, Shape, ...); null when the view's kind
    // has other properties.
    template <typename P>
    const P* as() const;

    // --- Text ---
    View font(const Font& font) const;
    View fontWeight(std::optional<Weight> weight) const;
    View foregroundColor(const Color& color) const;
    View foregroundStyle(const Color& color) const;
    View lineLimit(std::optional<int> lines) const;
    View lineSpacing(double spacing) const;
    View strikethrough(bool active = true, std::optional<Color> color = std::nullopt) const;
    View minimumScaleFactor(double factor) const;
    View multilineTextAlignment(TextAlignment alignment) const;
    View truncationMode(TruncationMode mode) const;
    View fixedSize(bool horizontal = true, bool vertical = true) const;

    // --- Images and shapes ---
    View resizable(EdgeInsets capInsets = {}, ResizingMode mode = ResizingMode::stretch) const;
    View renderingMode(TemplateRenderingMode mode) const;
    View aspectRatio(std::optional<double> ratio, ContentMode mode) const;
    View scaledToFill() const { return aspectRatio(std::nullopt, ContentMode::fill); }
    View scaledToFit() const { return aspectRatio(std::nullopt, ContentMode::fit); }
    View fill(const Color& color) const;
    View stroke(const Color& color, double lineWidth = 1) const;

    // --- Layout ---
    View frame(const FrameOptions& options) const;
    View flexibleFrame(const FlexibleFrameOptions& options) const;
    View offset(double x, double y) const;
    View padding(std::optional<double> length = std::nullopt) const;  // none: the system's default padding
    View padding(Edges edges, std::optional<double> length = std::nullopt) const;
    View padding(const EdgeInsets& insets) const;
    View position(double x, double y) const;
    View layoutPriority(double priority) const;

    // --- Drawing ---
    View opacity(double value) const;
    View background(const View& content, Alignment alignment = Alignment::center) const;
    View background(const Color& color) const;
    View overlay(const View& content, Alignment alignment = Alignment::center) const;
    View clipShape(const Shape& shape) const;
    View clipped() const;
    View cornerRadius(double radius) const;
    View contentShape(const Shape& shape) const;
    View allowsHitTesting(bool enabled) const;

    // --- Widgets ---
    View widgetAccentable(bool accentable = true) const;
    View widgetURL(const std::string& url) const;
    View containerBackground(const View& content) const;  // for the widget placement
    View buttonStyle(ButtonStyle style) const;
    View contentTransition(ContentTransition transition) const;

    // --- Interaction ---
    // A disabled view takes no taps.
    View disabled(bool isDisabled = true) const;
    View onTapGesture(std::function<void()> action, int count = 1) const;
    View accessibilityIdentifier(std::string identifier) const;
    View accessibilityLabel(std::string label) const;

    // --- Symbols and tints ---
    View symbolRenderingMode(SymbolRenderingMode mode) const;
    // The palette's two colours of a symbol drawn with SymbolRenderingMode::palette.
    View foregroundStyle(const Color& primary, const Color& secondary) const;
    View scaleEffect(double scale) const;
    View tint(const Color& color) const;
    View ignoresSafeArea() const;

    // --- Navigation ---
    // The navigation bar's title content while the view is the stack's top.
    View navigationTitle(const View& title) const;
    View navigationBarTitleDisplayMode(TitleDisplayMode mode) const;
    // Pushes the destination onto the navigation stack while isPresented is true.
    View navigationDestination(bool isPresented, const View& destination) const;

    // --- Preferences ---
    // A value reported up the tree under the preference key K (a struct with `name`, `defaultValue` and
    // `reduce`, see Modifiers.h); the action of onPreferenceChange<K> above it gets the reduced value.
    template <typename K>
    View preference(double value) const;
    template <typename K>
    View onPreferenceChange(std::function<void(double)> action) const;

    // --- Life cycle ---
    // The action runs when the tree is resolved for display.
    View onAppear(std::function<void()> action) const;

    // The view wrapped as a type-erased view.
    View erased() const;

    // The view with a modifier of Modifiers.h (or a struct of the same shape) applied after the others; the
    // template is defined there.
    template <typename M>
    View modified(M modifier) const;

    // The modifiers of one type, in the order applied.
    template <typename M>
    std::vector<M> modifiers() const;
    // The first modifier of that type, if any.
    template <typename M>
    std::optional<M> modifier() const;
    // Every modifier, in the order applied (valid while the view lives).
    std::vector<const AnyModifier*> appliedModifiers() const;

    // The shared parts, for the layer's own code (resolving and printing).
    const Node& node() const { return *node_; }
    const std::shared_ptr<const Node>& sharedNode() const { return node_; }
    const std::shared_ptr<const ModifierLink>& modifierLink() const { return modifiers_; }

private:
    std::shared_ptr<const Node> node_;
    std::shared_ptr<const ModifierLink> modifiers_;  // the last applied first; null when none
};

// What a geometry reader's content learns about the space offered to it.
struct GeometryProxy {
    Size size;
};

// The sides of a view's size that its modifiers fix without laying it out (a fixed frame, padding around it).
struct StatedSize {
    std::optional<double> width;
    std::optional<double> height;
};

// One applied modifier, whatever its type: its name and printing, and what resolving needs of it. Modifiers.h
// holds the modifier types; each is a small struct that says all of this itself.
class PropertyWriter;
class AnyModifier {
public:
    virtual ~AnyModifier() = default;
    virtual std::string_view name() const = 0;
    virtual void write(PropertyWriter& out) const = 0;
    // The size it offers the view inside it, from the size offered to it.
    virtual Size offerInside(Size offer) const = 0;
    // The sides of the size it fixes, from those fixed inside it.
    virtual StatedSize stated(StatedSize inside) const = 0;
    // The view it draws behind, over or around the view it modifies, if any; whether that view is offered the
    // modified view's size (else the size offered at its level); and the same modifier holding another view.
    virtual const View* heldView() const = 0;
    virtual bool heldViewTakesModifiedSize() const = 0;
    virtual std::shared_ptr<const AnyModifier> holding(View content) const = 0;
    // Runs its action when the tree is resolved for display.
    virtual void appear() const = 0;

    template <typename M>
    const M* as() const {
        return typeTag() == &tag<M> ? static_cast<const M*>(value()) : nullptr;
    }

private:
    template <typename M>
    static constexpr char tag = 0;
    template <typename M>
    friend class ModifierBox;
    virtual const void* typeTag() const = 0;
    virtual const void* value() const = 0;
};

// The modifiers of a view as a shared list: each link holds the last modifier applied and the list before it.
struct ModifierLink {
    std::shared_ptr<const AnyModifier> modifier;
    std::shared_ptr<const ModifierLink> inner;
};

// The typed properties of a node, whatever its kind: a value of the kind's own type P, shared by every copy of
// the node. A kind's property type prints through `writeProperties(PropertyWriter&, const P&)`, declared beside
// it (found by argument-dependent lookup), so that each framework owns its kinds and how they print.
class ViewProperties {
public:
    ViewProperties() = default;  // none: the kind has no properties
    template <typename P>
    explicit ViewProperties(P value) : held_(std::make_shared<const Held<P>>(std::move(value))) {}

    // The value when it is a P; null otherwise.
    template <typename P>
    const P* as() const {
        return held_ && held_->type == &tag<P> ? &static_cast<const Held<P>&>(*held_).value : nullptr;
    }
    // Prints the value's named fields; nothing for none.
    void write(PropertyWriter& out) const {
        if (held_) held_->write(out);
    }

private:
    template <typename P>
    static constexpr char tag = 0;
    struct Base {
        explicit Base(const void* t) : type(t) {}
        virtual ~Base() = default;
        virtual void write(PropertyWriter& out) const = 0;
        const void* type;
    };
    template <typename P>
    struct Held final : Base {
        explicit Held(P v) : Base(&tag<P>), value(std::move(v)) {}
        void write(PropertyWriter& out) const override { writeProperties(out, value); }
        P value;
    };
    std::shared_ptr<const Base> held_;
};

// The shared, immutable part of a view.
struct Node {
    ViewKind kind = ViewKind::Empty;
    std::string typeName;  // Custom: the view type's name
    ViewProperties properties;
    std::vector<View> children;
};

// --- Typed properties of the layer's own kinds ---
// Shapes (Rectangle ... Path) carry a Shape, Color views a Color, fill styles their level, texts a TextContent,
// images an Image; Group, Empty, AnyView and Divider carry nothing. Lists and navigation: NavigationViews.h; a
// button that runs an app intent: IntentButton.h.

struct VStackOptions {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;  // none: the system's default spacing
};
struct HStackOptions {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing;
};
struct ZStackOptions {
    Alignment alignment = Alignment::center;
};
struct LazyVGridOptions {
    std::vector<GridItem> columns;
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;
    bool pinnedHeaders = false;
    bool pinnedFooters = false;
};
struct SpacerOptions {
    std::optional<double> minLength;
};
struct LinkOptions {
    std::string destination;
};
// The branch a conditional view took.
struct ConditionalBranch {
    bool condition = false;
};
// A button that runs an action when tapped (a button of a view type's own, not an app intent).
struct ButtonAction {
    std::function<void()> action;
};
// A geometry reader builds its content from the size offered to it when the tree is resolved; a resolved
// reader keeps that size and no builder.
struct GeometryReaderContent {
    std::function<View(const GeometryProxy&)> content;
    std::optional<Size> size;
};
// A view type builds its body from the environment when the tree is resolved; a resolved one has none.
struct ViewTypeBody {
    std::function<View(const EnvironmentValues&)> body;
};

void writeProperties(PropertyWriter& out, const VStackOptions& options);
void writeProperties(PropertyWriter& out, const HStackOptions& options);
void writeProperties(PropertyWriter& out, const ZStackOptions& options);
void writeProperties(PropertyWriter& out, const LazyVGridOptions& options);
void writeProperties(PropertyWriter& out, const SpacerOptions& options);
void writeProperties(PropertyWriter& out, const LinkOptions& options);
void writeProperties(PropertyWriter& out, const ConditionalBranch& branch);
void writeProperties(PropertyWriter& out, const ButtonAction& action);
void writeProperties(PropertyWriter& out, const GeometryReaderContent& reader);
void writeProperties(PropertyWriter& out, const ViewTypeBody& body);
void writeProperties(PropertyWriter& out, const TextContent& content);
// An image's fields in place: {"source", "name", ...}.
void writeProperties(PropertyWriter& out, const Image& image);
// A shape view prints only its kind's parameters.
void writeProperties(PropertyWriter& out, const Shape& shape);
void writeProperties(PropertyWriter& out, const Color& color);
void writeProperties(PropertyWriter& out, HierarchicalLevel level);

inline ViewKind View::kind() const {
    return node_->kind;
}
inline const std::string& View::typeName() const {
    return node_->typeName;
}
inline const std::vector<View>& View::children() const {
    return node_->children;
}

template <typename P>
const P* View::as() const {
    return node_->properties.as<P>();
}

template <typename M>
std::vector<M> View::modifiers() const {
    std::vector<M> found;
    for (const auto* m : appliedModifiers()) {
        if (const auto* typed = m->as<M>()) found.push_back(*typed);
    }
    return found;
}

template <typename M>
std::optional<M> View::modifier() const {
    for (const auto* m : appliedModifiers()) {
        if (const auto* typed = m->as<M>()) return *typed;
    }
    return std::nullopt;
}

// A node of the kind with its typed properties and children: how each kind's views are made, the layer's own
// and those of other frameworks (ShareKit's UIKit-like views).
View makeView(ViewKind kind, ViewProperties properties = {}, std::vector<View> children = {});
template <typename P>
View makeView(ViewKind kind, P properties, std::vector<View> children = {}) {
    return makeView(kind, ViewProperties(std::move(properties)), std::move(children));
}

// --- Primitive views ---

View VStack(const VStackOptions& options, std::vector<View> children);
View VStack(std::vector<View> children);
View HStack(const HStackOptions& options, std::vector<View> children);
View HStack(std::vector<View> children);
View ZStack(Alignment alignment, std::vector<View> children);
View ZStack(std::vector<View> children);
View LazyVGrid(const LazyVGridOptions& options, std::vector<View> children);
// The content is built from the size offered to the reader when the tree is resolved.
View GeometryReader(std::function<View(const GeometryProxy&)> content);
View Spacer(std::optional<double> minLength = std::nullopt);
// The platform's thin separator line across the space offered (horizontal in a vertical stack).
View Divider();
View Text(std::string text);
// A text the platform keeps current by itself: a running timer, or a date in a style.
View Text(const TimerText& timer);
View Text(const DateText& date);
View ImageView(const Image& image);
View Rectangle();
View RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular);
View Circle();
View Capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);
View PathView(const Path& path);
View ColorView(const Color& color);
// The fill shape style at a hierarchical level, filling the space offered.
View FillStyle(HierarchicalLevel level);
View Link(const std::string& destination, const View& label);
// A button that runs the action when tapped (UI::tap in ViewQuery.h taps it).
View Button(std::function<void()> action, const View& label);
View Group(std::vector<View> children);
View EmptyView();
View AnyView(const View& content);
// One of two branches of a conditional view (for example a system-version branch).
View Conditional(bool condition, const View& whenTrue, const View& whenFalse);

// A view type of our own by name, whose body is built from the environment when the tree is resolved.
View Custom(const std::string& typeName, std::function<View(const EnvironmentValues&)> body);

namespace detail {
// The embedded value whose body is being built on this thread, so that `shared` can hand it out.
struct BodyInProgress {
    const void* value;
    std::shared_ptr<const void> owner;
    const BodyInProgress* outer;
};
const BodyInProgress* bodyInProgress();
void setBodyInProgress(const BodyInProgress* body);

template <typename T>
View buildBody(const std::shared_ptr<const T>& value, const EnvironmentValues& environment) {
    BodyInProgress current{value.get(), value, bodyInProgress()};
    setBodyInProgress(&current);
    struct Restore {
        const BodyInProgress* outer;
        ~Restore() { setBodyInProgress(outer); }
    } restore{current.outer};
    return value->body(environment);
}
}  // namespace detail

// A view type: a struct with `static constexpr std::string_view viewName` and
// `View body(const EnvironmentValues&) const`. The view holds the value once, shared: modifiers and resolving
// never copy it. Pass it as a temporary (or moved) to make no copy at all.
template <typename T>
View Embed(T view) {
    auto value = std::make_shared<const T>(std::move(view));
    return Custom(std::string(T::viewName),
                  [value](const EnvironmentValues& environment) { return detail::buildBody(value, environment); });
}

// Inside a view type's body: the embedded value shared, for closures that outlive the body call (a geometry
// reader's content) to hold instead of a copy of `*this`. Outside an embedded body it is a shared copy.
template <typename T>
std::shared_ptr<const T> shared(const T& value) {
    for (const auto* body = detail::bodyInProgress(); body; body = body->outer) {
        if (body->value == &value) return std::shared_ptr<const T>(body->owner, &value);
    }
    return std::make_shared<const T>(value);
}

}  // namespace quillet::Platform::UI
