#include "QuilletCore/WidgetDataLayer/TaskDocuments/CompletionCategoryGrouping.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Values = std::vector<ZVWidgetV394CompletionCategoryValue>;

TEST(GroupCompletionCategories, Cases) {
    testing::TestEnvironment environment;
    const Values six{{"a", 9}, {"b", 7}, {"c", 5}, {"d", 3}, {"e", 2}, {"f", 1}};
    struct Case {
        Values input;
        int64_t limit;
        Values expected;
    };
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

TEST(GroupCompletionCategories, FoldedCountsSaturate) {
    testing::TestEnvironment environment;
    constexpr auto kMax = std::numeric_limits<int64_t>::max();
    auto grouped = groupCompletionCategories({{"a", kMax}, {"b", kMax}, {"c", kMax}}, 2);
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[1], (ZVWidgetV394CompletionCategoryValue{"Others", kMax}));
}

TEST(SegmentHeights, Cases) {
    struct Case {
        std::vector<int64_t> counts;
        int64_t total;
        double height;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {{10, 1}, 11, 110, {100, 10}},
        // The minimum's extra is taken from the tallest segment.
        {{20, 0, 0}, 20, 40, {36, 2, 2}},
        // ... but never below the minimum: the bar is taller than its share.
        {{1, 1}, 100, 40, {2, 2}},
        // A day above the chart scale is cut back to the full height by its tallest segment.
        {{30, 10}, 20, 40, {20, 20}},
        // Equal tallest segments: the first one gives.
        {{5, 5, 0}, 10, 20, {8, 10, 2}},
        {{}, 10, 40, {}},
        {{1}, 0, 40, {}},
        {{1}, -3, 40, {}},
        {{1}, 10, 0, {}},
        {{1}, 10, std::numeric_limits<double>::quiet_NaN(), {}},
    };
    for (const auto& c : cases) {
        auto heights = segmentHeights(c.counts, c.total, c.height, 2);
        ASSERT_EQ(heights.size(), c.expected.size());
        for (size_t i = 0; i < heights.size(); ++i) EXPECT_DOUBLE_EQ(heights[i], c.expected[i]) << i;
    }
}

}  // namespace
}  // namespace quillet
