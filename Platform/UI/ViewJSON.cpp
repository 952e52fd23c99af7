#include <cmath>

#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

namespace {

using Json = nlohmann::ordered_json;

Json number(double value) {
    if (std::isinf(value)) return value > 0 ? Json("infinity") : Json("-infinity");
    return value;
}
Json number(const std::optional<double>& value) {
    return value ? number(*value) : Json();
}

Json insets(const EdgeInsets& e) {
    return {{"top", e.top}, {"leading", e.leading}, {"bottom", e.bottom}, {"trailing", e.trailing}};
}

Json shape(const Shape& s) {
    Json out = {{"shape", name(s.kind)}};
    if (s.kind == Shape::Kind::roundedRectangle) out["cornerRadius"] = s.cornerRadius;
    if (s.kind == Shape::Kind::roundedRectangle || s.kind == Shape::Kind::capsule) out["style"] = name(s.style);
    if (s.path) out["elements"] = PathView(*s.path).property("elements");
    return out;
}

std::string_view name(TruncationMode m) {
    switch (m) {
        case TruncationMode::head:
            return "head";
        case TruncationMode::middle:
            return "middle";
        case TruncationMode::tail:
            return "tail";
    }
    return "tail";
}

std::string_view name(ButtonStyle s) {
    switch (s) {
        case ButtonStyle::automatic:
            return "automatic";
        case ButtonStyle::plain:
            return "plain";
        case ButtonStyle::borderless:
            return "borderless";
    }
    return "automatic";
}

std::string_view name(ContentTransition t) {
    switch (t) {
        case ContentTransition::identity:
            return "identity";
        case ContentTransition::opacity:
            return "opacity";
        case ContentTransition::interpolate:
            return "interpolate";
        case ContentTransition::numericText:
            return "numericText";
    }
    return "identity";
}

std::string_view name(Edges e) {
    switch (e) {
        case Edges::top:
            return "top";
        case Edges::leading:
            return "leading";
        case Edges::bottom:
            return "bottom";
        case Edges::trailing:
            return "trailing";
        case Edges::horizontal:
            return "horizontal";
        case Edges::vertical:
            return "vertical";
        case Edges::all:
            return "all";
    }
    return "all";
}

struct ModifierPrinter {
    Json operator()(const Modifiers::FontModifier& m) const {
        Json font = {{"size", m.font.size}};
        if (m.font.name) font["name"] = *m.font.name;
        if (m.font.textStyle) font["textStyle"] = name(*m.font.textStyle);
        if (m.font.weight) font["weight"] = name(*m.font.weight);
        font["design"] = name(m.font.design);
        return {{"font", std::move(font)}};
    }
    Json operator()(const Modifiers::FontWeight& m) const {
        return {{"weight", m.weight ? Json(name(*m.weight)) : Json()}};
    }
    Json operator()(const Modifiers::ForegroundColor& m) const { return {{"color", toJSON(m.color)}}; }
    Json operator()(const Modifiers::LineLimit& m) const { return {{"lines", m.lines ? Json(*m.lines) : Json()}}; }
    Json operator()(const Modifiers::LineSpacing& m) const { return {{"spacing", m.spacing}}; }
    Json operator()(const Modifiers::Strikethrough& m) const {
        return {{"active", m.active}, {"color", m.color ? toJSON(*m.color) : Json()}};
    }
    Json operator()(const Modifiers::MinimumScaleFactor& m) const { return {{"factor", m.factor}}; }
    Json operator()(const Modifiers::MultilineTextAlignment& m) const { return {{"alignment", name(m.alignment)}}; }
    Json operator()(const Modifiers::Truncation& m) const { return {{"mode", name(m.mode)}}; }
    Json operator()(const Modifiers::FixedSize& m) const {
        return {{"horizontal", m.horizontal}, {"vertical", m.vertical}};
    }
    Json operator()(const Modifiers::Resizable& m) const {
        return {{"capInsets", insets(m.capInsets)},
                {"resizingMode", m.mode == ResizingMode::stretch ? "stretch" : "tile"}};
    }
    Json operator()(const Modifiers::RenderingMode& m) const {
        return {{"mode", m.mode == TemplateRenderingMode::original ? "original" : "template"}};
    }
    Json operator()(const Modifiers::AspectRatio& m) const {
        return {{"ratio", number(m.ratio)}, {"contentMode", name(m.mode)}};
    }
    Json operator()(const Modifiers::Fill& m) const { return {{"color", toJSON(m.color)}}; }
    Json operator()(const Modifiers::Stroke& m) const {
        return {{"color", toJSON(m.color)}, {"lineWidth", m.lineWidth}};
    }
    Json operator()(const Modifiers::Frame& m) const {
        return {{"width", number(m.options.width)},
                {"height", number(m.options.height)},
                {"alignment", name(m.options.alignment)}};
    }
    Json operator()(const Modifiers::FlexibleFrame& m) const {
        const auto& o = m.options;
        return {{"minWidth", number(o.minWidth)},       {"idealWidth", number(o.idealWidth)},
                {"maxWidth", number(o.maxWidth)},       {"minHeight", number(o.minHeight)},
                {"idealHeight", number(o.idealHeight)}, {"maxHeight", number(o.maxHeight)},
                {"alignment", name(o.alignment)}};
    }
    Json operator()(const Modifiers::Offset& m) const { return {{"x", m.x}, {"y", m.y}}; }
    Json operator()(const Modifiers::Padding& m) const {
        if (m.systemDefault) return {{"edges", name(m.edges)}, {"length", "default"}};
        return {{"insets", insets(m.insets)}};
    }
    Json operator()(const Modifiers::Position& m) const { return {{"x", m.x}, {"y", m.y}}; }
    Json operator()(const Modifiers::LayoutPriority& m) const { return {{"priority", m.priority}}; }
    Json operator()(const Modifiers::Opacity& m) const { return {{"value", m.value}}; }
    Json operator()(const Modifiers::Background& m) const {
        return {{"alignment", name(m.alignment)}, {"content", toJSON(m.content)}};
    }
    Json operator()(const Modifiers::Overlay& m) const {
        return {{"alignment", name(m.alignment)}, {"content", toJSON(m.content)}};
    }
    Json operator()(const Modifiers::ClipShape& m) const { return shape(m.shape); }
    Json operator()(const Modifiers::Clipped&) const { return Json::object(); }
    Json operator()(const Modifiers::CornerRadius& m) const { return {{"radius", m.radius}}; }
    Json operator()(const Modifiers::ContentShape& m) const { return shape(m.shape); }
    Json operator()(const Modifiers::AllowsHitTesting& m) const { return {{"enabled", m.enabled}}; }
    Json operator()(const Modifiers::WidgetAccentable& m) const { return {{"accentable", m.accentable}}; }
    Json operator()(const Modifiers::WidgetAccentedRenderingMode& m) const {
        return {{"mode", WidgetKit::name(m.mode)}};
    }
    Json operator()(const Modifiers::WidgetURL& m) const { return {{"url", m.url}}; }
    Json operator()(const Modifiers::ContainerBackground& m) const {
        return {{"placement", "widget"}, {"content", toJSON(m.content)}};
    }
    Json operator()(const Modifiers::ButtonStyleModifier& m) const { return {{"style", name(m.style)}}; }
    Json operator()(const Modifiers::ContentTransitionModifier& m) const {
        return {{"transition", name(m.transition)}};
    }
    Json operator()(const Modifiers::OnAppear&) const { return Json::object(); }
};

struct ModifierNamer {
    std::string_view operator()(const Modifiers::FontModifier&) const { return "font"; }
    std::string_view operator()(const Modifiers::FontWeight&) const { return "fontWeight"; }
    std::string_view operator()(const Modifiers::ForegroundColor& m) const {
        return m.style ? "foregroundStyle" : "foregroundColor";
    }
    std::string_view operator()(const Modifiers::LineLimit&) const { return "lineLimit"; }
    std::string_view operator()(const Modifiers::LineSpacing&) const { return "lineSpacing"; }
    std::string_view operator()(const Modifiers::Strikethrough&) const { return "strikethrough"; }
    std::string_view operator()(const Modifiers::MinimumScaleFactor&) const { return "minimumScaleFactor"; }
    std::string_view operator()(const Modifiers::MultilineTextAlignment&) const { return "multilineTextAlignment"; }
    std::string_view operator()(const Modifiers::Truncation&) const { return "truncationMode"; }
    std::string_view operator()(const Modifiers::FixedSize&) const { return "fixedSize"; }
    std::string_view operator()(const Modifiers::Resizable&) const { return "resizable"; }
    std::string_view operator()(const Modifiers::RenderingMode&) const { return "renderingMode"; }
    std::string_view operator()(const Modifiers::AspectRatio&) const { return "aspectRatio"; }
    std::string_view operator()(const Modifiers::Fill&) const { return "fill"; }
    std::string_view operator()(const Modifiers::Stroke&) const { return "stroke"; }
    std::string_view operator()(const Modifiers::Frame&) const { return "frame"; }
    std::string_view operator()(const Modifiers::FlexibleFrame&) const { return "flexibleFrame"; }
    std::string_view operator()(const Modifiers::Offset&) const { return "offset"; }
    std::string_view operator()(const Modifiers::Padding&) const { return "padding"; }
    std::string_view operator()(const Modifiers::Position&) const { return "position"; }
    std::string_view operator()(const Modifiers::LayoutPriority&) const { return "layoutPriority"; }
    std::string_view operator()(const Modifiers::Opacity&) const { return "opacity"; }
    std::string_view operator()(const Modifiers::Background&) const { return "background"; }
    std::string_view operator()(const Modifiers::Overlay&) const { return "overlay"; }
    std::string_view operator()(const Modifiers::ClipShape&) const { return "clipShape"; }
    std::string_view operator()(const Modifiers::Clipped&) const { return "clipped"; }
    std::string_view operator()(const Modifiers::CornerRadius&) const { return "cornerRadius"; }
    std::string_view operator()(const Modifiers::ContentShape&) const { return "contentShape"; }
    std::string_view operator()(const Modifiers::AllowsHitTesting&) const { return "allowsHitTesting"; }
    std::string_view operator()(const Modifiers::WidgetAccentable&) const { return "widgetAccentable"; }
    std::string_view operator()(const Modifiers::WidgetAccentedRenderingMode&) const {
        return "widgetAccentedRenderingMode";
    }
    std::string_view operator()(const Modifiers::WidgetURL&) const { return "widgetURL"; }
    std::string_view operator()(const Modifiers::ContainerBackground&) const { return "containerBackground"; }
    std::string_view operator()(const Modifiers::ButtonStyleModifier&) const { return "buttonStyle"; }
    std::string_view operator()(const Modifiers::ContentTransitionModifier&) const { return "contentTransition"; }
    std::string_view operator()(const Modifiers::OnAppear&) const { return "onAppear"; }
};

}  // namespace

std::string_view modifierName(const Modifier& modifier) {
    return std::visit(ModifierNamer{}, modifier);
}

Json toJSON(const Color& color) {
    return {{"red", color.red}, {"green", color.green}, {"blue", color.blue}, {"alpha", color.alpha}};
}

Json toJSON(const Modifier& modifier) {
    Json out = {{"modifier", modifierName(modifier)}};
    Json values = std::visit(ModifierPrinter{}, modifier);
    for (auto& [key, value] : values.items()) out[key] = value;
    return out;
}

Json toJSON(const View& view) {
    Json out = {{"kind", view.kind()}};
    if (!view.properties().empty()) out["properties"] = view.properties();
    if (!view.node().modifiers.empty()) {
        Json modifiers = Json::array();
        for (const auto& m : view.node().modifiers) modifiers.push_back(toJSON(m));
        out["modifiers"] = std::move(modifiers);
    }
    if (!view.children().empty()) {
        Json children = Json::array();
        for (const auto& child : view.children()) children.push_back(toJSON(child));
        out["children"] = std::move(children);
    }
    return out;
}

std::string_view name(HorizontalAlignment value) {
    switch (value) {
        case HorizontalAlignment::leading:
            return "leading";
        case HorizontalAlignment::center:
            return "center";
        case HorizontalAlignment::trailing:
            return "trailing";
    }
    return "center";
}

std::string_view name(VerticalAlignment value) {
    switch (value) {
        case VerticalAlignment::top:
            return "top";
        case VerticalAlignment::center:
            return "center";
        case VerticalAlignment::bottom:
            return "bottom";
        case VerticalAlignment::firstTextBaseline:
            return "firstTextBaseline";
        case VerticalAlignment::lastTextBaseline:
            return "lastTextBaseline";
    }
    return "center";
}

std::string_view name(const Alignment& value) {
    static constexpr std::string_view names[3][3] = {
        {"topLeading", "top", "topTrailing"},
        {"leading", "center", "trailing"},
        {"bottomLeading", "bottom", "bottomTrailing"},
    };
    int row = value.vertical == VerticalAlignment::top ? 0 : value.vertical == VerticalAlignment::bottom ? 2 : 1;
    return names[row][static_cast<int>(value.horizontal)];
}

std::string_view name(TextAlignment value) {
    switch (value) {
        case TextAlignment::leading:
            return "leading";
        case TextAlignment::center:
            return "center";
        case TextAlignment::trailing:
            return "trailing";
    }
    return "leading";
}

std::string_view name(ContentMode value) {
    return value == ContentMode::fit ? "fit" : "fill";
}

std::string_view name(Weight value) {
    static constexpr std::string_view names[] = {"ultraLight", "thin", "light", "regular", "medium",
                                                 "semibold",   "bold", "heavy", "black"};
    return names[static_cast<int>(value)];
}

std::string_view name(FontDesign value) {
    static constexpr std::string_view names[] = {"default", "rounded", "serif", "monospaced"};
    return names[static_cast<int>(value)];
}

std::string_view name(TextStyle value) {
    static constexpr std::string_view names[] = {"largeTitle", "title",       "title2",  "title3",
                                                 "headline",   "subheadline", "body",    "callout",
                                                 "footnote",   "caption",     "caption2"};
    return names[static_cast<int>(value)];
}

std::string_view name(Shape::Kind value) {
    static constexpr std::string_view names[] = {"rectangle", "roundedRectangle", "circle",
                                                 "capsule",   "ellipse",          "path"};
    return names[static_cast<int>(value)];
}

std::string_view name(RoundedCornerStyle value) {
    return value == RoundedCornerStyle::circular ? "circular" : "continuous";
}

std::string_view name(GridItem::SizeKind value) {
    static constexpr std::string_view names[] = {"fixed", "flexible", "adaptive"};
    return names[static_cast<int>(value)];
}

std::string_view name(Path::Op value) {
    static constexpr std::string_view names[] = {"move", "line", "quadCurve", "curve", "close"};
    return names[static_cast<int>(value)];
}

}  // namespace quillet::Platform::UI
