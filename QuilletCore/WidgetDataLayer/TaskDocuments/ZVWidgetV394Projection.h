#pragma once

// The summary projection "widgetV394Projection.json" that the phone app prepares for the four summary widgets.
// Keyed coding: every field is required except the two optional counts, and one malformed element makes the
// whole document unreadable. Times are seconds since 1970; createTime is a task's identity.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

inline constexpr const char* kWidgetV394ProjectionFileName = "widgetV394Projection.json";
// The only layout that is read.
inline constexpr int64_t kV394ProjectionSchemaVersion = 1;

struct ZVWidgetV394Task {
    std::string title;
    int64_t triggerTime = 0;
    int64_t occurrenceTriggerTime = 0;  // the occurrence this element stands for
    int64_t createTime = 0;
    bool isFinished = false;
    bool isOnlyDay = false;
    std::string categoryName;
    std::string categoryColor;
    int64_t sortIndex = 0;
    std::string eventID;  // empty for a task
    int64_t repeatType = 0;

    bool operator==(const ZVWidgetV394Task&) const = default;
};

struct ZVWidgetV394WeekDay {
    std::string dayKey;  // "yyyyMMdd"
    int64_t timestamp = 0;
    std::string weekday;
    std::string day;
    int64_t weekOfYear = 0;
    bool isToday = false;
    std::vector<ZVWidgetV394Task> tasks;

    bool operator==(const ZVWidgetV394WeekDay&) const = default;
};

struct ZVWidgetV394CompletionDay {
    std::string dayKey;  // "yyyyMMdd"
    int64_t timestamp = 0;
    std::string weekday;
    int64_t total = 0;
    std::map<std::string, int64_t> categoryCounts;

    bool operator==(const ZVWidgetV394CompletionDay&) const = default;
};

struct ZVWidgetV394CompletionCategory {
    std::string name;
    int64_t count = 0;

    bool operator==(const ZVWidgetV394CompletionCategory&) const = default;
};

// Today's tasks as a reading that kept only some of them counted them: all of them and the open ones, and the same
// for those its filter passed. Not part of the document.
struct ZVWidgetV394TodayTaskCounts {
    int64_t all = 0;
    int64_t open = 0;
    int64_t passed = 0;
    int64_t passedOpen = 0;

    bool operator==(const ZVWidgetV394TodayTaskCounts&) const = default;
};

struct ZVWidgetV394Projection {
    int64_t schemaVersion = kV394ProjectionSchemaVersion;
    int64_t updateTime = 0;
    std::string todayKey;  // "yyyyMMdd" of the day it was made for
    std::vector<ZVWidgetV394Task> todayTasks;
    int64_t todayCompletedCount = 0;
    std::optional<int64_t> todayDueTaskCount;            // none: the length of todayTasks
    std::optional<int64_t> todayUnfinishedDueTaskCount;  // none: the open tasks of todayTasks
    std::vector<ZVWidgetV394CompletionDay> recentCompletionDays;
    std::vector<ZVWidgetV394CompletionCategory> recentCompletionCategories;
    std::vector<ZVWidgetV394WeekDay> weekDays;
    std::optional<ZVWidgetV394TodayTaskCounts> todayTaskCounts;  // none: todayTasks holds every task

    bool operator==(const ZVWidgetV394Projection&) const = default;
};

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetV394Task> = table(
    required("title", &ZVWidgetV394Task::title), required("triggerTime", &ZVWidgetV394Task::triggerTime),
    required("occurrenceTriggerTime", &ZVWidgetV394Task::occurrenceTriggerTime),
    required("createTime", &ZVWidgetV394Task::createTime), required("isFinished", &ZVWidgetV394Task::isFinished),
    required("isOnlyDay", &ZVWidgetV394Task::isOnlyDay), required("categoryName", &ZVWidgetV394Task::categoryName),
    required("categoryColor", &ZVWidgetV394Task::categoryColor), required("sortIndex", &ZVWidgetV394Task::sortIndex),
    required("eventID", &ZVWidgetV394Task::eventID), required("repeatType", &ZVWidgetV394Task::repeatType));

template <>
inline constexpr auto fields<ZVWidgetV394WeekDay> = table(required("dayKey", &ZVWidgetV394WeekDay::dayKey),
                                                          required("timestamp", &ZVWidgetV394WeekDay::timestamp),
                                                          required("weekday", &ZVWidgetV394WeekDay::weekday),
                                                          required("day", &ZVWidgetV394WeekDay::day),
                                                          required("weekOfYear", &ZVWidgetV394WeekDay::weekOfYear),
                                                          required("isToday", &ZVWidgetV394WeekDay::isToday),
                                                          required("tasks", &ZVWidgetV394WeekDay::tasks));

template <>
inline constexpr auto fields<ZVWidgetV394CompletionDay> = table(
    required("dayKey", &ZVWidgetV394CompletionDay::dayKey),
    required("timestamp", &ZVWidgetV394CompletionDay::timestamp),
    required("weekday", &ZVWidgetV394CompletionDay::weekday), required("total", &ZVWidgetV394CompletionDay::total),
    required("categoryCounts", &ZVWidgetV394CompletionDay::categoryCounts));

template <>
inline constexpr auto fields<ZVWidgetV394CompletionCategory> = table(
    required("name", &ZVWidgetV394CompletionCategory::name), required("count", &ZVWidgetV394CompletionCategory::count));

template <>
inline constexpr auto fields<ZVWidgetV394Projection> =
    table(required("schemaVersion", &ZVWidgetV394Projection::schemaVersion),
          required("updateTime", &ZVWidgetV394Projection::updateTime),
          required("todayKey", &ZVWidgetV394Projection::todayKey),
          required("todayTasks", &ZVWidgetV394Projection::todayTasks),
          required("todayCompletedCount", &ZVWidgetV394Projection::todayCompletedCount),
          field("todayDueTaskCount", &ZVWidgetV394Projection::todayDueTaskCount),
          field("todayUnfinishedDueTaskCount", &ZVWidgetV394Projection::todayUnfinishedDueTaskCount),
          required("recentCompletionDays", &ZVWidgetV394Projection::recentCompletionDays),
          required("recentCompletionCategories", &ZVWidgetV394Projection::recentCompletionCategories),
          required("weekDays", &ZVWidgetV394Projection::weekDays));

}  // namespace quillet::Platform::JSON

// The document, decoded and encoded by ZVWidgetV394Projection.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetV394Projection);
