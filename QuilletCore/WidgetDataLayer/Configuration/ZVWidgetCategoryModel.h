#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// One task category of the option document "widgetCategoryJson.json".
struct ZVWidgetCategoryModel {
    std::optional<int64_t> categoryId;
    std::optional<std::string> categoryName;  // the name task rows carry; widgets filter by it

    bool operator==(const ZVWidgetCategoryModel&) const = default;
};

// The document "widgetCategoryJson.json": the user's categories, in the phone app's order.
struct ZVWidgetCategoryArrModel {
    std::vector<ZVWidgetCategoryModel> widgetCategoryModelArr;
};

template <>
inline constexpr auto Platform::JSON::fields<ZVWidgetCategoryModel> =
    Platform::JSON::table(Platform::JSON::field("categoryId", &ZVWidgetCategoryModel::categoryId),
                          Platform::JSON::field("categoryName", &ZVWidgetCategoryModel::categoryName));

template <>
inline constexpr auto Platform::JSON::fields<ZVWidgetCategoryArrModel> = Platform::JSON::table(
    Platform::JSON::field("widgetCategoryModelArr", &ZVWidgetCategoryArrModel::widgetCategoryModelArr));

}  // namespace quillet
