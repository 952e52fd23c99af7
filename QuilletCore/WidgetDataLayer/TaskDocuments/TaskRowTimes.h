#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// Whether a row's title is a text that is not empty (a title a list may show), read without copying the title.
struct TaskRowTitle {
    bool nonEmpty = false;

    bool operator==(const TaskRowTitle&) const = default;
};

// The fields of a row that tell which rows a reader needs (its occurrence, day, identity, and what a list filters
// and counts by), decoded from a row with the row's own rules before the rest of it: a row that a reader drops, or
// only counts, costs only these.
struct TaskRowTimes {
    TaskRowTitle title;
    int64_t createTime = 0;
    int64_t triggerTime = 0;
    int64_t tmptriggerTime = 0;
    int64_t finishTime = 0;
    bool isFinish = false;
    bool isLocalCalendarEvent = false;
    std::optional<std::string> categoryName;
    std::optional<std::string> eventID;

    int64_t effectiveTime() const { return tmptriggerTime > 0 ? tmptriggerTime : triggerTime; }

    bool operator==(const TaskRowTimes&) const = default;
};

// The same fields of a row held in memory: what a document holding the row gives.
inline TaskRowTimes rowTimes(const ZVWidgetModel& row) {
    return {.title = {row.title && !row.title->empty()},
            .createTime = row.createTime,
            .triggerTime = row.triggerTime,
            .tmptriggerTime = row.tmptriggerTime,
            .finishTime = row.finishTime,
            .isFinish = row.isFinish,
            .isLocalCalendarEvent = row.isLocalCalendarEvent,
            .categoryName = row.categoryName,
            .eventID = row.eventID};
}

}  // namespace quillet
