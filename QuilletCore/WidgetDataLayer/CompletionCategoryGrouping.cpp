/*
 * Ranks and shortens per-category completion counts on its own copy of the list: filter, sort,
 * then fold the tail into one entry if the list is still too long.
 */
#include "QuilletCore/WidgetDataLayer/CompletionCategoryGrouping.h"

#include <algorithm>
#include <limits>

#include "Platform/Foundation/Text.h"

namespace quillet {

std::vector<ZVWidgetV394CompletionCategoryValue> groupCompletionCategories(
    std::vector<ZVWidgetV394CompletionCategoryValue> values, int64_t limit) {
    if (limit < 2) return {};
    std::erase_if(values, [](const auto& value) { return value.count < 1; });
    std::stable_sort(values.begin(), values.end(), [](const auto& a, const auto& b) {
        if (a.count != b.count) return a.count > b.count;
        return Platform::Text::localizedCaseInsensitiveCompare(a.name, b.name) < 0;
    });
    if (values.size() <= static_cast<uint64_t>(limit)) return values;

    ZVWidgetV394CompletionCategoryValue others{"Others", 0};
    // For six values and a limit of 5 this starts at index 4, so the fifth and sixth are summed
    // into the entry that takes the fifth place.
    for (auto it = values.begin() + (limit - 1); it != values.end(); ++it) {
        // The filter left positive counts only, so an overflow can only be upward and the maximum
        // is the right bound.
        if (__builtin_add_overflow(others.count, it->count, &others.count)) {
            others.count = std::numeric_limits<int64_t>::max();
        }
    }
    values.resize(static_cast<size_t>(limit - 1));
    values.push_back(std::move(others));
    return values;
}

}  // namespace quillet
