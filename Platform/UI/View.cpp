#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

namespace {

using Json = nlohmann::ordered_json;

View make(std::string kind, Json properties = Json::object(), std::vector<View> children = {}) {
    auto node = std::make_shared<Node>();
    node->kind = std::move(kind);
    node->properties = std::move(properties);
    node->children = std::move(children);
    return View(std::move(node));
}

Json optionalNumber(const std::optional<double>& value) {
    return value ? Json(*value) : Json();
}

}  // namespace

View::View() {
    static const auto empty = std::make_shared<const Node>(Node{.kind = "Empty"});
    node_ = empty;
}

const std::string& View::kind() const {
    return node_->kind;
}
const nlohmann::ordered_json& View::properties() const {
    return node_->properties;
}
const std::vector<View>& View::children() const {
    return node_->children;
}

const nlohmann::ordered_json& View::property(std::string_view name) const {
    static const nlohmann::ordered_json null;
    auto it = node_->properties.find(name);
    return it == node_->properties.end() ? null : *it;
}

View View::font(const Font& f) const {
    return with(Modifiers::FontModifier{f});
}
View View::fontWeight(std::optional<Weight> weight) const {
    return with(Modifiers::FontWeight{weight});
}
View View::foregroundColor(const Color& color) const {
    return with(Modifiers::ForegroundColor{color, false});
}
View View::foregroundStyle(const Color& color) const {
    return with(Modifiers::ForegroundColor{color, true});
}
View View::lineLimit(std::optional<int> lines) const {
    return with(Modifiers::LineLimit{lines});
}
View View::lineSpacing(double spacing) const {
    return with(Modifiers::LineSpacing{spacing});
}
View View::strikethrough(bool active, std::optional<Color> color) const {
    return with(Modifiers::Strikethrough{active, color});
}
View View::minimumScaleFactor(double factor) const {
    return with(Modifiers::MinimumScaleFactor{factor});
}
View View::multilineTextAlignment(TextAlignment alignment) const {
    return with(Modifiers::MultilineTextAlignment{alignment});
}
View View::truncationMode(TruncationMode mode) const {
    return with(Modifiers::Truncation{mode});
}
View View::fixedSize(bool horizontal, bool vertical) const {
    return with(Modifiers::FixedSize{horizontal, vertical});
}
View View::resizable(EdgeInsets capInsets, ResizingMode mode) const {
    return with(Modifiers::Resizable{capInsets, mode});
}
View View::renderingMode(TemplateRenderingMode mode) const {
    return with(Modifiers::RenderingMode{mode});
}
View View::aspectRatio(std::optional<double> ratio, ContentMode mode) const {
    return with(Modifiers::AspectRatio{ratio, mode});
}
View View::fill(const Color& color) const {
    return with(Modifiers::Fill{color});
}
View View::stroke(const Color& color, double lineWidth) const {
    return with(Modifiers::Stroke{color, lineWidth});
}
View View::frame(const FrameOptions& options) const {
    return with(Modifiers::Frame{options});
}
View View::flexibleFrame(const FlexibleFrameOptions& options) const {
    return with(Modifiers::FlexibleFrame{options});
}
View View::offset(double x, double y) const {
    return with(Modifiers::Offset{x, y});
}

View View::padding(std::optional<double> length) const {
    return padding(Edges::all, length);
}

View View::padding(Edges edges, std::optional<double> length) const {
    double l = length.value_or(0);
    auto has = [edges](Edges e) { return (static_cast<unsigned>(edges) & static_cast<unsigned>(e)) != 0; };
    EdgeInsets insets{has(Edges::top) ? l : 0, has(Edges::leading) ? l : 0, has(Edges::bottom) ? l : 0,
                      has(Edges::trailing) ? l : 0};
    return with(Modifiers::Padding{insets, !length.has_value(), edges});
}

View View::padding(const EdgeInsets& insets) const {
    return with(Modifiers::Padding{insets, false, Edges::all});
}
View View::position(double x, double y) const {
    return with(Modifiers::Position{x, y});
}
View View::layoutPriority(double priority) const {
    return with(Modifiers::LayoutPriority{priority});
}
View View::opacity(double value) const {
    return with(Modifiers::Opacity{value});
}
View View::background(const View& content, Alignment alignment) const {
    return with(Modifiers::Background{content, alignment});
}
View View::background(const Color& color) const {
    return background(ColorView(color));
}
View View::overlay(const View& content, Alignment alignment) const {
    return with(Modifiers::Overlay{content, alignment});
}
View View::clipShape(const Shape& shape) const {
    return with(Modifiers::ClipShape{shape});
}
View View::clipped() const {
    return with(Modifiers::Clipped{});
}
View View::cornerRadius(double radius) const {
    return with(Modifiers::CornerRadius{radius});
}
View View::contentShape(const Shape& shape) const {
    return with(Modifiers::ContentShape{shape});
}
View View::allowsHitTesting(bool enabled) const {
    return with(Modifiers::AllowsHitTesting{enabled});
}
View View::widgetAccentable(bool accentable) const {
    return with(Modifiers::WidgetAccentable{accentable});
}
View View::widgetAccentedRenderingMode(WidgetKit::AccentedRenderingMode mode) const {
    return with(Modifiers::WidgetAccentedRenderingMode{mode});
}
View View::widgetURL(const std::string& url) const {
    return with(Modifiers::WidgetURL{url});
}
View View::containerBackground(const View& content) const {
    return with(Modifiers::ContainerBackground{content});
}
View View::buttonStyle(ButtonStyle style) const {
    return with(Modifiers::ButtonStyleModifier{style});
}
View View::contentTransition(ContentTransition transition) const {
    return with(Modifiers::ContentTransitionModifier{transition});
}
View View::onAppear(std::function<void()> action) const {
    return with(Modifiers::OnAppear{std::move(action)});
}
View View::erased() const {
    return AnyView(*this);
}

View VStack(const VStackOptions& options, std::vector<View> children) {
    return make("VStack", {{"alignment", name(options.alignment)}, {"spacing", optionalNumber(options.spacing)}},
                std::move(children));
}
View VStack(std::vector<View> children) {
    return VStack(VStackOptions{}, std::move(children));
}

View HStack(const HStackOptions& options, std::vector<View> children) {
    return make("HStack", {{"alignment", name(options.alignment)}, {"spacing", optionalNumber(options.spacing)}},
                std::move(children));
}
View HStack(std::vector<View> children) {
    return HStack(HStackOptions{}, std::move(children));
}

View ZStack(Alignment alignment, std::vector<View> children) {
    return make("ZStack", {{"alignment", name(alignment)}}, std::move(children));
}
View ZStack(std::vector<View> children) {
    return ZStack(Alignment::center, std::move(children));
}

View LazyVGrid(const LazyVGridOptions& options, std::vector<View> children) {
    Json columns = Json::array();
    for (const auto& item : options.columns) {
        Json column = {{"size", name(item.kind)}};
        if (item.kind == GridItem::SizeKind::fixed) {
            column["width"] = item.size;
        } else {
            column["minimum"] = item.minimum;
            column["maximum"] = item.maximum < 0 ? Json("infinity") : Json(item.maximum);
        }
        column["spacing"] = optionalNumber(item.spacing);
        column["alignment"] = item.alignment ? Json(name(*item.alignment)) : Json();
        columns.push_back(std::move(column));
    }
    Json pinned = Json::array();
    if (options.pinnedHeaders) pinned.push_back("sectionHeaders");
    if (options.pinnedFooters) pinned.push_back("sectionFooters");
    return make("LazyVGrid",
                {{"columns", std::move(columns)},
                 {"alignment", name(options.alignment)},
                 {"spacing", optionalNumber(options.spacing)},
                 {"pinnedViews", std::move(pinned)}},
                std::move(children));
}

View GeometryReader(std::function<View(const GeometryProxy&)> content) {
    auto node = std::make_shared<Node>();
    node->kind = "GeometryReader";
    node->geometryContent = std::move(content);
    return View(std::move(node));
}

View Spacer(std::optional<double> minLength) {
    return make("Spacer", {{"minLength", optionalNumber(minLength)}});
}
View Text(const std::string& text) {
    return make("Text", {{"text", text}});
}

View ImageView(const Image& image) {
    Json properties;
    switch (image.source()) {
        case Image::Source::empty:
            properties = {{"source", "empty"}};
            break;
        case Image::Source::asset:
            properties = {{"source", "asset"}, {"name", image.name()}};
            break;
        case Image::Source::symbol:
            properties = {{"source", "symbol"}, {"name", image.name()}};
            break;
        case Image::Source::bitmap:
            properties = {{"source", "bitmap"},
                          {"name", image.name().empty() ? Json() : Json(image.name())},
                          {"pixelWidth", image.pixelWidth()},
                          {"pixelHeight", image.pixelHeight()},
                          {"scale", image.scale()}};
            break;
    }
    auto node = std::make_shared<Node>();
    node->kind = "Image";
    node->properties = std::move(properties);
    node->image = image;
    return View(std::move(node));
}

View Rectangle() {
    return make("Rectangle");
}
View RoundedRectangle(double cornerRadius, RoundedCornerStyle style) {
    return make("RoundedRectangle", {{"cornerRadius", cornerRadius}, {"style", name(style)}});
}
View Circle() {
    return make("Circle");
}
View Capsule(RoundedCornerStyle style) {
    return make("Capsule", {{"style", name(style)}});
}

View PathView(const Path& path) {
    Json elements = Json::array();
    for (const auto& e : path.elements) {
        Json points = Json::array();
        for (const auto& p : e.points) points.push_back({p.x, p.y});
        elements.push_back({{"op", name(e.op)}, {"points", std::move(points)}});
    }
    return make("Path", {{"elements", std::move(elements)}});
}

View ColorView(const Color& color) {
    return make("Color", {{"color", toJSON(color)}});
}
View FillStyle(HierarchicalLevel level) {
    static constexpr const char* names[] = {"primary", "secondary", "tertiary", "quaternary"};
    return make("FillStyle", {{"level", names[static_cast<int>(level)]}});
}
View Link(const std::string& destination, const View& label) {
    return make("Link", {{"destination", destination}}, {label});
}

View Button(const AppIntents::IntentInvocation& intent, const View& label) {
    Json parameters = Json::object();
    for (const auto& [key, value] : intent.parameters) {
        std::visit([&parameters, &key = key](const auto& v) { parameters[key] = v; }, value);
    }
    auto node = std::make_shared<Node>();
    node->kind = "Button";
    node->properties = {{"intent", intent.typeName}, {"parameters", std::move(parameters)}};
    node->children = {label};
    node->intent = intent;
    return View(std::move(node));
}

View Group(std::vector<View> children) {
    return make("Group", Json::object(), std::move(children));
}
View EmptyView() {
    return View();
}
View AnyView(const View& content) {
    return make("AnyView", Json::object(), {content});
}
View Conditional(bool condition, const View& whenTrue, const View& whenFalse) {
    return make("Conditional", {{"condition", condition}}, {condition ? whenTrue : whenFalse});
}

View Custom(const std::string& typeName, std::function<View(const EnvironmentValues&)> body) {
    auto node = std::make_shared<Node>();
    node->kind = typeName;
    node->properties = {{"viewType", true}};
    node->body = std::move(body);
    return View(std::move(node));
}

}  // namespace quillet::Platform::UI
