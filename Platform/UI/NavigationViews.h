#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Platform/UI/View.h"

// Lists, scroll views and navigation (the watch's screens), with their typed properties.
namespace quillet::Platform::UI {

// The identity a list gives one of its rows, or a section one of its rows (the platform's ForEach identities):
// what the row shows is known by it, so the list can be scrolled to the row.
using RowID = int64_t;

// A list's properties: its rows' identities, by position (empty when its rows have none). Not printed.
struct ListOptions {
    std::vector<RowID> rowIDs;
};
// A section of a list; with a header, the header is its first child. Its rows' identities, by position, the
// header aside (empty when its rows have none; not printed).
struct SectionOptions {
    bool hasHeader = false;
    std::vector<RowID> rowIDs;
};
// Where the user scrolls a list to: the list's row of that identity and, when that row is a section, the
// section's row of that identity (none: only its header).
struct ListPosition {
    RowID row = 0;
    std::optional<RowID> sectionRow;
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

void writeProperties(PropertyWriter& out, const ListOptions& options);
void writeProperties(PropertyWriter& out, const SectionOptions& options);
void writeProperties(PropertyWriter& out, const ScrollViewOptions& options);
void writeProperties(PropertyWriter& out, const NavigationLinkOptions& options);

// A scrolling list of rows (sections or views), with their identities by position (or none).
View List(std::vector<View> rows, std::vector<RowID> rowIDs = {});
// A section of a list: its header (none for a section without one) and its rows, with their identities by
// position (or none).
View Section(std::optional<View> header, std::vector<View> rows, std::vector<RowID> rowIDs = {});
View ScrollView(const View& content, bool showsIndicators = true);
// A navigation stack whose root is the view; destinations it pushes are shown over it.
View NavigationStack(const View& root);
View NavigationLink(const View& destination, const View& label, std::optional<bool> isActive = std::nullopt);
// The platform's spinning activity indicator.
View ProgressView();

}  // namespace quillet::Platform::UI
