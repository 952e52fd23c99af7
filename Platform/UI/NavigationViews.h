#pragma once

#include <optional>
#include <vector>

#include "Platform/UI/View.h"

// Lists, scroll views and navigation (the watch's screens), with their typed properties.
namespace quillet::Platform::UI {

// A section of a list; with a header, the header is its first child.
struct SectionOptions {
    bool hasHeader = false;
};
// A vertical scroll view.
struct ScrollViewOptions {
    bool showsIndicators = true;
};
// A navigation link pushes its destination when tapped, or while isActive is true when it has that binding's
// value; the destination is built but not resolved until it is pushed.
struct NavigationLinkOptions {
    View destination;
    std::optional<bool> isActive;
};

void writeProperties(PropertyWriter& out, const SectionOptions& options);
void writeProperties(PropertyWriter& out, const ScrollViewOptions& options);
void writeProperties(PropertyWriter& out, const NavigationLinkOptions& options);

// A scrolling list of rows (sections or views).
View List(std::vector<View> rows);
// A section of a list: its header (none for a section without one) and its rows.
View Section(std::optional<View> header, std::vector<View> rows);
View ScrollView(const View& content, bool showsIndicators = true);
// A navigation stack whose root is the view; destinations it pushes are shown over it.
View NavigationStack(const View& root);
View NavigationLink(const View& destination, const View& label, std::optional<bool> isActive = std::nullopt);
// The platform's spinning activity indicator.
View ProgressView();

}  // namespace quillet::Platform::UI
