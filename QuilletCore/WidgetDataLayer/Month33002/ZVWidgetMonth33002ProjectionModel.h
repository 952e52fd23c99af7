#pragma once

// The builder's own cache documents for one month grid and style (mapper JSON): the compact projection, with the
// first rows of each day, and the summary, with every row. Both are used only while their two versions and two
// keys equal the current ones.

#include <cstdint>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// One day of a compact projection; a day with an empty key is ignored.
struct ZVWidgetMonth33002DayProjectionModel {
    std::string dayKey;
    int64_t totalCount = 0;
    std::vector<ZVWidgetModel> tasks;  // at most three, in row order, each with dayTotalCount set

    bool operator==(const ZVWidgetMonth33002DayProjectionModel&) const = default;
};

struct ZVWidgetMonth33002ProjectionModel {
    int64_t schemaVersion = 1;
    int64_t updateTime = 0;  // the source version it was built from
    int64_t localCalendarUpdateTime = 0;
    std::string rangeCacheKey;
    std::string styleCacheKey;
    std::vector<ZVWidgetMonth33002DayProjectionModel> days;  // ascending by dayKey

    bool operator==(const ZVWidgetMonth33002ProjectionModel&) const = default;
};

struct ZVWidgetMonth33002SummaryModel {
    int64_t schemaVersion = 1;
    int64_t updateTime = 0;
    int64_t localCalendarUpdateTime = 0;
    std::string rangeCacheKey;
    std::string styleCacheKey;
    std::vector<ZVWidgetModel> widgetModelArr;  // every row of the grid in row order, with dayTotalCount set

    bool operator==(const ZVWidgetMonth33002SummaryModel&) const = default;
};

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetMonth33002DayProjectionModel> =
    table(field("dayKey", &ZVWidgetMonth33002DayProjectionModel::dayKey),
          field("totalCount", &ZVWidgetMonth33002DayProjectionModel::totalCount),
          field("tasks", &ZVWidgetMonth33002DayProjectionModel::tasks));

template <>
inline constexpr auto fields<ZVWidgetMonth33002ProjectionModel> = [] {
    using T = ZVWidgetMonth33002ProjectionModel;
    return table(field("schemaVersion", &T::schemaVersion), field("updateTime", &T::updateTime),
                 field("localCalendarUpdateTime", &T::localCalendarUpdateTime),
                 field("rangeCacheKey", &T::rangeCacheKey), field("styleCacheKey", &T::styleCacheKey),
                 field("days", &T::days));
}();

template <>
inline constexpr auto fields<ZVWidgetMonth33002SummaryModel> = [] {
    using T = ZVWidgetMonth33002SummaryModel;
    return table(field("schemaVersion", &T::schemaVersion), field("updateTime", &T::updateTime),
                 field("localCalendarUpdateTime", &T::localCalendarUpdateTime),
                 field("rangeCacheKey", &T::rangeCacheKey), field("styleCacheKey", &T::styleCacheKey),
                 field("widgetModelArr", &T::widgetModelArr));
}();

}  // namespace quillet::Platform::JSON

// The documents, decoded and encoded by ZVWidgetMonth33002ProjectionModel.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002ProjectionModel);
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002SummaryModel);
