#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// What a completion knows about the occurrence it completes, and which row it refers to.
namespace quillet::WidgetManager {

// Gathered from the task documents and the month-33002 source document.
struct TaskCompletionMetadata {
    std::optional<std::string> taskID;  // decimal createTime
    int64_t createTime = 0;
    int64_t parentTaskIdentifier = 0;  // taskParentId of the last matching repeat task; 0 when none
    int64_t originalTriggerTime = 0;   // the chosen row's occurrence
    bool wasFinishedBefore = false;    // every row of that occurrence, in all five documents, is finished
    std::optional<int64_t> nextHourlyOccurrenceToday;
    std::optional<bool> isRepeatingTask;  // none: the rows do not tell

    bool operator==(const TaskCompletionMetadata&) const = default;
};

// One task document as a completion reads it, once: its status, the task's rows in document order with where
// each lies, and its head. The document stays open, so that a rewrite copies exactly the version that was read.
struct TaskDocumentRows {
    std::string name;
    TaskDocumentStatus status = TaskDocumentStatus::missing;
    std::optional<Platform::Files::ReadableFile> file;
    std::vector<ZVWidgetModel> rows;
    std::vector<Platform::Files::ByteRange> spans;
    TaskDocumentHead head;
};

// The five task documents in the order they are read and rewritten.
const std::vector<std::string>& widgetTaskDocumentNames();
// Reads the named document of the container for the rows of the task.
TaskDocumentRows readTaskDocumentRows(const std::string& name, int64_t taskCreateTime);
// The five documents read for the rows of the task, in widgetTaskDocumentNames order. They are read at the same
// time, each on a thread of its own (a read is a pass over a whole file, and the reads share nothing).
std::vector<TaskDocumentRows> readWidgetTaskDocuments(int64_t taskCreateTime);
// Reads files only; none when no row of the task is found. An occurrence of 0 or less means none given.
std::optional<TaskCompletionMetadata> taskCompletionMetadata(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
// The same over the five documents read already (documents that cannot be used contribute no rows).
std::optional<TaskCompletionMetadata> taskCompletionMetadata(const std::vector<TaskDocumentRows>& documents,
                                                             int64_t taskCreateTime, int64_t occurrenceTriggerTime);
// The row of a task (its rows in document order) that a completion refers to: the first row at the given
// occurrence, else a row of today, else the likeliest current one.
std::optional<ZVWidgetModel> completionRow(const std::vector<ZVWidgetModel>& in, int64_t occurrenceTriggerTime);

}  // namespace quillet::WidgetManager
