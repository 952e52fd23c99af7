#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/FileTransaction.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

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
// earlier completion left unfinished, reads each of the five documents and the summary projection once (the
// metadata comes from the same read), stages each that holds the task's row as a copy with that row and its day
// counts replaced, then stores the settings the change makes (the pending candidate, the four update times when
// anything changed, and the request's usage events) in one write, with the journal written once those settings are
// on disk and before they replace the stored ones, renames every staged document into place and reloads the task
// widgets. All or nothing: when the lock cannot be taken, an earlier completion cannot be finished, a document that
// exists cannot be read or written, or the settings cannot be written, it throws Platform::Error and no document,
// candidate, setting or reload changed. Once the journal is written the change happens: the journal and its
// temporaries stay until every rename and the settings have landed, and when they cannot land now it throws
// ("ZVWidgetTaskDocuments" 2) and the next completion finishes them first. The callback runs once, when the
// finishing candidate is stored. False when there is nothing to do (no row of the task to finish).
bool writeTaskFinishedToWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime, bool isFinish,
                                     const std::function<void()>& onCompletionCandidateEnqueued = {});
// The file transaction of the completions' rewrites in the app group container.
Platform::Files::Transaction taskDocumentTransaction();
// Rolls forward (with the settings its journal carries) or removes what an earlier completion left in the
// container; the caller holds the documents' lock file. None when nothing is left unfinished, else what failed
// (the journal then stays).
std::optional<std::string> recoverTaskDocumentTransaction();
// Stages a copy of a document with some of its bytes replaced; throws Platform::Error ("ZVWidgetTaskDocuments" 1)
// when it cannot be written.
void stageEditedTaskDocument(Platform::Files::Transaction& transaction, const std::string& named,
                             const Platform::Files::ReadableFile& original,
                             const std::vector<Platform::Files::Transaction::Replacement>& replacements);
// True when the document held the row and its new content was staged in the transaction (throws as above, and
// when the document exists but cannot be read). The document as read for the completion, or by name.
bool rewriteTaskDocument(Platform::Files::Transaction& transaction, const TaskDocumentRows& document,
                         int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                         std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now);
bool rewriteTaskDocument(Platform::Files::Transaction& transaction, const std::string& named, int64_t taskCreateTime,
                         int64_t occurrenceTriggerTime, std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish,
                         int64_t now);
// Move the count of the old row's day, when the day is already counted and the row is a task that changes state:
// totals go down when finishing, completions up; never below 0.
void adjustDayTotalCount(TaskDocumentHead& in, const ZVWidgetModel& row, bool isFinish);
void adjustDayCompletedCount(TaskDocumentHead& in, const ZVWidgetModel& row, bool isFinish);
// Kept for callers of the phone build; does nothing.
void debugRepeatLog(const std::string& message);
// Whether the app language is written right to left.
bool isLanguageRTL();

}  // namespace quillet::WidgetManager
