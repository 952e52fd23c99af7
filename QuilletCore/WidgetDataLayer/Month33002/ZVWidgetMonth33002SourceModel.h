#pragma once

// The phone app's month-33002 inputs (mapper JSON): the source document with every repeating task and its rule,
// and one bucket per calendar month with that month's tasks on fixed days and its precomputed day counts (a
// second set of buckets holds the month's local-calendar entries).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

namespace quillet {

// "widgetMonth33002SourceJson.json".
struct ZVWidgetMonth33002SourceModel {
    int64_t schemaVersion = 1;
    int64_t updateTime = 0;
    std::vector<std::string> bucketKeys;  // the "yyyyMM" months that have a bucket; no other bucket is read
    std::vector<ZVWidgetMonth33002TaskModel> repeatTasks;
};

// One month's bucket. Count maps are keyed by "yyyyMMdd"; the per-category maps are keyed by category name and
// are usable only from schemaVersion 2 on.
struct ZVWidgetMonth33002BucketModel {
    int64_t schemaVersion = 1;
    int64_t updateTime = 0;
    std::string monthKey;
    std::map<std::string, int64_t> dayTotalCounts;
    std::map<std::string, int64_t> unfinishedDayTotalCounts;
    std::map<std::string, std::map<std::string, int64_t>> categoryDayTotalCounts;
    std::map<std::string, std::map<std::string, int64_t>> categoryUnfinishedDayTotalCounts;
    std::vector<ZVWidgetMonth33002TaskModel> tasks;  // each at its own triggerTime
};

// The file names of the phone app's inputs.
inline constexpr const char* kWidgetMonth33002SourceFileName = "widgetMonth33002SourceJson.json";
inline constexpr const char* kWidgetMonth33002BucketPrefix = "widgetMonth33002Bucket_";
inline constexpr const char* kWidgetMonth33002LocalCalendarBucketPrefix = "widgetMonth33002LocalCalendarBucket_";

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetMonth33002SourceModel> =
    table(field("schemaVersion", &ZVWidgetMonth33002SourceModel::schemaVersion),
          field("updateTime", &ZVWidgetMonth33002SourceModel::updateTime),
          field("bucketKeys", &ZVWidgetMonth33002SourceModel::bucketKeys),
          field("repeatTasks", &ZVWidgetMonth33002SourceModel::repeatTasks));

template <>
inline constexpr auto fields<ZVWidgetMonth33002BucketModel> = [] {
    using T = ZVWidgetMonth33002BucketModel;
    return table(
        field("schemaVersion", &T::schemaVersion), field("updateTime", &T::updateTime), field("monthKey", &T::monthKey),
        field("dayTotalCounts", &T::dayTotalCounts), field("unfinishedDayTotalCounts", &T::unfinishedDayTotalCounts),
        field("categoryDayTotalCounts", &T::categoryDayTotalCounts),
        field("categoryUnfinishedDayTotalCounts", &T::categoryUnfinishedDayTotalCounts), field("tasks", &T::tasks));
}();

}  // namespace quillet::Platform::JSON

// The documents, decoded and encoded by ZVWidgetMonth33002SourceModel.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002SourceModel);
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetMonth33002BucketModel);
