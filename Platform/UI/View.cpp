/*
 * Builds immutable view trees as plain data; nothing is laid out or drawn here. Free functions
 * such as VStack or Text put a kind, its typed properties and its children into a shared node,
 * while the modifier methods leave the node alone and return a view with one more link in its
 * modifier list. Closures handed in (tap actions, geometry content, view type bodies) are stored
 * and not called here. The one mutable state is a per-thread pointer to the body being built,
 * which buildBody sets and restores and the header's shared() template reads.
 */
#include "Platform/UI/View.h"

#include <ostream>

#include "Platform/UI/Modifiers.h"

namespace quillet::Platform::UI {

namespace {

// Head of a chain of records that live in the stack frames of nested buildBody calls, linked
// through outer; null when no body is running. It owns nothing, so a record must be unlinked
// before its frame ends. Being per thread, it lets trees be built on several threads without
// mixing up their chains.
thread_local const detail::BodyInProgress* currentBody = nullptr;

}  // namespace

namespace detail {
const BodyInProgress* bodyInProgress() {
    return currentBody;
}
// Callers pair each set with a restore of the earlier pointer. buildBody does that in a
// destructor, so the chain is also put back when a body throws.
void setBodyInProgress(const BodyInProgress* body) {
    currentBody = body;
}
}  // namespace detail

std::ostream& operator<<(std::ostream& out, ViewKind kind) {
    return out << name(kind);
}

// The header's template overload wraps a typed value in ViewProperties and ends up here. An
// argument that already is a ViewProperties fits both overloads, and the non-template one wins,
// which keeps the template from calling itself.
View makeView(ViewKind kind, ViewProperties properties, std::vector<View> children) {
    return View(std::make_shared<const Node>(
        Node{.kind = kind, .properties = std::move(properties), .children = std::move(children)}));
}

View::View() {
    // Default views share this single node, made once on first use, so creating one allocates no
    // node of its own. Its kind is Empty by Node's default, and having a node at all lets kind()
    // and children() dereference without a null check.
    static const auto empty = std::make_shared<const Node>();
    node_ = empty;
}

// The list links from the last modifier back to the first, so the walk collects them backwards and
// the result is reversed: for font then padding it gathers padding, font and returns font,
// padding. The pointers are borrowed from the links and last only while some view still holds the
// list.
std::vector<const AnyModifier*> View::appliedModifiers() const {
    std::vector<const AnyModifier*> applied;
    for (const auto* link = modifiers_.get(); link; link = link->inner.get()) applied.push_back(link->modifier.get());
    return {applied.rbegin(), applied.rend()};
}

View View::font(const Font& f) const {
    return modified(Modifiers::FontModifier{f});
}
View View::fontWeight(std::optional<Weight> weight) const {
    return modified(Modifiers::FontWeight{weight});
}
View View::foregroundColor(const Color& color) const {
    return modified(Modifiers::ForegroundColor{color});
}
View View::foregroundStyle(const Color& color) const {
    return modified(Modifiers::ForegroundStyle{color});
}
View View::lineLimit(std::optional<int> lines) const {
    return modified(Modifiers::LineLimit{lines});
}
View View::lineSpacing(double spacing) const {
    return modified(Modifiers::LineSpacing{spacing});
}
View View::strikethrough(bool active, std::optional<Color> color) const {
    return modified(Modifiers::Strikethrough{active, color});
}
View View::minimumScaleFactor(double factor) const {
    return modified(Modifiers::MinimumScaleFactor{factor});
}
View View::multilineTextAlignment(TextAlignment alignment) const {
    return modified(Modifiers::MultilineTextAlignment{alignment});
}
View View::truncationMode(TruncationMode mode) const {
    return modified(Modifiers::Truncation{mode});
}
View View::fixedSize(bool horizontal, bool vertical) const {
    return modified(Modifiers::FixedSize{horizontal, vertical});
}
View View::resizable(EdgeInsets capInsets, ResizingMode mode) const {
    return modified(Modifiers::Resizable{capInsets, mode});
}
View View::renderingMode(TemplateRenderingMode mode) const {
    return modified(Modifiers::RenderingMode{mode});
}
View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const {
    return modified(Modifiers::AspectRatio{ratio, mode});
}
View View::fill(const Color& color) const {
    return modified(Modifiers::Fill{color});
}
View View::stroke(const Color& color, double lineWidth) const {
    return modified(Modifiers::Stroke{color, lineWidth});
}
View View::frame(const FrameOptions& options) const {
    return modified(Modifiers::Frame{options});
}
View View::flexibleFrame(const FlexibleFrameOptions& options) const {
    return modified(Modifiers::FlexibleFrame{options});
}
View View::offset(double x, double y) const {
    return modified(Modifiers::Offset{x, y});
}

// An absent length is passed on as absent, not as 0, because the overload below treats the two
// differently.
View View::padding(std::optional<double> length) const {
    return padding(Edges::all, length);
}

// Edges is tested as a bit set and unselected sides get 0: top with length 8 gives insets of 8, 0,
// 0, 0 in the order top, leading, bottom, trailing. Without a length all insets are 0 and the
// second field is true to ask for the default padding; the edges are kept because zero insets
// can't tell which sides were meant.
View View::padding(Edges edges, std::optional<double> length) const {
    double l = length.value_or(0);
    auto has = [edges](Edges e) { return (static_cast<unsigned>(edges) & static_cast<unsigned>(e)) != 0; };
    EdgeInsets insets{has(Edges::top) ? l : 0, has(Edges::leading) ? l : 0, has(Edges::bottom) ? l : 0,
                      has(Edges::trailing) ? l : 0};
    return modified(Modifiers::Padding{insets, !length.has_value(), edges});
}

// The insets count as given, even where they are 0, so the default-padding flag stays false.
View View::padding(const EdgeInsets& insets) const {
    return modified(Modifiers::Padding{insets, false, Edges::all});
}
View View::position(double x, double y) const {
    return modified(Modifiers::Position{x, y});
}
View View::layoutPriority(double priority) const {
    return modified(Modifiers::LayoutPriority{priority});
}
View View::opacity(double value) const {
    return modified(Modifiers::Opacity{value});
}
View View::background(const View& content, Alignment alignment) const {
    return modified(Modifiers::Background{content, alignment});
}
View View::background(const Color& color) const {
    return background(ColorView(color));
}
View View::overlay(const View& content, Alignment alignment) const {
    return modified(Modifiers::Overlay{content, alignment});
}
View View::clipShape(const Shape& shape) const {
    return modified(Modifiers::ClipShape{shape});
}
View View::clipped() const {
    return modified(Modifiers::Clipped{});
}
View View::cornerRadius(double radius) const {
    return modified(Modifiers::CornerRadius{radius});
}
View View::contentShape(const Shape& shape) const {
    return modified(Modifiers::ContentShape{shape});
}
View View::allowsHitTesting(bool enabled) const {
    return modified(Modifiers::AllowsHitTesting{enabled});
}
View View::widgetAccentable(bool accentable) const {
    return modified(Modifiers::WidgetAccentable{accentable});
}
View View::widgetURL(const std::string& url) const {
    return modified(Modifiers::WidgetURL{url});
}
View View::containerBackground(const View& content) const {
    return modified(Modifiers::ContainerBackground{content});
}
View View::buttonStyle(ButtonStyle style) const {
    return modified(Modifiers::ButtonStyleModifier{style});
}
View View::contentTransition(ContentTransition transition) const {
    return modified(Modifiers::ContentTransitionModifier{transition});
}
View View::disabled(bool isDisabled) const {
    return modified(Modifiers::Disabled{isDisabled});
}
View View::onTapGesture(std::function<void()> action, int count) const {
    return modified(Modifiers::OnTapGesture{count, std::move(action)});
}
View View::accessibilityIdentifier(std::string identifier) const {
    return modified(Modifiers::AccessibilityIdentifier{std::move(identifier)});
}
View View::accessibilityLabel(std::string label) const {
    return modified(Modifiers::AccessibilityLabel{std::move(label)});
}
View View::symbolRenderingMode(SymbolRenderingMode mode) const {
    return modified(Modifiers::SymbolRendering{mode});
}
// This stores a different modifier type from the one-colour overload, so a lookup of
// ForegroundStyle does not find it.
View View::foregroundStyle(const Color& primary, const Color& secondary) const {
    return modified(Modifiers::PaletteForegroundStyle{primary, secondary});
}
View View::scaleEffect(double scale) const {
    return modified(Modifiers::ScaleEffect{scale});
}
View View::tint(const Color& color) const {
    return modified(Modifiers::Tint{color});
}
View View::ignoresSafeArea() const {
    return modified(Modifiers::IgnoresSafeArea{});
}
View View::navigationTitle(const View& title) const {
    return modified(Modifiers::NavigationTitle{title});
}
View View::navigationBarTitleDisplayMode(TitleDisplayMode mode) const {
    return modified(Modifiers::NavigationBarTitleDisplayMode{mode});
}
// The flag is captured by value; presenting or dismissing later takes a newly built view.
View View::navigationDestination(bool isPresented, const View& destination) const {
    return modified(Modifiers::NavigationDestination{isPresented, destination});
}
View View::onAppear(std::function<void()> action) const {
    return modified(Modifiers::OnAppear{std::move(action)});
}
// The view becomes the only child of a new node and keeps its modifiers there. The wrapper's own
// list starts empty, so modifiers<M>() on the result does not see the earlier ones.
View View::erased() const {
    return AnyView(*this);
}

View VStack(const VStackOptions& options, std::vector<View> children) {
    return makeView(ViewKind::VStack, options, std::move(children));
}
View VStack(std::vector<View> children) {
    return VStack(VStackOptions{}, std::move(children));
}
View HStack(const HStackOptions& options, std::vector<View> children) {
    return makeView(ViewKind::HStack, options, std::move(children));
}
View HStack(std::vector<View> children) {
    return HStack(HStackOptions{}, std::move(children));
}
View ZStack(Alignment alignment, std::vector<View> children) {
    return makeView(ViewKind::ZStack, ZStackOptions{alignment}, std::move(children));
}
View ZStack(std::vector<View> children) {
    return ZStack(Alignment::center, std::move(children));
}
View LazyVGrid(const LazyVGridOptions& options, std::vector<View> children) {
    return makeView(ViewKind::LazyVGrid, options, std::move(children));
}
// The size stays empty until resolving supplies one.
View GeometryReader(std::function<View(const GeometryProxy&)> content) {
    return makeView(ViewKind::GeometryReader, GeometryReaderContent{std::move(content), std::nullopt});
}
View Spacer(std::optional<double> minLength) {
    return makeView(ViewKind::Spacer, SpacerOptions{minLength});
}
View Divider() {
    return makeView(ViewKind::Divider);
}
// All three Text overloads store a TextContent, so as<TextContent>() works whichever was used.
View Text(std::string text) {
    return makeView(ViewKind::Text, TextContent(std::move(text)));
}
View Text(const TimerText& timer) {
    return makeView(ViewKind::Text, TextContent(timer));
}
View Text(const DateText& date) {
    return makeView(ViewKind::Text, TextContent(date));
}
View ImageView(const Image& image) {
    return makeView(ViewKind::Image, image);
}
// Shape views differ in kind but all hold a Shape, so code can read any of them through
// as<Shape>().
View Rectangle() {
    return makeView(ViewKind::Rectangle, Shape::rectangle());
}
View RoundedRectangle(double cornerRadius, RoundedCornerStyle style) {
    return makeView(ViewKind::RoundedRectangle, Shape::roundedRectangle(cornerRadius, style));
}
View Circle() {
    return makeView(ViewKind::Circle, Shape::circle());
}
View Capsule(RoundedCornerStyle style) {
    return makeView(ViewKind::Capsule, Shape::capsule(style));
}
View PathView(const Path& path) {
    return makeView(ViewKind::Path, Shape::of(path));
}
View ColorView(const Color& color) {
    return makeView(ViewKind::Color, color);
}
View FillStyle(HierarchicalLevel level) {
    return makeView(ViewKind::FillStyle, level);
}
View Link(const std::string& destination, const View& label) {
    return makeView(ViewKind::Link, LinkOptions{destination}, {label});
}
View Button(std::function<void()> action, const View& label) {
    return makeView(ViewKind::Button, ButtonAction{std::move(action)}, {label});
}
View Group(std::vector<View> children) {
    // The empty braces select the ViewProperties overload, since no type can be deduced from them;
    // as<P>() on such a node gives null for every P.
    return makeView(ViewKind::Group, {}, std::move(children));
}
View EmptyView() {
    return View();
}
View AnyView(const View& content) {
    return makeView(ViewKind::AnyView, {}, {content});
}
// Both branches are already built when this is called; only the chosen one is kept, as the single
// child. With condition false, the child is whenFalse and the stored branch records false.
View Conditional(bool condition, const View& whenTrue, const View& whenFalse) {
    return makeView(ViewKind::Conditional, ConditionalBranch{condition}, {condition ? whenTrue : whenFalse});
}

// The node is filled in directly because makeView takes no type name. It has no children at this
// point: the body is only stored, to be called with the environment on resolving.
View Custom(const std::string& typeName, std::function<View(const EnvironmentValues&)> body) {
    return View(std::make_shared<const Node>(Node{
        .kind = ViewKind::Custom, .typeName = typeName, .properties = ViewProperties(ViewTypeBody{std::move(body)})}));
}

}  // namespace quillet::Platform::UI
