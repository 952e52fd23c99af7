#include "Platform/UI/ViewJSON.h"

#include <cmath>

#include "Platform/UI/Modifiers.h"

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

Json colorJSON(const Color& color) {
    return {{"red", color.red}, {"green", color.green}, {"blue", color.blue}, {"alpha", color.alpha}};
}

Json seconds(Date date) {
    return number(date.timeIntervalSince1970);
}

// A shape's parameters beside whatever else the object holds (the shape views print only these).
void writeShapeParameters(Json& out, const Shape& s) {
    if (s.kind == Shape::Kind::roundedRectangle) out["cornerRadius"] = number(s.cornerRadius);
    if (s.kind == Shape::Kind::roundedRectangle || s.kind == Shape::Kind::capsule) out["style"] = name(s.style);
    if (s.path) {
        Json elements = Json::array();
        for (const auto& e : s.path->elements) {
            Json points = Json::array();
            for (const auto& p : e.points) points.push_back({number(p.x), number(p.y)});
            elements.push_back({{"op", name(e.op)}, {"points", std::move(points)}});
        }
        out["elements"] = std::move(elements);
    }
}

class JSONWriter final : public PropertyWriter {
public:
    explicit JSONWriter(Json& out) : out_(out) {}

    void number(std::string_view key, std::optional<double> value) override { set(key, UI::number(value)); }
    void integer(std::string_view key, std::optional<int64_t> value) override {
        set(key, value ? Json(*value) : Json());
    }
    void boolean(std::string_view key, bool value) override { set(key, value); }
    void text(std::string_view key, std::string_view value) override { set(key, value); }
    void color(std::string_view key, std::optional<Color> value) override {
        set(key, value ? colorJSON(*value) : Json());
    }
    void shape(const Shape& value) override {
        set("shape", name(value.kind));
        writeShapeParameters(out_, value);
    }
    void view(std::string_view key, const View& value) override { set(key, toJSON(value)); }
    void object(std::string_view key, const std::function<void(PropertyWriter&)>& fields) override {
        Json nested = Json::object();
        JSONWriter writer(nested);
        fields(writer);
        set(key, std::move(nested));
    }

private:
    void set(std::string_view key, Json value) { out_[std::string(key)] = std::move(value); }
    Json& out_;
};

Json gridColumns(const std::vector<GridItem>& items) {
    Json columns = Json::array();
    for (const auto& item : items) {
        Json column = {{"size", name(item.kind)}};
        if (item.kind == GridItem::SizeKind::fixed) {
            column["width"] = number(item.size);
        } else {
            column["minimum"] = number(item.minimum);
            column["maximum"] = item.maximum < 0 ? Json("infinity") : number(item.maximum);
        }
        column["spacing"] = number(item.spacing);
        column["alignment"] = item.alignment ? Json(name(*item.alignment)) : Json();
        columns.push_back(std::move(column));
    }
    return columns;
}

Json imageProperties(const Image& image) {
    switch (image.source()) {
        case Image::Source::empty:
            return {{"source", "empty"}};
        case Image::Source::asset:
            return {{"source", "asset"}, {"name", image.name()}};
        case Image::Source::symbol:
            return {{"source", "symbol"}, {"name", image.name()}};
        case Image::Source::bitmap:
            return {{"source", "bitmap"},
                    {"name", image.name().empty() ? Json() : Json(image.name())},
                    {"pixelWidth", image.pixelWidth()},
                    {"pixelHeight", image.pixelHeight()},
                    {"scale", image.scale()}};
    }
    return Json::object();
}

Json textProperties(const TextContent& content) {
    struct Printer {
        Json operator()(const std::string& text) const { return {{"text", text}}; }
        Json operator()(const TimerText& t) const {
            return {{"timer",
                     {{"start", seconds(t.start)},
                      {"end", seconds(t.end)},
                      {"countsDown", t.countsDown},
                      {"showsHours", t.showsHours}}}};
        }
        Json operator()(const DateText& d) const { return {{"date", seconds(d.date)}, {"style", name(d.style)}}; }
    };
    return std::visit(Printer{}, content);
}

Json fontJSON(const Font& font) {
    Json holder = Json::object();
    JSONWriter writer(holder);
    Modifiers::FontModifier{font}.write(writer);
    return holder["font"];
}

Json optionalColor(const std::optional<Color>& color) {
    return color ? colorJSON(*color) : Json();
}

// The properties every UIKit-like view prints, before those of its kind.
Json uiViewJSON(const UIViewProperties& v) {
    Json shadow;
    if (v.shadow) {
        shadow = {{"color", colorJSON(v.shadow->color)},
                  {"opacity", v.shadow->opacity},
                  {"offset", {{"width", v.shadow->offset.width}, {"height", v.shadow->offset.height}}},
                  {"radius", v.shadow->radius}};
    }
    return {{"identifier", v.identifier},
            {"frame",
             {{"x", number(v.frame.origin.x)},
              {"y", number(v.frame.origin.y)},
              {"width", number(v.frame.size.width)},
              {"height", number(v.frame.size.height)}}},
            {"backgroundColor", optionalColor(v.backgroundColor)},
            {"alpha", v.alpha},
            {"cornerRadius", v.cornerRadius},
            {"clipsToBounds", v.clipsToBounds},
            {"shadow", std::move(shadow)},
            {"userInteractionEnabled", v.userInteractionEnabled},
            {"tapActions", v.tapActions}};
}

// The printed properties of each kind; an empty object is left out of the tree.
struct PropertyPrinter {
    Json operator()(std::monostate) const { return Json::object(); }
    Json operator()(const VStackOptions& o) const {
        return {{"alignment", name(o.alignment)}, {"spacing", number(o.spacing)}};
    }
    Json operator()(const HStackOptions& o) const {
        return {{"alignment", name(o.alignment)}, {"spacing", number(o.spacing)}};
    }
    Json operator()(const ZStackOptions& o) const { return {{"alignment", name(o.alignment)}}; }
    Json operator()(const LazyVGridOptions& o) const {
        Json pinned = Json::array();
        if (o.pinnedHeaders) pinned.push_back("sectionHeaders");
        if (o.pinnedFooters) pinned.push_back("sectionFooters");
        return {{"columns", gridColumns(o.columns)},
                {"alignment", name(o.alignment)},
                {"spacing", number(o.spacing)},
                {"pinnedViews", std::move(pinned)}};
    }
    Json operator()(const GeometryReaderContent& g) const {
        if (!g.size) return Json::object();
        return {{"size", {{"width", number(g.size->width)}, {"height", number(g.size->height)}}}};
    }
    Json operator()(const SpacerOptions& o) const { return {{"minLength", number(o.minLength)}}; }
    Json operator()(const TextContent& content) const { return textProperties(content); }
    Json operator()(const Image& image) const { return imageProperties(image); }
    Json operator()(const Shape& shape) const {
        Json out = Json::object();
        writeShapeParameters(out, shape);
        return out;
    }
    Json operator()(const Color& color) const { return {{"color", colorJSON(color)}}; }
    Json operator()(HierarchicalLevel level) const { return {{"level", name(level)}}; }
    Json operator()(const LinkOptions& o) const { return {{"destination", o.destination}}; }
    Json operator()(const AppIntents::IntentInvocation& intent) const {
        Json parameters = Json::object();
        for (const auto& parameter : intent.parameters) {
            std::visit([&](const auto& v) { parameters[parameter.first] = v; }, parameter.second);
        }
        return {{"intent", intent.typeName}, {"parameters", std::move(parameters)}};
    }
    Json operator()(const ConditionalBranch& b) const { return {{"condition", b.condition}}; }
    Json operator()(const SectionOptions& o) const { return {{"header", o.hasHeader}}; }
    Json operator()(const ScrollViewOptions& o) const {
        return {{"axes", "vertical"}, {"showsIndicators", o.showsIndicators}};
    }
    Json operator()(const NavigationLinkOptions& o) const {
        Json out = {{"destination", toJSON(o.destination)}};
        if (o.isActive) out["isActive"] = *o.isActive;
        return out;
    }
    Json operator()(const ButtonAction&) const { return Json::object(); }
    Json operator()(const ViewTypeBody&) const { return {{"viewType", true}}; }
    Json operator()(const UIViewProperties& v) const { return uiViewJSON(v); }
    Json operator()(const UILabelProperties& v) const {
        Json out = uiViewJSON(v);
        out["text"] = v.text;
        out["textColor"] = optionalColor(v.textColor);
        out["font"] = fontJSON(v.font);
        out["textAlignment"] = name(v.textAlignment);
        out["numberOfLines"] = v.numberOfLines;
        out["shownLines"] = v.shownLines;
        return out;
    }
    Json operator()(const UITextFieldProperties& v) const {
        Json out = uiViewJSON(v);
        out["text"] = v.text;
        out["placeholder"] = v.placeholder;
        out["textColor"] = optionalColor(v.textColor);
        out["font"] = fontJSON(v.font);
        return out;
    }
    Json operator()(const UIImageViewProperties& v) const {
        Json out = uiViewJSON(v);
        out["image"] = imageProperties(v.image);
        out["tintColor"] = optionalColor(v.tintColor);
        return out;
    }
    Json operator()(const UIButtonProperties& v) const {
        Json out = uiViewJSON(v);
        out["title"] = v.title;
        out["titleColor"] = optionalColor(v.titleColor);
        out["titleFont"] = fontJSON(v.titleFont);
        out["adjustsFontSizeToFitWidth"] = v.adjustsFontSizeToFitWidth;
        out["tag"] = v.tag;
        Json actions = Json::array();
        for (const auto& a : v.actions) actions.push_back({{"event", a.event}, {"action", a.action}});
        out["actions"] = std::move(actions);
        return out;
    }
};

}  // namespace

Json toJSON(const View& view) {
    const auto& node = view.node();
    Json out = {{"kind", node.kind == ViewKind::Custom ? std::string_view(node.typeName) : name(node.kind)}};
    Json properties = std::visit(PropertyPrinter{}, node.properties);
    if (!properties.empty()) out["properties"] = std::move(properties);
    if (auto applied = view.appliedModifiers(); !applied.empty()) {
        Json modifiers = Json::array();
        for (const auto* m : applied) {
            Json printed = {{"modifier", m->name()}};
            JSONWriter writer(printed);
            m->write(writer);
            modifiers.push_back(std::move(printed));
        }
        out["modifiers"] = std::move(modifiers);
    }
    if (!node.children.empty()) {
        Json children = Json::array();
        for (const auto& child : node.children) children.push_back(toJSON(child));
        out["children"] = std::move(children);
    }
    return out;
}

}  // namespace quillet::Platform::UI
