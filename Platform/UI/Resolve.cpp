#include "Platform/UI/Resolve.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/TextMetrics.h"

namespace quillet::Platform::UI {

namespace {

// A view type whose body holds itself would never end; past this depth the subtree is left empty.
constexpr int kMaxDepth = 512;

bool same(const View& a, const View& b) {
    return a.sharedNode() == b.sharedNode() && a.modifierLink() == b.modifierLink();
}

// A view's modifier links in the order applied: each link holds its modifier and the links before it.
std::vector<std::shared_ptr<const ModifierLink>> linksOf(const View& view) {
    std::vector<std::shared_ptr<const ModifierLink>> links;
    for (auto link = view.modifierLink(); link; link = link->inner) links.push_back(link);
    return {links.rbegin(), links.rend()};
}

// The room a text's string takes on one line in the last font applied to it (the system font without one).
StatedSize naturalSize(const Node& node, const std::vector<std::shared_ptr<const AnyModifier>>& modifiers, size_t index,
                       Size offer) {
    const auto* content = node.properties.as<TextContent>();
    const auto* text = content ? std::get_if<std::string>(content) : nullptr;
    if (node.kind != ViewKind::Text || !text) return {};
    Font font;
    for (size_t j = 0; j < index; ++j) {
        if (const auto* f = modifiers[j]->as<Modifiers::FontModifier>()) font = f->font;
    }
    return {std::min(offer.width, TextMetrics::width(*text, font)), TextMetrics::lineHeight(font)};
}

// Reduces the values of the key's preferences reported in a resolved view, in tree order.
void collectPreference(const View& view, const Modifiers::OnPreferenceChange& key, std::optional<double>& value) {
    for (const auto* m : view.appliedModifiers()) {
        if (const auto* p = m->as<Modifiers::Preference>(); p && p->key == key.key) {
            value = key.reduce ? key.reduce(value.value_or(key.defaultValue), p->value) : p->value;
        }
        if (const auto* held = m->heldView()) collectPreference(*held, key, value);
    }
    for (const auto& child : view.children()) collectPreference(child, key, value);
}

struct Resolver {
    const EnvironmentValues& env;
    const ResolveOptions& options;
    // Inside a list that builds a limited number of rows: how many it still builds.
    std::optional<size_t> rowsLeft = std::nullopt;
    // Inside the list's row that the list is scrolled to: the identity of the section's row scrolled to.
    std::optional<RowID> sectionRowScrolledTo = std::nullopt;

    // The size of the view that the modifier at `index` decorates: per side, what the modifiers inside it fix
    // (the nearest fixed frame plus the padding between), starting from a text's natural size, or else what is
    // offered at that level.
    static Size decoratedSize(const Node& node, const std::vector<std::shared_ptr<const AnyModifier>>& modifiers,
                              size_t index, Size offer) {
        StatedSize size = naturalSize(node, modifiers, index, offer);
        for (size_t j = 0; j < index; ++j) size = modifiers[j]->stated(size);
        return {size.width.value_or(offer.width), size.height.value_or(offer.height)};
    }

    // Resolves a node's children; the node itself when none of them changed. The items of a list that builds a
    // limited number of rows, and the rows of its sections, are counted: those past the limit stay as they are,
    // but for the row the list is scrolled to. An item counts as one row unless rows were counted inside it (a
    // section).
    std::shared_ptr<const Node> resolveChildren(const View& view, Size offer, int depth) {
        const Node& node = view.node();
        auto outerRows = rowsLeft;
        auto outerScrolledTo = sectionRowScrolledTo;
        bool list = node.kind == ViewKind::List && options.listRows;
        if (list) rowsLeft = options.listRows;
        const auto* section = node.properties.as<SectionOptions>();
        bool counted = list || (section && rowsLeft);
        size_t firstRow = section && section->hasHeader ? 1 : 0;
        // The identity of the row scrolled to among these rows, and the rows' identities.
        std::optional<RowID> scrolledTo;
        const std::vector<RowID>* rowIDs = nullptr;
        if (list) {
            if (options.scrolledTo) scrolledTo = options.scrolledTo->row;
            if (const auto* listOptions = node.properties.as<ListOptions>()) rowIDs = &listOptions->rowIDs;
        } else if (section) {
            scrolledTo = sectionRowScrolledTo;
            rowIDs = &section->rowIDs;
        }
        std::optional<std::vector<View>> children;
        for (size_t i = 0; i < node.children.size(); ++i) {
            bool row = counted && i >= firstRow;
            bool isScrolledTo =
                row && scrolledTo && rowIDs && i - firstRow < rowIDs->size() && (*rowIDs)[i - firstRow] == *scrolledTo;
            if (row && *rowsLeft == 0 && !isScrolledTo) continue;
            if (list) sectionRowScrolledTo = isScrolledTo ? options.scrolledTo->sectionRow : std::nullopt;
            size_t left = row ? *rowsLeft : 0;
            View resolved = resolve(node.children[i], offer, depth + 1);
            if (row && left > 0 && *rowsLeft == left) --*rowsLeft;
            if (same(resolved, node.children[i])) continue;
            if (!children) children = node.children;
            (*children)[i] = std::move(resolved);
        }
        if (list) {
            rowsLeft = outerRows;
            sectionRowScrolledTo = outerScrolledTo;
        }
        if (!children) return view.sharedNode();
        return std::make_shared<const Node>(Node{node.kind, node.typeName, node.properties, std::move(*children)});
    }

    View resolve(const View& view, Size offer, int depth) {
        if (depth > kMaxDepth) return View();
        auto links = linksOf(view);
        std::vector<std::shared_ptr<const AnyModifier>> modifiers;
        modifiers.reserve(links.size());
        for (const auto& link : links) modifiers.push_back(link->modifier);

        // Walk the modifiers from the outside in, resolving the views they hold at their level.
        std::optional<size_t> firstChanged;
        for (size_t i = modifiers.size(); i-- > 0;) {
            if (const View* held = modifiers[i]->heldView()) {
                Size size =
                    modifiers[i]->heldViewTakesModifiedSize() ? decoratedSize(view.node(), modifiers, i, offer) : offer;
                View resolved = resolve(*held, size, depth + 1);
                if (!same(resolved, *held)) {
                    modifiers[i] = modifiers[i]->holding(std::move(resolved));
                    firstChanged = i;
                }
            }
            offer = modifiers[i]->offerInside(offer);
        }
        if (options.appear) {
            for (const auto& m : modifiers) m->appear();
        }

        const Node& node = view.node();
        std::shared_ptr<const Node> resolvedNode;
        const auto* type = node.properties.as<ViewTypeBody>();
        const auto* reader = node.properties.as<GeometryReaderContent>();
        if (type && type->body) {
            resolvedNode = std::make_shared<const Node>(Node{ViewKind::Custom,
                                                             node.typeName,
                                                             ViewProperties(ViewTypeBody{}),
                                                             {resolve(type->body(env), offer, depth + 1)}});
        } else if (reader && reader->content) {
            resolvedNode =
                std::make_shared<const Node>(Node{ViewKind::GeometryReader,
                                                  {},
                                                  ViewProperties(GeometryReaderContent{{}, offer}),
                                                  {resolve(reader->content(GeometryProxy{offer}), offer, depth + 1)}});
        } else {
            resolvedNode = resolveChildren(view, offer, depth);
        }

        // Links inside the first changed modifier stay shared.
        auto chain = view.modifierLink();
        if (firstChanged) {
            chain = *firstChanged > 0 ? links[*firstChanged - 1] : nullptr;
            for (size_t i = *firstChanged; i < modifiers.size(); ++i) {
                chain = std::make_shared<const ModifierLink>(ModifierLink{modifiers[i], chain});
            }
        }
        View resolved(std::move(resolvedNode), std::move(chain));
        for (const auto& m : modifiers) {
            const auto* observer = m->as<Modifiers::OnPreferenceChange>();
            if (!observer || !observer->action) continue;
            std::optional<double> value;
            collectPreference(resolved, *observer, value);
            if (value) observer->action(*value);
        }
        return resolved;
    }
};

}  // namespace

View resolve(const View& root, Size proposed, const EnvironmentValues& environment, const ResolveOptions& options) {
    Resolver resolver{environment, options};
    return resolver.resolve(root, proposed, 0);
}

}  // namespace quillet::Platform::UI
