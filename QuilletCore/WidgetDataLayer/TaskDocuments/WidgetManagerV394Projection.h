#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/FileTransaction.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

// The summary projection document (no cache: every call reads the document, as a stream).
namespace quillet::WidgetManager {

// Which tasks of a list of the projection a widget keeps: those the filter passes (all without one), open ones
// always and finished ones only when keepsFinished, the first `limit` of them. Every task is still read, checked
// and counted.
struct V394TaskKeep {
    std::function<bool(const ZVWidgetV394Task&)> filter;
    bool keepsFinished = true;
    size_t limit = SIZE_MAX;

    bool keepsAll() const { return !filter && keepsFinished && limit == SIZE_MAX; }
};
// What a widget keeps of the projection: of today's tasks (counted in todayTaskCounts when not all are kept) and
// of each week day's tasks.
struct V394ProjectionKeep {
    V394TaskKeep todayTasks;
    V394TaskKeep weekDayTasks;
};

// The stored projection with the tasks the widget keeps; re-projected from the 30-day document when it was made
// for an earlier day and the document's window covers today (never written back). The empty projection when there
// is no usable document.
ZVWidgetV394Projection loadV394Projection(const V394ProjectionKeep& keep = {});
// The stored projection with today's tasks and counts rebuilt from today's rows of the 30-day document, keeping
// of them what keep.todayTasks keeps. Category colours missing from a row are taken from the stored tasks
// (categoryColors: name to colour, as the stored projection's tasks give them).
ZVWidgetV394Projection reprojectV394Projection(const ZVWidgetV394Projection& stored, const std::string& todayKey,
                                               const std::map<std::string, std::string>& categoryColors,
                                               const V394TaskKeep& keep = {});
// The rows of the instant's local day: open rows due then, followed by rows finished then (input order).
std::vector<ZVWidgetModel> v394DayTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);

// How a completion found the projection.
enum class V394ProjectionChange { changed, unchanged, unusable };
// Applies a completion (isFinish) or re-opening to the stored document's today and week rows and counters and
// stages the document, copied with only the changed values replaced, in the transaction. Unchanged when the
// document is missing, of another schema version or holds no row of the task; unusable (nothing staged) when it
// exists but cannot be read; throws Platform::Error when the new document cannot be staged. An occurrence below 1
// means any occurrence of the task.
V394ProjectionChange applyTaskFinishToV394Projection(Platform::Files::Transaction& transaction, int64_t createTime,
                                                     int64_t occurrenceTriggerTime,
                                                     std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish,
                                                     int64_t now);

}  // namespace quillet::WidgetManager
