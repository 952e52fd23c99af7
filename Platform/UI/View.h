#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Shape.h"

namespace quillet::Platform::UI {

struct Node;
struct GeometryProxy;

inline constexpr double infinity = std::numeric_limits<double>::infinity();

enum class TruncationMode { head, middle, tail };
enum class ResizingMode { stretch, tile };
enum class TemplateRenderingMode { original, template_ };
enum class ButtonStyle { automatic, plain, borderless };
// How a view animates a change of its content.
enum class ContentTransition { identity, opacity, interpolate, numericText };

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

// A view: a small immutable value (a shared node) with a kind, its properties, its children and the modifiers
// applied to it, in the order they were applied. Modifier calls return a new view; the original is unchanged.
class View {
public:
    View();  // an empty view
    explicit View(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    const std::string& kind() const;
    const nlohmann::ordered_json& properties() const;
    // A property value, or null when the view has none of that name.
    const nlohmann::ordered_json& property(std::string_view name) const;
    const std::vector<View>& children() const;
    const Node& node() const { return *node_; }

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
    View widgetAccentedRenderingMode(WidgetKit::AccentedRenderingMode mode) const;
    View widgetURL(const std::string& url) const;
    View containerBackground(const View& content) const;  // for the widget placement
    View buttonStyle(ButtonStyle style) const;
    View contentTransition(ContentTransition transition) const;

    // --- Life cycle ---
    // The action runs when the tree is resolved for display.
    View onAppear(std::function<void()> action) const;

    // The view wrapped as a type-erased view.
    View erased() const;

    // The modifiers of one type, in the order applied.
    template <typename M>
    std::vector<M> modifiers() const;
    // The first modifier of that type, if any.
    template <typename M>
    std::optional<M> modifier() const;

private:
    template <typename M>
    View with(M modifier) const;

    std::shared_ptr<const Node> node_;
};

// What a geometry reader's content learns about the space offered to it.
struct GeometryProxy {
    Size size;
};

// The typed modifiers; each prints itself with its name and values.
namespace Modifiers {
struct FontModifier {
    UI::Font font;
};
struct FontWeight {
    std::optional<Weight> weight;
};
struct ForegroundColor {
    Color color;
    bool style = false;
};  // style: applied as foregroundStyle
struct LineLimit {
    std::optional<int> lines;
};
struct LineSpacing {
    double spacing = 0;
};
struct Strikethrough {
    bool active = true;
    std::optional<Color> color;
};
struct MinimumScaleFactor {
    double factor = 1;
};
struct MultilineTextAlignment {
    TextAlignment alignment = TextAlignment::leading;
};
struct Truncation {
    TruncationMode mode = TruncationMode::tail;
};
struct FixedSize {
    bool horizontal = true;
    bool vertical = true;
};
struct Resizable {
    EdgeInsets capInsets;
    ResizingMode mode = ResizingMode::stretch;
};
struct RenderingMode {
    TemplateRenderingMode mode = TemplateRenderingMode::original;
};
struct AspectRatio {
    std::optional<double> ratio;
    ContentMode mode = ContentMode::fit;
};
struct Fill {
    Color color;
};
struct Stroke {
    Color color;
    double lineWidth = 1;
};
struct Frame {
    FrameOptions options;
};
struct FlexibleFrame {
    FlexibleFrameOptions options;
};
struct Offset {
    double x = 0;
    double y = 0;
};
struct Padding {
    EdgeInsets insets;
    bool systemDefault = false;
    Edges edges = Edges::all;
};
struct Position {
    double x = 0;
    double y = 0;
};
struct LayoutPriority {
    double priority = 0;
};
struct Opacity {
    double value = 1;
};
struct Background {
    View content;
    Alignment alignment;
};
struct Overlay {
    View content;
    Alignment alignment;
};
struct ClipShape {
    Shape shape;
};
struct Clipped {};
struct CornerRadius {
    double radius = 0;
};
struct ContentShape {
    Shape shape;
};
struct AllowsHitTesting {
    bool enabled = true;
};
struct WidgetAccentable {
    bool accentable = true;
};
struct WidgetAccentedRenderingMode {
    WidgetKit::AccentedRenderingMode mode;
};
struct WidgetURL {
    std::string url;
};
struct ContainerBackground {
    View content;
};
struct ButtonStyleModifier {
    ButtonStyle style = ButtonStyle::automatic;
};
struct ContentTransitionModifier {
    ContentTransition transition = ContentTransition::identity;
};
struct OnAppear {
    std::function<void()> action;
};
}  // namespace Modifiers

using Modifier =
    std::variant<Modifiers::FontModifier, Modifiers::FontWeight, Modifiers::ForegroundColor, Modifiers::LineLimit,
                 Modifiers::LineSpacing, Modifiers::Strikethrough, Modifiers::MinimumScaleFactor,
                 Modifiers::MultilineTextAlignment, Modifiers::Truncation, Modifiers::FixedSize, Modifiers::Resizable,
                 Modifiers::RenderingMode, Modifiers::AspectRatio, Modifiers::Fill, Modifiers::Stroke, Modifiers::Frame,
                 Modifiers::FlexibleFrame, Modifiers::Offset, Modifiers::Padding, Modifiers::Position,
                 Modifiers::LayoutPriority, Modifiers::Opacity, Modifiers::Background, Modifiers::Overlay,
                 Modifiers::ClipShape, Modifiers::Clipped, Modifiers::CornerRadius, Modifiers::ContentShape,
                 Modifiers::AllowsHitTesting, Modifiers::WidgetAccentable, Modifiers::WidgetAccentedRenderingMode,
                 Modifiers::WidgetURL, Modifiers::ContainerBackground, Modifiers::ButtonStyleModifier,
                 Modifiers::ContentTransitionModifier, Modifiers::OnAppear>;

// The name a modifier prints under ("frame", "offset", "widgetAccentable", ...).
std::string_view modifierName(const Modifier& modifier);

// The node behind a view. Primitive kinds carry their printable properties; the typed parts that cannot be
// printed (images, intents, the builders of geometry readers and view types) sit beside them.
struct Node {
    std::string kind;
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    std::vector<View> children;
    std::vector<Modifier> modifiers;

    std::optional<Image> image;
    std::optional<AppIntents::IntentInvocation> intent;
    std::function<View(const GeometryProxy&)> geometryContent;  // GeometryReader before resolving
    std::function<View(const EnvironmentValues&)> body;         // a view type before resolving
};

template <typename M>
std::vector<M> View::modifiers() const {
    std::vector<M> found;
    for (const auto& m : node_->modifiers) {
        if (const auto* typed = std::get_if<M>(&m)) found.push_back(*typed);
    }
    return found;
}

template <typename M>
std::optional<M> View::modifier() const {
    for (const auto& m : node_->modifiers) {
        if (const auto* typed = std::get_if<M>(&m)) return *typed;
    }
    return std::nullopt;
}

template <typename M>
View View::with(M modifier) const {
    auto copy = std::make_shared<Node>(*node_);
    copy->modifiers.emplace_back(std::move(modifier));
    return View(std::move(copy));
}

// --- Primitive views ---

struct VStackOptions {
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;  // none: the system's default spacing
};
struct HStackOptions {
    VerticalAlignment alignment = VerticalAlignment::center;
    std::optional<double> spacing;
};
struct LazyVGridOptions {
    std::vector<GridItem> columns;
    HorizontalAlignment alignment = HorizontalAlignment::center;
    std::optional<double> spacing;
    bool pinnedHeaders = false;
    bool pinnedFooters = false;
};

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
View Text(const std::string& text);
View ImageView(const Image& image);
View Rectangle();
View RoundedRectangle(double cornerRadius, RoundedCornerStyle style = RoundedCornerStyle::circular);
View Circle();
View Capsule(RoundedCornerStyle style = RoundedCornerStyle::circular);
View PathView(const Path& path);
View ColorView(const Color& color);
// The platform's fill shape style at a hierarchical level (`.fill.tertiary`), filling the space offered.
enum class HierarchicalLevel { primary, secondary, tertiary, quaternary };
View FillStyle(HierarchicalLevel level);
View Link(const std::string& destination, const View& label);
// A button that runs an app intent when tapped; the host finds the invocation in the tree.
View Button(const AppIntents::IntentInvocation& intent, const View& label);
View Group(std::vector<View> children);
View EmptyView();
View AnyView(const View& content);
// One of two branches of a conditional view (for example a system-version branch).
View Conditional(bool condition, const View& whenTrue, const View& whenFalse);

// A view type of our own by name, whose body is built from the environment when the tree is resolved.
View Custom(const std::string& typeName, std::function<View(const EnvironmentValues&)> body);

// A view type: a struct with `static constexpr std::string_view viewName` and
// `View body(const EnvironmentValues&) const`.
template <typename T>
View Embed(T view) {
    return Custom(std::string(T::viewName),
                  [v = std::move(view)](const EnvironmentValues& env) { return v.body(env); });
}

// The JSON of a tree: {"kind", "properties", "modifiers": [{"modifier": name, values...}], "children"}; empty
// parts are left out.
nlohmann::ordered_json toJSON(const View& view);
nlohmann::ordered_json toJSON(const Modifier& modifier);
nlohmann::ordered_json toJSON(const Color& color);

}  // namespace quillet::Platform::UI
