/*
 * Checks the grouping with a table of inputs, limits and expected lists, and separately the sum at
 * the top of the int64_t range.
 */
#include "QuilletCore/WidgetDataLayer/CompletionCategoryGrouping.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Values = std::vector<ZVWidgetV394CompletionCategoryValue>;

TEST(GroupCompletionCategories, Cases) {
    testing::TestEnvironment environment;
    // Already in descending order, so a limit of 5 keeps a to d and folds e and f: 2 + 1 = 3.
    const Values six{{"a", 9}, {"b", 7}, {"c", 5}, {"d", 3}, {"e", 2}, {"f", 1}};
    struct Case {
        Values input;
        int64_t limit;
        Values expected;
    };
    // "home" sorts before "Work" although an upper-case W has the smaller character code. Five
    // categories with a limit of 5 just fit, so there is no "Others".
    const Case cases[] = {
        {six, 1, {}},
        {six, 0, {}},
        {{{"x", 0}, {"y", -2}}, 5, {}},
        {{{"Work", 3}, {"home", 3}, {"Gym", 5}}, 5, {{"Gym", 5}, {"home", 3}, {"Work", 3}}},
        {six, 5, {{"a", 9}, {"b", 7}, {"c", 5}, {"d", 3}, {"Others", 3}}},
        {{{"a", 9}, {"b", 7}, {"c", 5}, {"d", 3}, {"e", 2}}, 5, {{"a", 9}, {"b", 7}, {"c", 5}, {"d", 3}, {"e", 2}}},
        // Names that compare equal keep their order; a category called "Others" is just a name.
        {{{"Gym", 2}, {"gym", 2}, {"Others", 4}, {"z", 0}}, 5, {{"Others", 4}, {"Gym", 2}, {"gym", 2}}},
        {{{"a", 1}, {"b", 1}, {"c", 1}}, 2, {{"a", 1}, {"Others", 2}}},
    };
    for (const auto& c : cases) EXPECT_EQ(groupCompletionCategories(c.input, c.limit), c.expected);
}

// Folding b gives exactly kMax without overflow; adding c then overflows and is clamped back to
// kMax.
TEST(GroupCompletionCategories, FoldedCountsSaturate) {
    testing::TestEnvironment environment;
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    auto grouped = groupCompletionCategories({{"a", kMax}, {"b", kMax}, {"c", kMax}}, 2);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[1], (ZVWidgetV394CompletionCategoryValue{"Others", kMax}));
}

}  // namespace
}  // namespace quillet
