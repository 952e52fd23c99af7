// How the layer's own kinds print their properties.

#include "Platform/UI/PropertyWriter.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

// An unset spacing still reaches the writer, which decides how to show it; the JSON writer prints
// null.
void writeProperties(PropertyWriter& out, const VStackOptions& o) {
    out.text("alignment", name(o.alignment));
    out.number("spacing", o.spacing);
}

void writeProperties(PropertyWriter& out, const HStackOptions& o) {
    out.text("alignment", name(o.alignment));
    out.number("spacing", o.spacing);
}

void writeProperties(PropertyWriter& out, const ZStackOptions& o) {
    out.text("alignment", name(o.alignment));
}

void writeProperties(PropertyWriter& out, const LazyVGridOptions& o) {
    // The writer calls back once per column with its index, and each column gets an object of its
    // own.
    out.objects("columns", o.columns.size(), [&](size_t i, PropertyWriter& column) {
        const auto& item = o.columns[i];
        column.text("size", name(item.kind));
        // A fixed column has one width; the other kinds have a range instead, so a reader must
        // look at "size" before choosing the keys.
        if (item.kind == GridItem::SizeKind::fixed) {
            column.number("width", item.size);
        } else {
            column.number("minimum", item.minimum);
            // A negative maximum means no upper limit: -1 is passed on as infinity, which the JSON
            // writer prints as "infinity".
            column.number("maximum", item.maximum < 0 ? infinity : item.maximum);
        }
        column.number("spacing", item.spacing);
        if (item.alignment) {
            column.text("alignment", name(*item.alignment));
        } else {
            // Written as null so that each column has the key whether or not it sets an alignment.
            column.null("alignment");
        }
    });
    out.text("alignment", name(o.alignment));
    out.number("spacing", o.spacing);
    // The list is written even when nothing is pinned, and headers come before footers.
    std::vector<std::string> pinned;
    if (o.pinnedHeaders) pinned.emplace_back("sectionHeaders");
    if (o.pinnedFooters) pinned.emplace_back("sectionFooters");
    out.texts("pinnedViews", pinned);
}

void writeProperties(PropertyWriter& out, const GeometryReaderContent& g) {
    // Without a size nothing is written, and toJSON then leaves out the whole "properties" part.
    if (!g.size) return;
    out.object("size", [&](PropertyWriter& size) {
        size.number("width", g.size->width);
        size.number("height", g.size->height);
    });
}

void writeProperties(PropertyWriter& out, const SpacerOptions& o) {
    out.number("minLength", o.minLength);
}

void writeProperties(PropertyWriter& out, const TextContent& content) {
    // std::visit needs a call operator for each alternative of the content, so a new kind of text
    // content needs one here too.
    struct Printer {
        PropertyWriter& out;
        void operator()(const std::string& text) const { out.text("text", text); }
        void operator()(const TimerText& t) const {
            // The timer's values are grouped under one key, while a date's stand directly among
            // the properties. Times are seconds since 1970.
            out.object("timer", [&](PropertyWriter& timer) {
                timer.number("start", t.start.timeIntervalSince1970);
                timer.number("end", t.end.timeIntervalSince1970);
                timer.boolean("countsDown", t.countsDown);
                timer.boolean("showsHours", t.showsHours);
            });
        }
        void operator()(const DateText& d) const {
            out.number("date", d.date.timeIntervalSince1970);
            out.text("style", name(d.style));
        }
    };
    std::visit(Printer{out}, content);
}

void writeProperties(PropertyWriter& out, const Image& image) {
    // Each case writes "source" first, which tells a reader which other keys to expect.
    switch (image.source()) {
        case Image::Source::empty:
            out.text("source", "empty");
            return;
        case Image::Source::asset:
            out.text("source", "asset");
            out.text("name", image.name());
            return;
        case Image::Source::symbol:
            out.text("source", "symbol");
            out.text("name", image.name());
            return;
        case Image::Source::bitmap:
            out.text("source", "bitmap");
            // A bitmap can lack a name; null keeps that apart from a name that is an empty string.
            if (image.name().empty()) {
                out.null("name");
            } else {
                out.text("name", image.name());
            }
            out.integer("pixelWidth", image.pixelWidth());
            out.integer("pixelHeight", image.pixelHeight());
            out.number("scale", image.scale());
            return;
    }
}

// Which values matter depends on the shape's kind, so the choice is left to the writer. The JSON
// writer adds nothing for a shape with neither corner values nor a path.
void writeProperties(PropertyWriter& out, const Shape& shape) {
    out.shapeParameters(shape);
}

void writeProperties(PropertyWriter& out, const Color& color) {
    out.color("color", color);
}

void writeProperties(PropertyWriter& out, HierarchicalLevel level) {
    out.text("level", name(level));
}

void writeProperties(PropertyWriter& out, const LinkOptions& o) {
    out.text("destination", o.destination);
}

// Records only the condition; the chosen branch prints as the node's child.
void writeProperties(PropertyWriter& out, const ConditionalBranch& b) {
    out.boolean("condition", b.condition);
}

// An action is a closure with nothing to print, so such a button has no properties in the JSON.
void writeProperties(PropertyWriter&, const ButtonAction&) {}

void writeProperties(PropertyWriter& out, const ViewTypeBody&) {
    out.boolean("viewType", true);
}

}  // namespace quillet::Platform::UI
