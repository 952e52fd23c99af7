#pragma once

#include "Platform/UI/View.h"
#include "Platform/UI/ViewQuery.h"

namespace quillet::testing {

// The first view of the tree that the predicate matches, in tree order. When none does, the lookup throws an
// exception that names what the predicate looks for; GoogleTest reports it as the test's failure and ends the test,
// so no test goes on with an empty result.
Platform::UI::View findView(const Platform::UI::View& root, const Platform::UI::ViewPredicate& predicate);

}  // namespace quillet::testing
