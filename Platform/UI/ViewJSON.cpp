/*
 * Turns a view tree into ordered JSON by recursion. toJSON builds one object per view, and lends a
 * JSONWriter a nested object to fill with the node's properties, or a modifier's own object for
 * its values. The writer only translates calls into keys of the object it refers to. Views held as
 * values go back through toJSON, so a background prints in the same form as a child.
 */
#include "Platform/UI/ViewJSON.h"

#include <cmath>

#include "Platform/UI/PropertyWriter.h"

namespace quillet::Platform::UI {

namespace {

using Json = nlohmann::ordered_json;

// JSON has no infinity, and the library would print one as null, the same as an unset value, so
// infinite lengths become strings.
Json number(double value) {
    if (std::isinf(value)) return value > 0 ? Json("infinity") : Json("-infinity");
    return value;
}
Json number(const std::optional<double>& value) {
    return value ? number(*value) : Json();
}

// Refers to the object it fills, so that object has to outlive the writer. Writing a key twice
// keeps the later value.
class JSONWriter final : public PropertyWriter {
public:
    explicit JSONWriter(Json& out) : out_(out) {}

    // UI:: is needed because the member of the same name hides the free functions.
    void number(std::string_view key, std::optional<double> value) override { set(key, UI::number(value)); }
    void integer(std::string_view key, std::optional<int64_t> value) override {
        set(key, value ? Json(*value) : Json());
    }
    void boolean(std::string_view key, bool value) override { set(key, value); }
    void text(std::string_view key, std::string_view value) override { set(key, value); }
    void null(std::string_view key) override { set(key, Json()); }
    void color(std::string_view key, std::optional<Color> value) override {
        if (!value) return set(key, Json());
        set(key, {{"red", value->red}, {"green", value->green}, {"blue", value->blue}, {"alpha", value->alpha}});
    }
    // Size and design are written each time; an unset name, text style or weight leaves its key
    // out instead of printing null.
    void font(std::string_view key, const Font& value) override {
        object(key, [&](PropertyWriter& f) {
            f.number("size", value.size);
            if (value.name) f.text("name", *value.name);
            if (value.textStyle) f.text("textStyle", UI::name(*value.textStyle));
            if (value.weight) f.text("weight", UI::name(*value.weight));
            f.text("design", UI::name(value.design));
        });
    }
    void shapeParameters(const Shape& s) override {
        if (s.kind == Shape::Kind::roundedRectangle) number("cornerRadius", s.cornerRadius);
        if (s.kind == Shape::Kind::roundedRectangle || s.kind == Shape::Kind::capsule) text("style", name(s.style));
        if (s.path) {
            Json elements = Json::array();
            for (const auto& e : s.path->elements) {
                Json points = Json::array();
                // A point (3, 4) becomes the array [3.0, 4.0].
                for (const auto& p : e.points) points.push_back({UI::number(p.x), UI::number(p.y)});
                elements.push_back({{"op", name(e.op)}, {"points", std::move(points)}});
            }
            set("elements", std::move(elements));
        }
    }
    void view(std::string_view key, const View& value) override { set(key, toJSON(value)); }
    // The fields fill a local object before it is moved under the key, so `fields` must not keep
    // the writer after it returns.
    void object(std::string_view key, const std::function<void(PropertyWriter&)>& fields) override {
        Json nested = Json::object();
        JSONWriter writer(nested);
        fields(writer);
        set(key, std::move(nested));
    }
    void texts(std::string_view key, const std::vector<std::string>& values) override { set(key, values); }
    // A count of 0 still writes the key, with an empty array.
    void objects(std::string_view key, size_t count,
                 const std::function<void(size_t, PropertyWriter&)>& fields) override {
        Json list = Json::array();
        for (size_t i = 0; i < count; ++i) {
            Json nested = Json::object();
            JSONWriter writer(nested);
            fields(i, writer);
            list.push_back(std::move(nested));
        }
        set(key, std::move(list));
    }

private:
    void set(std::string_view key, Json value) { out_[std::string(key)] = std::move(value); }
    Json& out_;
};

}  // namespace

Json toJSON(const View& view) {
    const auto& node = view.node();
    Json out = {{"kind", node.kind == ViewKind::Custom ? std::string_view(node.typeName) : name(node.kind)}};
    Json properties = Json::object();
    JSONWriter propertyWriter(properties);
    node.properties.write(propertyWriter);
    if (!properties.empty()) out["properties"] = std::move(properties);
    if (auto applied = view.appliedModifiers(); !applied.empty()) {
        Json modifiers = Json::array();
        for (const auto* m : applied) {
            Json printed = {{"modifier", m->name()}};
            // Writes into the object that already holds the name, so values stand beside
            // "modifier", which a modifier must therefore not use as a key.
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
