#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"
#include "Platform/Foundation/SharedList.h"

namespace quillet {

// One task (or calendar event) as a widget row. Times are whole seconds since 1970 (below 1: not set); the
// task's identity is createTime, in milliseconds since 1970.
struct ZVWidgetModel {
    std::optional<std::string> title;
    int64_t triggerTime = 0;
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
    int64_t tmptriggerTime = 0;  // this occurrence of a repeating task; below 1: at triggerTime
    std::string tasksymbol = "Flag_0";
    std::optional<std::string> eventID;
    std::optional<std::string> calendarColor;
    bool isPriority = false;
    bool isLocalCalendarEvent = false;
    int64_t dayTotalCount = 0;
    std::optional<int64_t> repeatType;  // 1 daily, 2 weekly, 3 monthly, 4 yearly, 5 hourly; none or 0: no repeat
    // A first-use sample row a list view shows before it has shown a real task: no task stands behind it, so it
    // gets neither a completion button nor a task link. Never read from or written to a document.
    bool isSampleRow = false;

    // The time of this occurrence: with createTime it identifies the occurrence.
    int64_t effectiveTime() const { return tmptriggerTime > 0 ? tmptriggerTime : triggerTime; }

    bool operator==(const ZVWidgetModel&) const = default;
};

// One task document. Count maps are keyed by the day's "yyyyMMdd" text. The rows are shared by every copy of the
// document (a reader's cache, the lists and views built on it); to change rows, take widgetModelArr.copy().
struct ZVWidgetArrModel {
    std::optional<int64_t> schemaVersion;
    Platform::SharedList<ZVWidgetModel> widgetModelArr;
    std::map<std::string, int64_t> dayTotalCounts;
    std::map<std::string, int64_t> dayCompletedCounts;

    bool operator==(const ZVWidgetArrModel&) const = default;
};

// The only document layout that is read; every document the extension writes or builds carries it.
inline constexpr int64_t kTaskDocumentSchemaVersion = 3;

// The task documents in the app-group container.
inline constexpr const char* kWidgetTaskJsonFileName = "widgetTaskJson.json";
inline constexpr const char* kWidget30TaskJsonFileName = "widget30TaskJson.json";
inline constexpr const char* kWidgetTodayTaskJsonFileName = "widgetTodayTaskJson.json";
inline constexpr const char* kWidgetTodayAndFutureTaskJsonFileName = "widgetTodayAndFutureTaskJson.json";
inline constexpr const char* kWidgetMonthTaskJsonFileName = "widgetMonthTaskJson.json";

// The text of a task document mapped onto its record: none when the text is not a readable document or its
// schemaVersion is missing or not 3. Missing keys keep the records' defaults. The container's documents are read
// as a stream of rows instead (TaskDocumentStream.h), with the same rows and counts.
std::optional<ZVWidgetArrModel> parseTaskDocument(const std::string& json);

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetModel> =
    table(field("title", &ZVWidgetModel::title), field("triggerTime", &ZVWidgetModel::triggerTime),
          field("createTime", &ZVWidgetModel::createTime), field("finishTime", &ZVWidgetModel::finishTime),
          field("updateTime", &ZVWidgetModel::updateTime), field("isFinish", &ZVWidgetModel::isFinish),
          field("isOnlyDay", &ZVWidgetModel::isOnlyDay), field("categoryName", &ZVWidgetModel::categoryName),
          field("categoryColor", &ZVWidgetModel::categoryColor), field("taskIndex", &ZVWidgetModel::taskIndex),
          field("taskType", &ZVWidgetModel::taskType), field("tplIdentify", &ZVWidgetModel::tplIdentify),
          field("tmptriggerTime", &ZVWidgetModel::tmptriggerTime), field("tasksymbol", &ZVWidgetModel::tasksymbol),
          field("eventID", &ZVWidgetModel::eventID), field("calendarColor", &ZVWidgetModel::calendarColor),
          field("isPriority", &ZVWidgetModel::isPriority),
          field("isLocalCalendarEvent", &ZVWidgetModel::isLocalCalendarEvent),
          field("dayTotalCount", &ZVWidgetModel::dayTotalCount), field("repeatType", &ZVWidgetModel::repeatType));

template <>
inline constexpr auto fields<ZVWidgetArrModel> = table(field("schemaVersion", &ZVWidgetArrModel::schemaVersion),
                                                       field("widgetModelArr", &ZVWidgetArrModel::widgetModelArr),
                                                       field("dayTotalCounts", &ZVWidgetArrModel::dayTotalCounts),
                                                       field("dayCompletedCounts",
                                                             &ZVWidgetArrModel::dayCompletedCounts));

}  // namespace quillet::Platform::JSON

// Task documents, decoded and encoded by ZVWidgetModel.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::ZVWidgetArrModel);
