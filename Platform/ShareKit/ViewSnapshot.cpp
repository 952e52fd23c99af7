/*
 * Builds the immutable nodes that View::snapshot produces, writes their properties out by name,
 * and finds nodes again by identifier. A view's draw fills a properties struct and passes it to
 * UIKitView, where the struct's type selects the node kind. The writers for labels, text fields,
 * image views and buttons first write the properties every view has, then add their own.
 * uiViewProperties goes the other way, from a finished node back to that common part.
 */
#include "Platform/ShareKit/ViewSnapshot.h"

#include "Platform/UI/PropertyWriter.h"

namespace quillet::Platform::ShareKit {

void writeProperties(UI::PropertyWriter& out, const UIViewProperties& v) {
    out.text("identifier", v.identifier);
    out.object("frame", [&](UI::PropertyWriter& frame) {
        frame.number("x", v.frame.origin.x);
        frame.number("y", v.frame.origin.y);
        frame.number("width", v.frame.size.width);
        frame.number("height", v.frame.size.height);
    });
    out.color("backgroundColor", v.backgroundColor);
    out.number("alpha", v.alpha);
    out.number("cornerRadius", v.cornerRadius);
    out.boolean("clipsToBounds", v.clipsToBounds);
    // A missing shadow is written as an explicit null, so the property appears in the output
    // either way.
    if (v.shadow) {
        out.object("shadow", [&](UI::PropertyWriter& shadow) {
            shadow.color("color", v.shadow->color);
            shadow.number("opacity", v.shadow->opacity);
            shadow.object("offset", [&](UI::PropertyWriter& offset) {
                offset.number("width", v.shadow->offset.width);
                offset.number("height", v.shadow->offset.height);
            });
            shadow.number("radius", v.shadow->radius);
        });
    } else {
        out.null("shadow");
    }
    out.boolean("userInteractionEnabled", v.userInteractionEnabled);
    out.texts("tapActions", v.tapActions);
}

void writeProperties(UI::PropertyWriter& out, const UILabelProperties& v) {
    // The cast selects the overload for the common properties; without it this function would call
    // itself without end. The other kinds below do the same.
    writeProperties(out, static_cast<const UIViewProperties&>(v));
    out.text("text", v.text);
    out.color("textColor", v.textColor);
    out.font("font", v.font);
    out.text("textAlignment", UI::name(v.textAlignment));
    out.integer("numberOfLines", v.numberOfLines);
    out.integer("shownLines", v.shownLines);
}

void writeProperties(UI::PropertyWriter& out, const UITextFieldProperties& v) {
    writeProperties(out, static_cast<const UIViewProperties&>(v));
    out.text("text", v.text);
    out.text("placeholder", v.placeholder);
    out.color("textColor", v.textColor);
    out.font("font", v.font);
}

void writeProperties(UI::PropertyWriter& out, const UIImageViewProperties& v) {
    writeProperties(out, static_cast<const UIViewProperties&>(v));
    // The image's own properties come from the UI library's writer and are nested in an object,
    // which keeps their names apart from the view's.
    out.object("image", [&](UI::PropertyWriter& image) { UI::writeProperties(image, v.image); });
    out.color("tintColor", v.tintColor);
}

void writeProperties(UI::PropertyWriter& out, const UIButtonProperties& v) {
    writeProperties(out, static_cast<const UIViewProperties&>(v));
    out.text("title", v.title);
    out.color("titleColor", v.titleColor);
    out.font("titleFont", v.titleFont);
    out.boolean("adjustsFontSizeToFitWidth", v.adjustsFontSizeToFitWidth);
    out.integer("tag", v.tag);
    // The writer is given the count and calls back with an index for each action, so the list
    // keeps its order.
    out.objects("actions", v.actions.size(), [&](size_t i, UI::PropertyWriter& action) {
        action.text("event", v.actions[i].event);
        action.text("action", v.actions[i].action);
    });
}

UI::View UIKitView(UIViewProperties properties, std::vector<UI::View> subviews) {
    return UI::makeView(ViewKinds::UIView, std::move(properties), std::move(subviews));
}
// Labels, text fields and image views take no subviews here; only plain views and buttons pass
// them on.
UI::View UIKitView(UILabelProperties properties) {
    return UI::makeView(ViewKinds::UILabel, std::move(properties));
}
UI::View UIKitView(UITextFieldProperties properties) {
    return UI::makeView(ViewKinds::UITextField, std::move(properties));
}
UI::View UIKitView(UIImageViewProperties properties) {
    return UI::makeView(ViewKinds::UIImageView, std::move(properties));
}
UI::View UIKitView(UIButtonProperties properties, std::vector<UI::View> subviews) {
    return UI::makeView(ViewKinds::UIButton, std::move(properties), std::move(subviews));
}

// Tries the five property types in turn and returns the matching one as its common base, or null
// for a node that has none of them. A new kind must be added here too, or byIdentifier will not
// find its nodes.
const UIViewProperties* uiViewProperties(const UI::View& view) {
    if (const auto* p = view.as<UIViewProperties>()) return p;
    if (const auto* p = view.as<UILabelProperties>()) return p;
    if (const auto* p = view.as<UITextFieldProperties>()) return p;
    if (const auto* p = view.as<UIImageViewProperties>()) return p;
    return view.as<UIButtonProperties>();
}

// The identifier is captured by value, so the predicate stays valid after the caller's string is
// gone. Nodes without UIKit properties do not match, and the second member describes in words what
// is sought.
UI::ViewPredicate byIdentifier(const std::string& identifier) {
    return {[identifier](const UI::View& v) {
                const auto* properties = uiViewProperties(v);
                return properties && properties->identifier == identifier;
            },
            "the view with the identifier \"" + identifier + "\""};
}

}  // namespace quillet::Platform::ShareKit
