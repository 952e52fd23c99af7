#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quillet {

// A category with its number of completed tasks.
struct ZVWidgetV394CompletionCategoryValue {
    std::string name;
    int64_t count = 0;

    bool operator==(const ZVWidgetV394CompletionCategoryValue&) const = default;
};

// The legend of the completion summary: the categories with at least one completion, most completions first
// (equal counts by name in the device locale, ignoring case; stable). When more than `limit` remain, the first
// limit - 1 are followed by "Others" holding the sum of the rest (saturating). A limit below 2 gives nothing.
std::vector<ZVWidgetV394CompletionCategoryValue> groupCompletionCategories(
    std::vector<ZVWidgetV394CompletionCategoryValue> values, int64_t limit);

// The heights of a day's bar segments, one per count in order: height x count / total, each at least `minimum`.
// What the minimum adds is taken back from the tallest segment (the first of equals), and then whatever still
// exceeds `height`, neither below the minimum. Empty for no counts, a total below 1 or a height that is not
// above 0.
std::vector<double> segmentHeights(const std::vector<int64_t>& counts, int64_t total, double height, double minimum);

}  // namespace quillet
