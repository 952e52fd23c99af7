/*
 * Unwraps the result of findFirst so that callers receive a view by value and need no empty check.
 */
#include "testing/ViewLookup.h"

#include <stdexcept>

namespace quillet::testing {

Platform::UI::View findView(const Platform::UI::View& root, const Platform::UI::ViewPredicate& predicate) {
    auto found = Platform::UI::findFirst(root, predicate);
    if (!found) throw std::runtime_error("no view in the tree is " + predicate.description());
    return *found;
}

}  // namespace quillet::testing
