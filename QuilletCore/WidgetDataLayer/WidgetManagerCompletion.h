#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/FileTransaction.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

namespace quillet {
class ZVTaskCompletionPendingStore;
}

// Completing or re-opening a task from a widget: the pending candidate, the rewrite of the task documents and
// the summary projection, and the reload of the task widgets.
namespace quillet::WidgetManager {

// The lock of every widget-side completion, of the perfect-day decision and of the all-finished check.
// Recursive, because the all-finished check may run on a thread that is inside a completion.
std::recursive_mutex& widgetCompletionLock();
// The process's pending-completion store over the app group's suite (one per suite in use).
ZVTaskCompletionPendingStore& sharedPendingCompletionStore();
// The files marked dirty when a widget changes a task on a Mac, and the notification that tells the phone app.
const std::vector<std::string>& macTaskSnapshotFiles();
const std::string& macTaskMutationNotification();

// Completes (isFinish) or re-opens one occurrence of a task (0 or less: the one the metadata chooses) under
// widgetCompletionLock(); on a Mac as a mutation recorded with the snapshot coordinator, posting
// macTaskMutationNotification() when it succeeded. The callback runs once the finishing candidate is stored, before
// the documents change. Off a Mac a failure throws (see writeTaskFinishedToWidgetCaches); on a Mac it is false.
bool updateTaskFinishedInAllWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime, bool isFinish,
                                         const std::function<void()>& onCompletionCandidateEnqueued = {});
// The row intents' form; throws Platform::Error "ZVMacWidgetMutation" 1 when the change failed on a Mac, and the
// completion's error when it failed off a Mac.
void applyWidgetTaskCompletion(int64_t taskCreateTime, bool isFinish);
// The rewrite itself; the caller holds widgetCompletionLock(). Under the documents' lock file: finishes what an
// earlier completion that died left, stages the task's row in the five documents and the summary projection,
// records the pending candidate, then renames every staged document into place, moves the four update-time
// settings when anything changed, and reloads the task widgets. All or nothing: when a document cannot be written
// or the pending store fails it throws Platform::Error, and no document, candidate, setting or reload changed.
// False when there is nothing to do (no row of the task to finish).
bool writeTaskFinishedToWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime, bool isFinish,
                                     const std::function<void()>& onCompletionCandidateEnqueued = {});
// The file transaction of the completions' rewrites in the app group container.
Platform::Files::Transaction taskDocumentTransaction();
// Rolls forward or removes what a completion that died left in the container; the caller holds the documents' lock
// file.
void recoverTaskDocumentTransaction();
// Stages a document of the container in the transaction; throws Platform::Error ("ZVWidgetTaskDocuments" 1) when
// it cannot be written.
void stageTaskDocument(Platform::Files::Transaction& transaction, const std::string& named, std::string_view bytes);
// True when the document held the row and its new content was staged in the transaction (throws as above).
bool rewriteTaskDocument(Platform::Files::Transaction& transaction, const std::string& named, int64_t taskCreateTime,
                         int64_t occurrenceTriggerTime, std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish,
                         int64_t now);
// Move the count of the old row's day, when the day is already counted and the row is a task that changes state:
// totals go down when finishing, completions up; never below 0.
void adjustDayTotalCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish);
void adjustDayCompletedCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish);
// Kept for callers of the phone build; does nothing.
void debugRepeatLog(const std::string& message);
// Whether the app language is written right to left.
bool isLanguageRTL();

}  // namespace quillet::WidgetManager
