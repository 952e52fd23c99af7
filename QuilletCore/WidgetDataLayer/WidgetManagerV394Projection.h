#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileTransaction.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetV394Projection.h"

// The summary projection document (no cache: every call reads the document).
namespace quillet::WidgetManager {

// The stored projection; re-projected from the 30-day cache when it was made for an earlier day and the cache
// window covers today (never written back). The empty projection when there is no usable document.
ZVWidgetV394Projection loadV394Projection();
// The stored projection with today's tasks and counts rebuilt from today's rows of the 30-day cache.
ZVWidgetV394Projection reprojectV394Projection(const ZVWidgetV394Projection& stored, const std::string& todayKey);
// The rows of the instant's local day: open rows due then, followed by rows finished then (input order).
std::vector<ZVWidgetModel> v394DayTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);
// Applies a completion (isFinish) or re-opening to the stored document's today and week rows and counters and
// stages the new document in the transaction. False, with nothing staged, when there is no usable document or no
// row of the task; throws Platform::Error when the new document cannot be staged. An occurrence below 1 means any
// occurrence of the task.
bool applyTaskFinishToV394Projection(Platform::Files::Transaction& transaction, int64_t createTime,
                                     int64_t occurrenceTriggerTime, std::optional<int64_t> nextHourlyOccurrenceToday,
                                     bool isFinish, int64_t now);

}  // namespace quillet::WidgetManager
