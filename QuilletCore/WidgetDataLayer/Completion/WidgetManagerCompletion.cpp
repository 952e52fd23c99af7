#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"

// Completing a task from a widget: the pending candidate for the phone app, the task's row in the five task
// documents and the summary projection, the update-time settings, and the reload of the task widgets.

#include <unicode/uloc.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Foundation/DarwinNotificationCenter.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/UUID.h"
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

namespace quillet {
namespace {

// The settings a completion changes with its documents, written with them into its journal so that a completion
// that dies after the journal is finished whole by the next writer: the pending candidate stored or removed, when
// documents changed the four update-time settings moved to the completion's time, and the request's usage events.
// They are stored in one write, together with the journal's identity, so that they land once however often the
// journal is rolled forward.
struct CompletionSettings {
    int64_t now = 0;
    bool documentsChanged = false;
    std::optional<ZVTaskCompletionPendingCandidate> enqueued;
    std::optional<int64_t> removedCreateTime;
    std::optional<int64_t> removedOccurrence;  // none: every occurrence of the task
    std::vector<WidgetBuriedEvent> events;
    std::optional<std::string> journal;  // none: the change has no journal
};

}  // namespace
}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<CompletionSettings> = table(
    required("now", &CompletionSettings::now), required("documentsChanged", &CompletionSettings::documentsChanged),
    field("enqueued", &CompletionSettings::enqueued),
    field("removedCreateTime", &CompletionSettings::removedCreateTime),
    field("removedOccurrence", &CompletionSettings::removedOccurrence), field("events", &CompletionSettings::events),
    field("journal", &CompletionSettings::journal));

}  // namespace quillet::Platform::JSON

namespace quillet {

namespace {

constexpr const char* kMacWidgetMutationErrorDomain = "ZVMacWidgetMutation";
// Serialises the document rewrites of the extensions' processes (the phone app does not take it).
constexpr const char* kTaskDocumentsLockFileName = "widgetTaskDocuments.lock";
// The completions' file transaction (its journal is "widgetTaskCompletion.journal") and the domain of its errors.
constexpr const char* kTaskDocumentsTransactionName = "widgetTaskCompletion";
constexpr const char* kTaskDocumentsErrorDomain = "ZVWidgetTaskDocuments";
constexpr int64_t kCannotBeWritten = 1;
constexpr int64_t kCannotBeFinished = 2;
constexpr int64_t kCannotBeRead = 3;
constexpr int64_t kLockRefused = 4;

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

const char* const kUpdateTimeKeys[] = {"widgetupdatetime", "widgettodayupdatetime", "widget30UpdateTime",
                                       "widgetMonthUpdateTime"};
// The identity of the last journal whose settings were stored.
constexpr const char* kLastJournalKey = "widgetTaskCompletionLastJournal";

// Applies the settings to the stored list and values; false when there is nothing to change besides the list, and
// when the journal's settings are stored already.
bool applySettings(const CompletionSettings& settings, std::vector<ZVTaskCompletionPendingCandidate>& candidates,
                   Platform::UserDefaults::Dictionary& values) {
    if (settings.journal) {
        auto stored = values.find(kLastJournalKey);
        if (stored != values.end() && stored->second == Platform::PropertyValue(*settings.journal)) return false;
    }
    if (settings.enqueued) ZVTaskCompletionPendingStore::enqueued(candidates, *settings.enqueued);
    if (settings.removedCreateTime) {
        ZVTaskCompletionPendingStore::removed(candidates, ZVTaskCompletionSource::widget, *settings.removedCreateTime,
                                              settings.removedOccurrence);
    }
    bool changed = WidgetManager::appendWidgetBuriedEvents(values, settings.events);
    if (settings.documentsChanged) {
        for (const char* key : kUpdateTimeKeys) values[key] = settings.now;
        changed = true;
    }
    if (settings.journal) {
        values[kLastJournalKey] = *settings.journal;
        changed = true;
    }
    return changed;
}

// Stores the settings in one write of the settings suite; beforeStore runs once they are written aside, before they
// replace the stored ones. On a Mac the readers' lock keeps a reader from walking a document while the update times
// move. Throws Platform::Error when the settings cannot be stored (or beforeStore throws); nothing changed then.
void storeCompletionSettings(const CompletionSettings& settings, const std::function<void()>& beforeStore = {}) {
    std::unique_lock<std::recursive_mutex> macLock;
    if (isiOSAppOnMac()) macLock = std::unique_lock(WidgetManager::macCacheLock());
    WidgetManager::sharedPendingCompletionStore().change(
        [&](std::vector<ZVTaskCompletionPendingCandidate>& candidates, Platform::UserDefaults::Dictionary& values) {
            return applySettings(settings, candidates, values);
        },
        beforeStore);
}

// The settings of a journal rolled forward: what kept them from being stored, or none once they are (also when
// the note is none of a completion's: nothing of ours to finish).
std::optional<std::string> storeJournaledSettings(std::string_view note) {
    auto settings = Platform::JSON::decode<CompletionSettings>(note, Platform::JSON::Coding::keyed, note.size());
    if (!settings) return std::nullopt;
    try {
        storeCompletionSettings(*settings);
    } catch (const std::exception& error) {
        return std::string("the settings cannot be stored: ") + error.what();
    }
    return std::nullopt;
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

std::optional<std::string> WidgetManager::recoverTaskDocumentTransaction() {
    return Platform::Files::Transaction::recover(appGroupContainerURL(), kTaskDocumentsTransactionName,
                                                 storeJournaledSettings);
}

void WidgetManager::stageEditedTaskDocument(
    Platform::Files::Transaction& transaction, const std::string& named, const Platform::Files::ReadableFile& original,
    const std::vector<Platform::Files::Transaction::Replacement>& replacements) {
    if (!transaction.stageEdited(named, original, replacements)) {
        throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeWritten, named + " cannot be written");
    }
}

bool WidgetManager::writeTaskFinishedToWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                                    bool isFinish,
                                                    const std::function<void()>& onCompletionCandidateEnqueued) {
    // Another extension process completing a task at the same time would otherwise rewrite the documents from
    // copies read before this change and lose it, and only under the lock is it safe to finish what a writer that
    // died left: a lock that cannot be taken fails the completion.
    std::string lockError;
    auto documentsLock = Platform::FileLock::acquire(appGroupContainerURL() / kTaskDocumentsLockFileName,
                                                     {.noFollow = true, .mode = 0600}, &lockError);
    if (!documentsLock) {
        throw Platform::Error(kTaskDocumentsErrorDomain, kLockRefused,
                              std::string(kTaskDocumentsLockFileName) + " cannot be locked: " + lockError);
    }
    // A change that an earlier completion could not finish is finished first, and never written over.
    if (auto unfinished = recoverTaskDocumentTransaction()) {
        throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeFinished,
                              "an earlier completion cannot be finished: " + *unfinished);
    }
    const bool mac = isiOSAppOnMac();
    const int64_t now = currentWholeSeconds();

    // Each document is read once, for the metadata and for its rewrite; one that exists but cannot be read fails
    // the completion before anything changed.
    auto documents = readWidgetTaskDocuments(taskCreateTime);
    for (const auto& document : documents) {
        if (document.status == TaskDocumentStatus::unreadable) {
            throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeRead, document.name + " cannot be read");
        }
    }
    auto metadata = taskCompletionMetadata(documents, taskCreateTime, occurrenceTriggerTime);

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
    CompletionSettings settings{.now = now};
    for (const auto& document : documents) {
        settings.documentsChanged |=
            rewriteTaskDocument(transaction, document, taskCreateTime, occurrence, hourlyStep, isFinish, now);
    }
    documents.clear();  // closes them
    switch (applyTaskFinishToV394Projection(transaction, taskCreateTime, occurrence, hourlyStep, isFinish, now)) {
        case V394ProjectionChange::changed:
            settings.documentsChanged = true;
            break;
        case V394ProjectionChange::unchanged:
            break;
        case V394ProjectionChange::unusable:
            throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeRead,
                                  std::string(kWidgetV394ProjectionFileName) + " cannot be read");
    }

    bool candidateQueued = false;
    if (isFinish) {
        if (!(metadata && metadata->wasFinishedBefore && !mac)) {
            settings.enqueued = candidate(metadata, taskCreateTime, occurrence, true, now);
            candidateQueued = true;
        }
    } else if (mac) {
        settings.enqueued = candidate(metadata, taskCreateTime, occurrence, false, now);
    } else {
        // Re-opened without an occurrence: every candidate of the task goes, also one for an occurrence that the
        // rows no longer show (an hourly task's row has moved on to its next occurrence).
        settings.removedCreateTime = taskCreateTime;
        if (occurrenceTriggerTime >= 1) settings.removedOccurrence = occurrence;
    }

    // The settings go in one write with the request's usage events. With documents to rename, the journal is
    // written once the new settings are on disk, before they replace the stored ones: settings that cannot be
    // written fail the completion before its journal, and from the journal on the completion happens.
    settings.events = requestPendingWidgetBuriedEvents();
    const bool journaled = !transaction.empty();
    if (journaled) settings.journal = Platform::UUID::randomString();
    bool journalWritten = false;
    std::optional<std::string> settingsFailure;
    try {
        storeCompletionSettings(settings, [&] {
            if (!journaled) return;
            if (!transaction.writeJournal(Platform::JSON::encodeString(settings))) {
                throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeWritten,
                                      "the task documents cannot be written");
            }
            journalWritten = true;
        });
    } catch (const std::exception& error) {
        if (!journalWritten) throw;
        settingsFailure = error.what();  // the journal stores them
    }
    takeOverRequestPendingWidgetBuriedEvents();
    bool called = false;
    auto candidateStored = [&] {
        if (candidateQueued && onCompletionCandidateEnqueued && !std::exchange(called, true)) {
            onCompletionCandidateEnqueued();
        }
    };
    if (!settingsFailure) candidateStored();
    if (journaled) {
        if (transaction.renameStaged() && !settingsFailure) {
            transaction.removeJournal();
        } else if (auto unfinished = recoverTaskDocumentTransaction()) {
            // What landed shows; the journal finishes the rest with the next completion.
            forgetRequestPerfectDayLaunchState();
            reloadTaskDisplayWidgets();
            throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeFinished,
                                  "the completion cannot be finished now: " + *unfinished);
        }
    }
    candidateStored();
    forgetRequestPerfectDayLaunchState();
    reloadTaskDisplayWidgets();
    return true;
}

bool WidgetManager::rewriteTaskDocument(Platform::Files::Transaction& transaction, const TaskDocumentRows& document,
                                        int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                        std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now) {
    if (document.status == TaskDocumentStatus::unreadable) {
        throw Platform::Error(kTaskDocumentsErrorDomain, kCannotBeRead, document.name + " cannot be read");
    }
    if (document.status != TaskDocumentStatus::ok) return false;
    size_t index = 0;
    while (index < document.rows.size() &&
           !(document.rows[index].createTime == taskCreateTime &&
             (occurrenceTriggerTime < 1 || document.rows[index].effectiveTime() == occurrenceTriggerTime))) {
        ++index;
    }
    if (index == document.rows.size()) return false;
    const ZVWidgetModel& old = document.rows[index];
    ZVWidgetModel row = old;
    TaskDocumentHead counts = document.head;

    if (isFinish && nextHourlyOccurrenceToday) {
        // The row moves on to the task's next occurrence of the day and stays open.
        row.triggerTime = *nextHourlyOccurrenceToday;
        if (old.tmptriggerTime > 0) row.tmptriggerTime = *nextHourlyOccurrenceToday;
        row.isFinish = false;
        row.finishTime = 0;
        adjustDayCompletedCount(counts, old, true);
    } else {
        row.isFinish = isFinish;
        row.finishTime = isFinish ? now : 0;
        adjustDayTotalCount(counts, old, isFinish);
        adjustDayCompletedCount(counts, old, isFinish);
    }
    row.updateTime = now;

    // The document is copied as it is, but for the row and the day counts that changed.
    std::vector<Platform::Files::Transaction::Replacement> replacements{
        {document.spans[index], Platform::JSON::encodeString(row)}};
    auto replaceCounts = [&](const std::map<std::string, int64_t>& changed, const std::map<std::string, int64_t>& was,
                             const std::optional<Platform::Files::ByteRange>& span) {
        if (span && changed != was) replacements.push_back({*span, Platform::JSON::encodeString(changed)});
    };
    replaceCounts(counts.dayTotalCounts, document.head.dayTotalCounts, document.head.dayTotalCountsSpan);
    replaceCounts(counts.dayCompletedCounts, document.head.dayCompletedCounts, document.head.dayCompletedCountsSpan);
    std::sort(replacements.begin(), replacements.end(),
              [](const auto& a, const auto& b) { return a.range.begin < b.range.begin; });
    stageEditedTaskDocument(transaction, document.name, *document.file, replacements);
    return true;
}

bool WidgetManager::rewriteTaskDocument(Platform::Files::Transaction& transaction, const std::string& named,
                                        int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                        std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now) {
    return rewriteTaskDocument(transaction, readTaskDocumentRows(named, taskCreateTime), taskCreateTime,
                               occurrenceTriggerTime, nextHourlyOccurrenceToday, isFinish, now);
}

void WidgetManager::adjustDayTotalCount(TaskDocumentHead& in, const ZVWidgetModel& row, bool isFinish) {
    if (auto key = countedDayKey(row, isFinish)) stepCount(in.dayTotalCounts, *key, isFinish ? -1 : 1);
}

void WidgetManager::adjustDayCompletedCount(TaskDocumentHead& in, const ZVWidgetModel& row, bool isFinish) {
    if (auto key = countedDayKey(row, isFinish)) stepCount(in.dayCompletedCounts, *key, isFinish ? 1 : -1);
}

void WidgetManager::debugRepeatLog(const std::string&) {}

bool WidgetManager::isLanguageRTL() {
    return uloc_isRightToLeft(Platform::Localization::currentLanguage().c_str());
}

}  // namespace quillet
