#include "Platform/UI/ViewQuery.h"

namespace quillet::Platform::UI {

ViewPredicate byKind(const std::string& kind) {
    return [kind](const View& v) { return v.kind() == kind; };
}

ViewPredicate byText(const std::string& text) {
    return [text](const View& v) { return v.kind() == "Text" && v.property("text") == text; };
}

ViewPredicate byLink(const std::string& destination) {
    return [destination](const View& v) { return v.kind() == "Link" && v.property("destination") == destination; };
}

ViewPredicate byImageName(const std::string& name) {
    return [name](const View& v) { return v.kind() == "Image" && v.node().image && v.node().image->name() == name; };
}

ViewPredicate byIntent(const std::string& typeName) {
    return [typeName](const View& v) { return v.node().intent && v.node().intent->typeName == typeName; };
}

namespace {

void collect(const View& view, const ViewPredicate& predicate, std::vector<View>& found) {
    if (predicate(view)) found.push_back(view);
    for (const auto& m : view.node().modifiers) {
        if (const auto* b = std::get_if<Modifiers::Background>(&m)) collect(b->content, predicate, found);
        if (const auto* o = std::get_if<Modifiers::Overlay>(&m)) collect(o->content, predicate, found);
        if (const auto* c = std::get_if<Modifiers::ContainerBackground>(&m)) collect(c->content, predicate, found);
    }
    for (const auto& child : view.children()) collect(child, predicate, found);
}

}  // namespace

std::vector<View> findAll(const View& root, const ViewPredicate& predicate) {
    std::vector<View> found;
    collect(root, predicate, found);
    return found;
}

std::optional<View> findFirst(const View& root, const ViewPredicate& predicate) {
    auto all = findAll(root, predicate);
    if (all.empty()) return std::nullopt;
    return all.front();
}

std::vector<std::string> modifierNames(const View& view) {
    std::vector<std::string> names;
    for (const auto& m : view.node().modifiers) names.emplace_back(modifierName(m));
    return names;
}

std::optional<Size> frameOf(const View& view) {
    auto frame = view.modifier<Modifiers::Frame>();
    if (!frame) return std::nullopt;
    return Size{frame->options.width.value_or(0), frame->options.height.value_or(0)};
}

Point offsetOf(const View& view) {
    Point total;
    for (const auto& o : view.modifiers<Modifiers::Offset>()) {
        total.x += o.x;
        total.y += o.y;
    }
    return total;
}

std::optional<std::string> textOf(const View& view) {
    if (view.kind() != "Text") return std::nullopt;
    return view.property("text").get<std::string>();
}

View unwrapped(const View& view) {
    View current = view;
    while (
        current.node().modifiers.empty() && current.children().size() == 1 &&
        (current.kind() == "AnyView" || current.kind() == "Conditional" || current.properties().contains("viewType"))) {
        current = current.children().front();
    }
    return current;
}

}  // namespace quillet::Platform::UI
