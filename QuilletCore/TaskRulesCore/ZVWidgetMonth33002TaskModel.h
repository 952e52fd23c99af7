#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// One task of the month-33002 source document (a repeating task with its rule) or of a month bucket (a task on
// a fixed day). Times are seconds since 1970; createTime is the task's identity in milliseconds.
struct ZVWidgetMonth33002TaskModel {
    std::optional<std::string> title;
    int64_t triggerTime = 0;  // due time; for a repeating task its first occurrence
    int64_t createTime = 0;
    int64_t finishTime = 0;
    int64_t updateTime = 0;
    bool isFinish = false;
    bool isOnlyDay = false;
    std::optional<std::string> categoryName;
    std::optional<std::string> categoryColor;
    int64_t taskIndex = 0;
    int64_t taskType = 0;
    std::optional<std::string> tplIdentify;
    int64_t taskParentId = 0;  // createTime of the repeating task this entry is one occurrence of, else 0
    std::string tasksymbol = "Flag_0";

    // The repeat rule: 1 daily, 2 weekly, 3 monthly, 4 yearly, 5 hourly; anything else does not repeat.
    int64_t repeatType = 0;
    int64_t repeatIntervalCount = 1;
    bool repeatOnlyWorkDay = false;
    std::optional<std::string> repeatWeeklyString;  // weekdays "1".."7", comma-separated
    int64_t repeatEndType = 0;                      // 1 by date, 2 by count
    int64_t repeatEndCounts = 0;
    int64_t repeatEndDate = 0;
    int64_t repeatMonthType = 0;  // 1 last day, 2 list, 3 n-th weekday, 4 last weekday, else repeatDayIndex
    bool repeatLastDay = false;
    int64_t repeatDayIndex = 0;
    std::optional<std::string> repeatWeekInMonth;  // "local:v1:..." rule, "days:...", "yearDates:..." or "a,b"
    bool repeatSkipTimeRangeEnabled = false;
    int64_t repeatSkipStartMinuteOfDay = 1320;
    int64_t repeatSkipEndMinuteOfDay = 480;

    std::optional<std::string> eventID;
    std::optional<std::string> calendarColor;
    bool isPriority = false;
    bool isLocalCalendarEvent = false;
};

}  // namespace quillet

template <>
inline constexpr auto quillet::Platform::JSON::fields<quillet::ZVWidgetMonth33002TaskModel> = [] {
    using M = quillet::ZVWidgetMonth33002TaskModel;
    using quillet::Platform::JSON::field;
    return quillet::Platform::JSON::table(
        field("title", &M::title), field("triggerTime", &M::triggerTime), field("createTime", &M::createTime),
        field("finishTime", &M::finishTime), field("updateTime", &M::updateTime), field("isFinish", &M::isFinish),
        field("isOnlyDay", &M::isOnlyDay), field("categoryName", &M::categoryName),
        field("categoryColor", &M::categoryColor), field("taskIndex", &M::taskIndex), field("taskType", &M::taskType),
        field("tplIdentify", &M::tplIdentify), field("taskParentId", &M::taskParentId),
        field("tasksymbol", &M::tasksymbol), field("repeatType", &M::repeatType),
        field("repeatIntervalCount", &M::repeatIntervalCount), field("repeatOnlyWorkDay", &M::repeatOnlyWorkDay),
        field("repeatWeeklyString", &M::repeatWeeklyString), field("repeatEndType", &M::repeatEndType),
        field("repeatEndCounts", &M::repeatEndCounts), field("repeatEndDate", &M::repeatEndDate),
        field("repeatMonthType", &M::repeatMonthType), field("repeatLastDay", &M::repeatLastDay),
        field("repeatDayIndex", &M::repeatDayIndex), field("repeatWeekInMonth", &M::repeatWeekInMonth),
        field("repeatSkipTimeRangeEnabled", &M::repeatSkipTimeRangeEnabled),
        field("repeatSkipStartMinuteOfDay", &M::repeatSkipStartMinuteOfDay),
        field("repeatSkipEndMinuteOfDay", &M::repeatSkipEndMinuteOfDay), field("eventID", &M::eventID),
        field("calendarColor", &M::calendarColor), field("isPriority", &M::isPriority),
        field("isLocalCalendarEvent", &M::isLocalCalendarEvent));
}();
