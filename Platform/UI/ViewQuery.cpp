/*
 * Reads and exercises view trees. The by... functions pair a test with its wording, and findAll,
 * findFirst and presentedDestination run their tests through one depth-first walk that a visitor
 * can stop. The other readers look at a single view's own modifiers or content. tap has its own
 * recursion, because a disabled view must close off everything below it, which walk cannot
 * express.
 */
#include "Platform/UI/ViewQuery.h"

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/NavigationViews.h"

namespace quillet::Platform::UI {

namespace {

// The pointer leads into the view's content, so it must not outlive the view. It is null for
// timers and dates as well as for other kinds.
const std::string* plainText(const View& view) {
    const auto* content = view.as<TextContent>();
    return content ? std::get_if<std::string>(content) : nullptr;
}

}  // namespace

ViewPredicate byKind(ViewKind kind) {
    return {[kind](const View& v) { return v.kind() == kind; }, "a view of kind " + std::string(kind.name())};
}

ViewPredicate byViewType(std::string_view typeName) {
    // The test may run long after this call, so it captures a string of its own, not the caller's
    // string_view.
    std::string name(typeName);
    return {[name](const View& v) { return v.kind() == ViewKind::Custom && v.typeName() == name; },
            "a view of type " + name};
}

ViewPredicate byText(const std::string& text) {
    return {[text](const View& v) {
                const auto* shown = plainText(v);
                return shown && *shown == text;
            },
            "a Text showing \"" + text + "\""};
}

ViewPredicate byLink(const std::string& destination) {
    return {[destination](const View& v) {
                const auto* link = v.as<LinkOptions>();
                return link && link->destination == destination;
            },
            "a Link to \"" + destination + "\""};
}

// The source is not compared: an asset and a symbol of the same name both match.
ViewPredicate byImageName(const std::string& name) {
    return {[name](const View& v) {
                const auto* image = v.as<Image>();
                return image && image->name() == name;
            },
            "an Image named \"" + name + "\""};
}

// Matches on the invocation the button carries; a button made with a closure carries ButtonAction
// instead and never matches.
ViewPredicate byIntent(const std::string& typeName) {
    return {[typeName](const View& v) {
                const auto* intent = v.as<AppIntents::IntentInvocation>();
                return intent && intent->typeName == typeName;
            },
            "a Button running " + typeName};
}

ViewPredicate byAccessibilityIdentifier(const std::string& identifier) {
    return {[identifier](const View& v) {
                auto id = v.modifier<Modifiers::AccessibilityIdentifier>();
                return id && id->identifier == identifier;
            },
            "a view with the accessibility identifier \"" + identifier + "\""};
}

namespace {

// Visits a view and the views below it in tree order until `visit` returns false; false when it stopped.
bool walk(const View& view, const std::function<bool(const View&)>& visit) {
    if (!visit(view)) return false;
    for (const auto* m : view.appliedModifiers()) {
        // A held view is walked in full, with its own modifiers and children. A stop inside it has
        // to be passed up, or the search would go on with the siblings.
        if (const auto* held = m->heldView(); held && !walk(*held, visit)) return false;
    }
    for (const auto& child : view.children()) {
        if (!walk(child, visit)) return false;
    }
    return true;
}

}  // namespace

std::vector<View> findAll(const View& root, const ViewPredicate& predicate) {
    std::vector<View> found;
    walk(root, [&](const View& v) {
        if (predicate(v)) found.push_back(v);
        // Going on after a match also finds matches nested inside it.
        return true;
    });
    return found;
}

std::optional<View> findFirst(const View& root, const ViewPredicate& predicate) {
    std::optional<View> found;
    walk(root, [&](const View& v) {
        if (predicate(v)) found = v;
        return !found;
    });
    return found;
}

std::vector<std::string> modifierNames(const View& view) {
    std::vector<std::string> names;
    for (const auto* m : view.appliedModifiers()) names.emplace_back(m->name());
    return names;
}

std::optional<Size> frameOf(const View& view) {
    // Frames applied later are ignored: width 120 followed by width 200 gives {120, 0}.
    auto frame = view.modifier<Modifiers::Frame>();
    if (!frame) return std::nullopt;
    return Size{frame->options.width.value_or(0), frame->options.height.value_or(0)};
}

Point offsetOf(const View& view) {
    // Counts the view's own offsets only, not those of the views around it.
    Point total;
    for (const auto& o : view.modifiers<Modifiers::Offset>()) {
        total.x += o.x;
        total.y += o.y;
    }
    return total;
}

std::optional<std::string> textOf(const View& view) {
    const auto* text = plainText(view);
    if (!text) return std::nullopt;
    return *text;
}

View unwrapped(const View& view) {
    View current = view;
    auto isWrapper = [](ViewKind kind) {
        return kind == ViewKind::AnyView || kind == ViewKind::Conditional || kind == ViewKind::Custom;
    };
    // A wrapper with modifiers is kept, since stepping inside would lose them. So is one without
    // exactly one child, as no single view could stand for it.
    while (!current.modifierLink() && current.children().size() == 1 && isWrapper(current.kind())) {
        current = current.children().front();
    }
    return current;
}

bool tap(const View& view) {
    // One true is enough to refuse the tap; a disabled(false) elsewhere in the chain does not lift
    // it.
    for (const auto& d : view.modifiers<Modifiers::Disabled>()) {
        if (d.isDisabled) return false;
    }
    // A button whose action is empty falls through to its gestures and then its children.
    if (const auto* button = view.as<ButtonAction>(); button && button->action) {
        button->action();
        return true;
    }
    auto gestures = view.modifiers<Modifiers::OnTapGesture>();
    // The gesture applied last is the outermost, and only that one runs.
    if (!gestures.empty() && gestures.back().action) {
        gestures.back().action();
        return true;
    }
    // Only children are tried, not views held by modifiers. A disabled child returns false, so the
    // next sibling gets its chance.
    for (const auto& child : view.children()) {
        if (tap(child)) return true;
    }
    return false;
}

std::optional<View> presentedDestination(const View& root) {
    std::optional<View> found;
    walk(root, [&](const View& v) {
        // On one view, a presented destination modifier wins over the view's own active link.
        for (const auto& d : v.modifiers<Modifiers::NavigationDestination>()) {
            if (d.isPresented) {
                found = d.destination;
                return false;
            }
        }
        // A link whose isActive is unset counts as inactive.
        if (const auto* link = v.as<NavigationLinkOptions>(); link && link->isActive.value_or(false)) {
            found = link->destination;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace quillet::Platform::UI
