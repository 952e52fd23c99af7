/*
 * Builds the view nodes for lists, sections, scroll views and navigation, and prints their
 * properties. Factories with settings of their own pack them into an options struct, which goes to
 * makeView with the child views. The writeProperties overloads read the same structs and hand
 * named values to a PropertyWriter.
 */
#include "Platform/UI/NavigationViews.h"

#include "Platform/UI/PropertyWriter.h"

namespace quillet::Platform::UI {

void writeProperties(PropertyWriter&, const ListOptions&) {}

void writeProperties(PropertyWriter& out, const SectionOptions& options) {
    out.boolean("header", options.hasHeader);
}

void writeProperties(PropertyWriter& out, const ScrollViewOptions& options) {
    out.text("axes", "vertical");
    out.boolean("showsIndicators", options.showsIndicators);
}

void writeProperties(PropertyWriter& out, const NavigationLinkOptions& options) {
    out.view("destination", options.destination);
    // The key is left out when no value was given, so an unset isActive differs in print from
    // false.
    if (options.isActive) out.boolean("isActive", *options.isActive);
}

View List(std::vector<View> rows, std::vector<RowID> rowIDs) {
    return makeView(ViewKind::List, ListOptions{std::move(rowIDs)}, std::move(rows));
}

View Section(std::optional<View> header, std::vector<View> rows, std::vector<RowID> rowIDs) {
    bool hasHeader = header.has_value();
    // The header becomes child 0 but rowIDs is not shifted, so with a header rowIDs[i] belongs to
    // child i + 1; resolving a section's rows subtracts that offset.
    if (header) rows.insert(rows.begin(), std::move(*header));
    return makeView(ViewKind::Section, SectionOptions{hasHeader, std::move(rowIDs)}, std::move(rows));
}

View ScrollView(const View& content, bool showsIndicators) {
    return makeView(ViewKind::ScrollView, ScrollViewOptions{showsIndicators}, {content});
}

View NavigationStack(const View& root) {
    return makeView(ViewKind::NavigationStack, {}, {root});
}

View NavigationLink(const View& destination, const View& label, std::optional<bool> isActive) {
    return makeView(ViewKind::NavigationLink, NavigationLinkOptions{destination, isActive}, {label});
}

View ProgressView() {
    return makeView(ViewKind::ProgressView);
}

}  // namespace quillet::Platform::UI
