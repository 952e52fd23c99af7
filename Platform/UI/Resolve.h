#pragma once

#include <cstddef>
#include <optional>

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::UI {

struct ResolveOptions {
    // Whether onAppear actions run: the view appears. A shown view drawn again after its state changed does not
    // appear again.
    bool appear = true;
    // How many rows a list builds, as a list on the screen builds the rows it shows and a few ahead: the rows of
    // its sections (headers aside) and its other items, in order; the rows past them stay unresolved. None: every
    // row.
    std::optional<size_t> listRows;
    // Where the user scrolled the list to: that row is built too, wherever it stands among the rows left
    // unresolved (a section there: its header and the section's row scrolled to). Rows are found by the
    // identities their list or section gives them.
    std::optional<ListPosition> scrolledTo;
};

// Makes a tree ready for display, as the host does for a widget of the given size:
// - view types build their bodies from the environment (the node keeps the type's name and gets the body as
//   its only child);
// - geometry readers build their content from the size offered to them (kept in GeometryReaderContent::size);
// - onAppear actions run, in tree order (unless options say otherwise);
// - onPreferenceChange actions run once the view they modify is resolved, with the reduced value of the
//   preferences of their key reported inside it (none reported: not run).
// Views with nothing to resolve below them are shared with the given tree, not copied.
// Offered sizes: the root gets `proposed`; going inwards through a view's modifiers (the last applied first),
// a fixed frame replaces the sides it sets, a flexible frame clamps to its limits and padding takes its insets
// off; stacks, grids and other containers offer their own offer to each child; a background or overlay is
// offered the size of the view it decorates (per side, the nearest fixed frame inside it plus the padding in
// between; for a text without one, the room its string takes on one line in its font (at most the offer) plus
// that padding; or else the offer at its level), a container background the widget's offer.
View resolve(const View& root, Size proposed, const EnvironmentValues& environment, const ResolveOptions& options = {});

}  // namespace quillet::Platform::UI
