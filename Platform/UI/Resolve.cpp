#include "Platform/UI/Resolve.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace quillet::Platform::UI {

namespace {

// A view type whose body holds itself would never end; past this depth the subtree is left empty.
constexpr int kMaxDepth = 512;

struct Resolver {
    const EnvironmentValues& env;

    Size inward(const Modifier& modifier, Size offer) const {
        if (const auto* f = std::get_if<Modifiers::Frame>(&modifier)) {
            if (f->options.width) offer.width = *f->options.width;
            if (f->options.height) offer.height = *f->options.height;
        } else if (const auto* f = std::get_if<Modifiers::FlexibleFrame>(&modifier)) {
            const auto& o = f->options;
            if (o.maxWidth) offer.width = std::min(offer.width, *o.maxWidth);
            if (o.minWidth) offer.width = std::max(offer.width, *o.minWidth);
            if (o.maxHeight) offer.height = std::min(offer.height, *o.maxHeight);
            if (o.minHeight) offer.height = std::max(offer.height, *o.minHeight);
        } else if (const auto* p = std::get_if<Modifiers::Padding>(&modifier)) {
            offer.width = std::max(0.0, offer.width - p->insets.leading - p->insets.trailing);
            offer.height = std::max(0.0, offer.height - p->insets.top - p->insets.bottom);
        }
        return offer;
    }

    // The size of the view that the modifier at `index` decorates: per side, the nearest fixed frame inside it
    // plus the padding between the two, or else what is offered at that level.
    static Size decoratedSize(const std::vector<Modifier>& modifiers, size_t index, Size offer) {
        std::optional<double> width, height;
        double padWidth = 0, padHeight = 0;
        for (size_t j = index; j-- > 0 && !(width && height);) {
            if (const auto* p = std::get_if<Modifiers::Padding>(&modifiers[j])) {
                padWidth += p->insets.leading + p->insets.trailing;
                padHeight += p->insets.top + p->insets.bottom;
            } else if (const auto* f = std::get_if<Modifiers::Frame>(&modifiers[j])) {
                if (!width && f->options.width) width = *f->options.width + padWidth;
                if (!height && f->options.height) height = *f->options.height + padHeight;
            }
        }
        return {width.value_or(offer.width), height.value_or(offer.height)};
    }

    View resolve(const View& view, Size offer, int depth) const {
        if (depth > kMaxDepth) return View();
        auto node = std::make_shared<Node>(view.node());

        // Walk the modifiers from the outside in, resolving the views they hold at their level.
        for (size_t i = node->modifiers.size(); i-- > 0;) {
            auto& m = node->modifiers[i];
            if (auto* b = std::get_if<Modifiers::Background>(&m)) {
                b->content = resolve(b->content, decoratedSize(node->modifiers, i, offer), depth + 1);
            } else if (auto* o = std::get_if<Modifiers::Overlay>(&m)) {
                o->content = resolve(o->content, decoratedSize(node->modifiers, i, offer), depth + 1);
            } else if (auto* c = std::get_if<Modifiers::ContainerBackground>(&m)) {
                c->content = resolve(c->content, offer, depth + 1);
            }
            offer = inward(m, offer);
        }
        for (const auto& m : node->modifiers) {
            if (const auto* appear = std::get_if<Modifiers::OnAppear>(&m); appear && appear->action) appear->action();
        }

        if (node->body) {
            node->children = {resolve(node->body(env), offer, depth + 1)};
            node->body = nullptr;
        } else if (node->geometryContent) {
            node->properties["size"] = {{"width", offer.width}, {"height", offer.height}};
            node->children = {resolve(node->geometryContent(GeometryProxy{offer}), offer, depth + 1)};
            node->geometryContent = nullptr;
        } else {
            for (auto& child : node->children) child = resolve(child, offer, depth + 1);
        }
        return View(std::move(node));
    }
};

}  // namespace

View resolve(const View& root, Size proposed, const EnvironmentValues& environment) {
    return Resolver{environment}.resolve(root, proposed, 0);
}

}  // namespace quillet::Platform::UI
