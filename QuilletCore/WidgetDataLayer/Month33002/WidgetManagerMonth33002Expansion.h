#pragma once

#include <cstdint>
#include <functional>

#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

// The rows of the month-33002 source document's repeating tasks inside a range.
namespace quillet::WidgetManager {

// Hands each occurrence of a repeating source task inside [from, to) to the sink as a task row, in the order
// found: weekly, monthly and yearly rules day by day, hourly tasks one occurrence per range, the rest by walking
// the repeat engine or by fixed daily steps.
void expandMonth33002RepeatTask(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to,
                                const std::function<void(ZVWidgetModel&&)>& sink);
// The row of one occurrence (tmptriggerTime is the occurrence for a repeating task, else 0).
ZVWidgetModel taskRow(const ZVWidgetMonth33002TaskModel& task, int64_t occurrence);

}  // namespace quillet::WidgetManager
