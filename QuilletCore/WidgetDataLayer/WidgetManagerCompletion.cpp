#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletion.h"

// Completing a task from a widget: the pending candidate for the phone app, the task's row in the five task
// documents and the summary projection, the update-time settings, and the reload of the task widgets.

#include <unicode/uloc.h>

#include <algorithm>
#include <cmath>

#include "Platform/Foundation/DarwinNotificationCenter.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/UUID.h"
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerV394Projection.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetV394Projection.h"

namespace quillet {

namespace {

constexpr const char* kMacWidgetMutationErrorDomain = "ZVMacWidgetMutation";
// Serialises the document rewrites of the extensions' processes (the phone app does not take it).
constexpr const char* kTaskDocumentsLockFileName = "widgetTaskDocuments.lock";
// The completions' file transaction (its journal is "widgetTaskCompletion.journal") and the domain of its errors.
constexpr const char* kTaskDocumentsTransactionName = "widgetTaskCompletion";
constexpr const char* kTaskDocumentsErrorDomain = "ZVWidgetTaskDocuments";

bool isiOSAppOnMac() {
    return Platform::Environment::current().isiOSAppOnMac;
}

int64_t currentWholeSeconds() {
    return Platform::JSON::detail::saturatingInt64(
        std::floor(Platform::Environment::current().now().timeIntervalSince1970));
}

bool isCalendarRow(const ZVWidgetModel& row) {
    return row.isLocalCalendarEvent || (row.eventID && !row.eventID->empty());
}

// The key of the old row's day in a count map it may change; none when the counts stay.
std::optional<std::string> countedDayKey(const ZVWidgetModel& row, bool isFinish) {
    if (row.isFinish == isFinish || isCalendarRow(row)) return std::nullopt;
    if (row.tmptriggerTime <= 0 && row.triggerTime < 1) return std::nullopt;
    return localizedDateString(row.effectiveTime(), "yyyyMMdd");
}

void stepCount(std::map<std::string, int64_t>& counts, const std::string& key, int64_t delta) {
    auto it = counts.find(key);
    if (it == counts.end()) return;
    int64_t value = 0;
    if (__builtin_add_overflow(it->second, delta, &value)) value = INT64_MAX;
    it->second = std::max<int64_t>(0, value);
}

ZVTaskCompletionPendingCandidate candidate(const std::optional<WidgetManager::TaskCompletionMetadata>& metadata,
                                           int64_t taskCreateTime, int64_t occurrence, bool targetIsFinished,
                                           int64_t now) {
    ZVTaskCompletionPendingCandidate c;
    c.candidateIdentifier = Platform::UUID::randomString();
    c.taskID = metadata ? metadata->taskID : std::to_string(taskCreateTime);
    c.createTime = metadata ? metadata->createTime : taskCreateTime;
    c.parentTaskIdentifier = metadata ? metadata->parentTaskIdentifier : 0;
    c.originalTriggerTime = occurrence;
    c.completionTimestamp = now;
    c.targetIsFinished = targetIsFinished;
    c.localDayIdentifier =
        ZVPerfectDayPolicy::autoupdatingCurrent().localDayIdentifier(Platform::Date::fromSeconds(double(now)));
    c.source = ZVTaskCompletionSource::widget;
    c.suppressesPerfectDayFeedback = !targetIsFinished || !metadata || !metadata->isRepeatingTask;
    return c;
}

// Stores now under the update-time settings and drops the readers' memory copies, so every reader loads its
// file again. On a Mac the readers' lock keeps a reader from pairing new settings with an old copy.
void bumpUpdateTimes(int64_t now) {
    const bool mac = isiOSAppOnMac();
    std::unique_lock<std::recursive_mutex> macLock;
    if (mac) macLock = std::unique_lock(WidgetManager::macCacheLock());
    auto& defaults = appGroupDefaults();
    for (const char* key :
         {"widgetupdatetime", "widgettodayupdatetime", "widget30UpdateTime", "widgetMonthUpdateTime"}) {
        defaults.set(key, now);
    }
    WidgetManager::emptyTaskDocumentReaderCaches();
    if (mac) WidgetManager::macCacheFileSignatures().clear();
}

}  // namespace

std::recursive_mutex& WidgetManager::widgetCompletionLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

ZVTaskCompletionPendingStore& WidgetManager::sharedPendingCompletionStore() {
    // One store per settings suite: tests switch containers, and a store keeps a reference to its suite.
    static auto* mutex = new std::mutex;
    static auto* stores = new std::map<Platform::UserDefaults*, std::unique_ptr<ZVTaskCompletionPendingStore>>;
    std::lock_guard lock(*mutex);
    auto& defaults = appGroupDefaults();
    auto& store = (*stores)[&defaults];
    if (!store) {
        store = std::make_unique<ZVTaskCompletionPendingStore>(
            defaults, kPendingCompletionsStorageKey, ZVTaskCompletionPendingStore::resolveDefaultLockFileURL());
    }
    return *store;
}

const std::vector<std::string>& WidgetManager::macTaskSnapshotFiles() {
    static const std::vector<std::string> files{
        kWidgetTaskJsonFileName,         kWidgetTodayTaskJsonFileName,        kWidgetTodayAndFutureTaskJsonFileName,
        kWidget30TaskJsonFileName,       kWidgetMonthTaskJsonFileName,        kWidgetV394ProjectionFileName,
        kWidgetMonth33002SourceFileName, "widgetMonth33002FinalManifest.json"};
    return files;
}

const std::string& WidgetManager::macTaskMutationNotification() {
    static const std::string name = "com.marrowick.quillet.widget-task-mutation";
    return name;
}

bool WidgetManager::updateTaskFinishedInAllWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                                        bool isFinish,
                                                        const std::function<void()>& onCompletionCandidateEnqueued) {
    std::lock_guard lock(widgetCompletionLock());
    auto rewrite = [&] {
        return writeTaskFinishedToWidgetCaches(taskCreateTime, occurrenceTriggerTime, isFinish,
                                               onCompletionCandidateEnqueued);
    };
    if (!isiOSAppOnMac()) return rewrite();
    bool changed = false;
    try {
        changed = ZVMacWidgetSnapshotCoordinator::shared().recordMutation(macTaskSnapshotFiles(), rewrite);
    } catch (const std::exception&) {
        return false;
    }
    if (changed) Platform::DarwinNotificationCenter::shared().post(macTaskMutationNotification());
    return changed;
}

void WidgetManager::applyWidgetTaskCompletion(int64_t taskCreateTime, bool isFinish) {
    bool done = updateTaskFinishedInAllWidgetCaches(taskCreateTime, 0, isFinish);
    if (!done && isiOSAppOnMac()) throw Platform::Error(kMacWidgetMutationErrorDomain, 1);
}

Platform::Files::Transaction WidgetManager::taskDocumentTransaction() {
    return Platform::Files::Transaction(appGroupContainerURL(), kTaskDocumentsTransactionName);
}

void WidgetManager::recoverTaskDocumentTransaction() {
    Platform::Files::Transaction::recover(appGroupContainerURL(), kTaskDocumentsTransactionName);
}

void WidgetManager::stageTaskDocument(Platform::Files::Transaction& transaction, const std::string& named,
                                      std::string_view bytes) {
    if (!transaction.stage(named, bytes)) {
        throw Platform::Error(kTaskDocumentsErrorDomain, 1, named + " cannot be written");
    }
}

bool WidgetManager::writeTaskFinishedToWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                                    bool isFinish,
                                                    const std::function<void()>& onCompletionCandidateEnqueued) {
    // Another extension process completing a task at the same time would otherwise rewrite the documents from
    // copies read before this change and lose it. Without the lock file the process lock alone remains.
    auto documentsLock = Platform::FileLock::acquire(appGroupContainerURL() / kTaskDocumentsLockFileName,
                                                     {.noFollow = true, .mode = 0600});
    // What a writer that died left is only safe to touch while no other writer runs.
    if (documentsLock) recoverTaskDocumentTransaction();
    const bool mac = isiOSAppOnMac();
    const int64_t now = currentWholeSeconds();
    auto metadata = taskCompletionMetadata(taskCreateTime, occurrenceTriggerTime);

    int64_t occurrence = occurrenceTriggerTime;
    if (occurrence <= 0) {
        if (metadata) {
            occurrence = metadata->originalTriggerTime;
        } else if (isFinish) {
            return false;
        } else {
            occurrence = 0;
        }
    }
    if (!isFinish && mac && occurrence <= 0 && !metadata) return false;
    std::optional<int64_t> hourlyStep;
    if (isFinish && metadata) hourlyStep = metadata->nextHourlyOccurrenceToday;

    // Every new document is written aside first; a failure here leaves the container as it was.
    auto transaction = taskDocumentTransaction();
    bool changed = false;
    for (const auto& name : widgetTaskDocumentNames()) {
        changed |= rewriteTaskDocument(transaction, name, taskCreateTime, occurrence, hourlyStep, isFinish, now);
    }
    changed |= applyTaskFinishToV394Projection(transaction, taskCreateTime, occurrence, hourlyStep, isFinish, now);

    if (isFinish) {
        if (!(metadata && metadata->wasFinishedBefore && !mac)) {
            sharedPendingCompletionStore().enqueue(candidate(metadata, taskCreateTime, occurrence, true, now));
            if (onCompletionCandidateEnqueued) onCompletionCandidateEnqueued();
        }
    } else if (mac) {
        sharedPendingCompletionStore().enqueue(candidate(metadata, taskCreateTime, occurrence, false, now));
    } else if (occurrenceTriggerTime < 1) {
        // Re-opened without an occurrence: every candidate of the task goes, also one for an occurrence that the
        // rows no longer show (an hourly task's row has moved on to its next occurrence).
        sharedPendingCompletionStore().removeCandidates(ZVTaskCompletionSource::widget, taskCreateTime);
    } else {
        sharedPendingCompletionStore().removeCandidates(ZVTaskCompletionSource::widget, taskCreateTime, occurrence);
    }

    // Renamed into place together; a writer dying half-way is rolled forward by the next one.
    if (!transaction.commit()) {
        throw Platform::Error(kTaskDocumentsErrorDomain, 2, "the task documents could not be replaced");
    }
    forgetRequestPerfectDayLaunchState();
    if (changed) bumpUpdateTimes(now);
    reloadTaskDisplayWidgets();
    return true;
}

bool WidgetManager::rewriteTaskDocument(Platform::Files::Transaction& transaction, const std::string& named,
                                        int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                        std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now) {
    auto document = readTaskDocument(named);
    if (!document) return false;

    auto rows = std::move(document->widgetModelArr).takeElements();
    auto row = std::find_if(rows.begin(), rows.end(), [&](const ZVWidgetModel& r) {
        return r.createTime == taskCreateTime &&
               (occurrenceTriggerTime < 1 || r.effectiveTime() == occurrenceTriggerTime);
    });
    if (row == rows.end()) return false;
    const ZVWidgetModel old = *row;

    if (isFinish && nextHourlyOccurrenceToday) {
        // The row moves on to the task's next occurrence of the day and stays open.
        row->triggerTime = *nextHourlyOccurrenceToday;
        if (old.tmptriggerTime > 0) row->tmptriggerTime = *nextHourlyOccurrenceToday;
        row->isFinish = false;
        row->finishTime = 0;
        adjustDayCompletedCount(*document, old, true);
    } else {
        row->isFinish = isFinish;
        row->finishTime = isFinish ? now : 0;
        adjustDayTotalCount(*document, old, isFinish);
        adjustDayCompletedCount(*document, old, isFinish);
    }
    row->updateTime = now;
    document->widgetModelArr = std::move(rows);
    stageTaskDocument(transaction, named, Platform::JSON::encodeString(*document));
    return true;
}

void WidgetManager::adjustDayTotalCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish) {
    if (auto key = countedDayKey(row, isFinish)) stepCount(in.dayTotalCounts, *key, isFinish ? -1 : 1);
}

void WidgetManager::adjustDayCompletedCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish) {
    if (auto key = countedDayKey(row, isFinish)) stepCount(in.dayCompletedCounts, *key, isFinish ? 1 : -1);
}

void WidgetManager::debugRepeatLog(const std::string&) {}

bool WidgetManager::isLanguageRTL() {
    return uloc_isRightToLeft(Platform::Localization::currentLanguage().c_str());
}

}  // namespace quillet
