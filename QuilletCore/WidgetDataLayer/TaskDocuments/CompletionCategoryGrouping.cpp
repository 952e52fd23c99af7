/*
 * Prepares completion counts for display: one function ranks categories and folds the tail into a
 * single entry, the other turns counts into bar segment heights. Both work on their own values and
 * share no state.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/CompletionCategoryGrouping.h"

#include <algorithm>
#include <limits>

#include "Platform/Foundation/Text.h"

namespace quillet {

std::vector<ZVWidgetV394CompletionCategoryValue> groupCompletionCategories(
    std::vector<ZVWidgetV394CompletionCategoryValue> values, int64_t limit) {
    if (limit < 2) return {};
    // Removing empty categories first keeps them from taking a place or causing a fold.
    std::erase_if(values, [](const auto& value) { return value.count < 1; });
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
        if (a.count != b.count) return a.count > b.count;
        return Platform::Text::localizedCaseInsensitiveCompare(a.name, b.name) < 0;
    });
    if (values.size() <= static_cast<uint64_t>(limit)) return values;

    ZVWidgetV394CompletionCategoryValue others{"Others", 0};
    for (auto it = values.begin() + (limit - 1); it != values.end(); ++it) {
        // Every remaining count is at least 1, so once the sum sits at the maximum each further
        // addition overflows again and it stays there.
        if (__builtin_add_overflow(others.count, it->count, &others.count)) {
            others.count = std::numeric_limits<int64_t>::max();
        }
    }
    values.resize(static_cast<size_t>(limit - 1));
    values.push_back(std::move(others));
    return values;
}

namespace {

// Takes `amount` off the tallest segment (the first of equals), not below the minimum.
void shrinkTallest(std::vector<double>& heights, double amount, double minimum) {
    auto tallest = std::max_element(heights.begin(), heights.end());
    *tallest = std::max(*tallest - amount, minimum);
}

}  // namespace

std::vector<double> segmentHeights(const std::vector<int64_t>& counts, int64_t total, double height, double minimum) {
    // Written as a negation so that a NaN height is refused as well.
    if (counts.empty() || total < 1 || !(height > 0)) return {};
    std::vector<double> heights;
    double rawSum = 0;
    for (int64_t count : counts) {
        double raw = height * (static_cast<double>(count) / static_cast<double>(total));
        rawSum += raw;
        heights.push_back(std::max(raw, minimum));
    }
    auto sum = [&] {
        double s = 0;
        for (double h : heights) s += h;
        return s;
    };
    // Counts {20, 0, 0} of 20 at height 40, minimum 2, start as {40, 2, 2}; the excess of 4 leaves
    // {36, 2, 2}.
    if (double excess = sum() - rawSum; excess > 0) shrinkTallest(heights, excess, minimum);
    // Counts {30, 10} of 20 at height 40 give {60, 20} with no excess, so the overflow of 40 cuts
    // the first to 20.
    if (double overflow = sum() - height; overflow > 0) shrinkTallest(heights, overflow, minimum);
    return heights;
}

}  // namespace quillet
