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

}  // namespace quillet
