#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002RenderModels.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002TaskModel.h"

namespace quillet {

class ZVTaskCompletionPendingStore;
struct WidgetBuriedEvent;
struct ZVWidgetBackgroundModel;
struct ZVWidgetV394Projection;
struct ZVWidgetCategoryModel;
struct ZVWidgetStyleModel;

// The data layer's class-level operations: it reads, caches and rewrites the phone app's task documents,
// records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Its operations are implemented by concern in WidgetManager*.cpp files.
class WidgetManager {
public:
    WidgetManager() = delete;

    // --- Task document readers and caches ---

    // Whether the process is a phone build running on a Mac; writes the answer ("true"/"false") to the console.
    static bool judgmentiOSAppOnMac();
    // The settings value as a 64-bit integer when it is a number (a fraction gives its whole part, toward
    // zero; a boolean 1 or 0); none when absent or of another type.
    static std::optional<int64_t> int64Setting(const std::string& forKey);
    // Start and end (next day's start minus 1) of the date's local day, in whole seconds since 1970.
    static std::pair<int64_t, int64_t> dayRange(Platform::Date of);
    // The start of the local day after the date: the reload date of every widget timeline.
    static Platform::Date nextMidnightDate(Platform::Date from);
    // Whether "cachebeginTime" <= start of the date's day <= "cacheendTime" (both present).
    static bool is30DayTaskCacheValid(Platform::Date forDate);
    // Whether today's lists use the 30-day document instead of the today document.
    static bool shouldUse30DayCache(Platform::Date forDate);
    // Today's "yyyyMMdd" key (Gregorian, "en_US_POSIX", device time zone).
    static std::string todayDayKey();
    // The cache-day text of now: it changes when the local day changes and is never parsed.
    static std::string todayCacheDayString();
    // "<file number>:<size>:<modification seconds>" of the container's file, only on a Mac; else none.
    static std::optional<std::string> macFileSignature(const std::string& fileName);

    // The cached readers of the four task documents. Each returns a copy (never a mix of two loads), the last
    // good copy when the file cannot be read, or the empty document.
    static ZVWidgetArrModel loadWidgetTaskModel();
    static ZVWidgetArrModel loadTodayTaskModel();
    static ZVWidgetArrModel load30DayTaskCache();
    static ZVWidgetArrModel loadMonthTaskModel();

    // The stamps of the last successful load of each reader: its cache-day text and update-time value.
    static std::string cachedDateString();
    static void setCachedDateString(const std::string& value);
    static int64_t widgetUpdateTime();
    static void setWidgetUpdateTime(int64_t value);
    static std::string cachedTodayDateString();
    static void setCachedTodayDateString(const std::string& value);
    static int64_t widgetTodayUpdateTime();
    static void setWidgetTodayUpdateTime(int64_t value);
    static std::string cached30dayDateString();
    static void setCached30dayDateString(const std::string& value);
    static int64_t widget30UpdateTime();
    static void setWidget30UpdateTime(int64_t value);
    static std::string cachedMonthdayDateString();
    static void setCachedMonthdayDateString(const std::string& value);
    static int64_t widgetMonthUpdateTime();
    static void setWidgetMonthUpdateTime(int64_t value);
    static std::string cachedMonthDataDateString();
    static void setCachedMonthDataDateString(const std::string& value);
    static int64_t widgetMonthDataUpdateTime();
    static void setWidgetMonthDataUpdateTime(int64_t value);

    // The readers' lock on a Mac; a completion holds it while it moves the update-time settings.
    static std::recursive_mutex& macCacheLock();
    // File name to the signature of its last load, on a Mac. Guarded by macCacheLock().
    static std::map<std::string, std::string>& macCacheFileSignatures();
    // Drops the memory copies of the four readers (general, today, 30-day, month) so each reads its file next.
    static void emptyTaskDocumentReaderCaches();

    // Date texts in the user's pattern and the app language (the rest are free functions in DateFormats.h).
    // The text parsed with the input pattern (device locale) and formatted with the output pattern in the app
    // language; the locale identifier is not used. None, after a console line, when the text does not parse.
    static std::optional<std::string> weekdayName(const std::string& from, const std::string& inputFormat,
                                                  const std::string& outputFormat, const std::string& localeIdentifier);
    // The month and day of a text in the user's date pattern ("dd/MM" for setting 1, else "MM/dd"); none when
    // it does not parse.
    static std::optional<std::string> removeYear(const std::string& from);

    // --- Repeat occurrences ---
    // Instants are whole seconds since 1970; 0 means no occurrence. Rules read the user's current calendar at each
    // call. Plain daily, weekly and hourly steps are fixed numbers of seconds; workday, monthly and yearly rules use
    // calendar days and keep the local time of day.

    // The first occurrence strictly later than both anchor and after, by repeatType (1 daily, 2 weekly, 3 monthly,
    // 4 yearly, 5 hourly); 0 for any other type, on overflow, or when a bounded search finds nothing.
    static int64_t nextRepeatOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextDailyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The instant count workdays (at least 1) after an instant; from a weekend the first workday is the Monday.
    static int64_t addingWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar);
    static int64_t nextWeeklyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // Weekly lists every interval (2 or more) weeks, weeks counted from Sunday.
    static int64_t nextWeekdayListOccurrence(const std::vector<int64_t>& weekdays, int64_t interval, int64_t smallest,
                                             int64_t largest, int64_t anchor, int64_t after);

    // The task's "local:" rule with its mode (repeat type 3 monthly, 4 yearly); none for other types or texts.
    static std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> localCalendarRepeatRule(
        const ZVWidgetMonth33002TaskModel& task);
    static int64_t nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The occurrences of one month (ascending, distinct; the workday shift may move one into the next month) and
    // of one year, at the anchor's time of day. They do not look for a "local:" rule.
    static std::vector<int64_t> monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                         int64_t year, int64_t month,
                                                         const Platform::Calendar& calendar);
    static std::vector<int64_t> yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                        int64_t year, const Platform::Calendar& calendar);
    // The ordinal-th weekday of a month (an ordinal below 1 means the last), at the time of day of `time` (hour,
    // minute, second); none when the month has no such day.
    static std::optional<int64_t> weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                    const Platform::DateComponents& time,
                                                    const Platform::Calendar& calendar);
    static std::optional<int64_t> lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                                        const Platform::DateComponents& time,
                                                        const Platform::Calendar& calendar);

    // The occurrences in [from, to), ascending, honouring the end of the repeat and the hourly skip window; the
    // trigger time is occurrence 0 and is never removed.
    static std::vector<int64_t> repeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);
    // Walks occurrence by occurrence from the trigger time.
    static std::vector<int64_t> iteratedRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from,
                                                          int64_t to);
    // Jumps into the range on the grid trigger time + k * step (step > 0); at most 2000 candidates.
    static std::vector<int64_t> fixedStepOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t step,
                                                     int64_t from, int64_t to);
    // An hourly task's first occurrence after the instant within the same local day.
    static std::optional<int64_t> nextHourlyOccurrenceToday(const ZVWidgetMonth33002TaskModel& task, int64_t after);

    // --- Perfect-day home launch ---

    // The request that the phone app reads when it opens after a widget completion made the day perfect: five
    // keys in the app group's suite, current while their day is today's perfect-day identifier and a time stamp
    // is stored. A new request replaces the old one.
    static void requestPerfectDayHomeLaunch(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    static void clearPerfectDayHomeLaunchRequest();
    // A request of another day found here is cleared.
    static bool hasCurrentPerfectDayHomeLaunchRequest();
    static bool isCurrentPerfectDayHomeLaunchTarget(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    // The stored identifier; "legacy-<day>-<time stamp>" for a request written without one.
    static std::optional<std::string> currentPerfectDayHomeLaunchRequestIdentifier();

    // --- Summary projection (no cache: every call reads the document) ---

    // The stored projection; re-projected from the 30-day cache when it was made for an earlier day and the
    // cache window covers today (never written back). The empty projection when there is no usable document.
    static ZVWidgetV394Projection loadV394Projection();
    // The stored projection with today's tasks and counts rebuilt from today's rows of the 30-day cache.
    static ZVWidgetV394Projection reprojectV394Projection(const ZVWidgetV394Projection& stored,
                                                          const std::string& todayKey);
    // The rows of the instant's local day: open rows due then, followed by rows finished then (input order).
    static std::vector<ZVWidgetModel> v394DayTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);
    // Applies a completion (isFinish) or re-opening to the stored document's today and week rows and counters and
    // replaces the file atomically. False, with the file untouched, when there is no usable document, no row of
    // the task, or the write failed. An occurrence below 1 means any occurrence of the task.
    static bool applyTaskFinishToV394Projection(int64_t createTime, int64_t occurrenceTriggerTime,
                                                std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish,
                                                int64_t now);

    // --- Today lists ---

    // Today's distinct task rows of the today document (read afresh) with their counts; rows none and the
    // counts 0 when the document cannot be used.
    struct TodayTaskSummary {
        std::optional<std::vector<ZVWidgetModel>> rows;
        int64_t remaining = 0;  // today's tasks still open
        int64_t eligible = 0;   // remaining + completed
        int64_t completed = 0;  // today's tasks finished
    };

    // Today's rows (open due today, then finished today) from the today document, the 30-day document or the
    // general list, at most 100. Never fails.
    static ZVWidgetArrModel todayTaskArrModel();
    // The open rows from the start of today on, by trigger time (stable), at most 120. Never fails.
    static ZVWidgetArrModel upcomingTasksModel();
    // "widgetTodayAndFutureTaskJson.json", uncached; the empty document when it cannot be used.
    static ZVWidgetArrModel loadTodayAndFutureTaskModel();
    // The open rows whose trigger time is at least the start of the date's day, stably sorted by trigger time.
    static std::vector<ZVWidgetModel> upcomingTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);
    // Called with the completion lock held.
    static TodayTaskSummary todayTaskSummary();
    // Remembers the day the user selected in a week or month widget, and that it was selected today.
    static void recordSelectedWidgetDate(const std::string& dateText);
    // Forgets the selected day unless it was selected today.
    static void clearSelectedWidgetDateIfFromEarlierDay();

    // --- Completion, reload and event log ---

    // The kinds whose widgets show tasks, in the order they are reloaded after a completion.
    static const std::vector<std::string>& taskDisplayWidgetKinds();
    static void reloadAllWidgets();
    // A kind that no widget has is accepted and changes nothing visible.
    static void reloadWidgetWithKind(const std::string& kind);
    // One request per kind of taskDisplayWidgetKinds(), in order.
    static void reloadTaskDisplayWidgets();

    // Held by every append to the usage log; never together with the completion lock.
    static std::mutex& widgetEventLock();
    // Appends the event to the usage log ("WidgetBuriedEvents" of the app group's suite) under widgetEventLock()
    // and the suite's file lock. A stored log that does not decode is left untouched and the event is dropped,
    // with a console line.
    static void appendWidgetBuriedEvent(const WidgetBuriedEvent& event);
    // Appends a "task_finish_click" event stamped now.
    static void recordTaskFinishClick();

    // What a completion knows about the occurrence it completes, from the task documents and the month-33002
    // source document.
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

    // The five task documents in the order they are read and rewritten.
    static const std::vector<std::string>& widgetTaskDocumentNames();
    // Reads files only; none when no row of the task is found. An occurrence of 0 or less means none given.
    static std::optional<TaskCompletionMetadata> taskCompletionMetadata(int64_t taskCreateTime,
                                                                        int64_t occurrenceTriggerTime);
    // The row of a task (its rows in document order) that a completion refers to: the first row at the given
    // occurrence, else a row of today, else the likeliest current one.
    static std::optional<ZVWidgetModel> completionRow(const std::vector<ZVWidgetModel>& in,
                                                      int64_t occurrenceTriggerTime);

    // The lock of every widget-side completion, of the perfect-day decision and of the all-finished check.
    // Recursive, because the all-finished check may run on a thread that is inside a completion.
    static std::recursive_mutex& widgetCompletionLock();
    // The process's pending-completion store over the app group's suite (one per suite in use).
    static ZVTaskCompletionPendingStore& sharedPendingCompletionStore();
    // The files marked dirty when a widget changes a task on a Mac, and the notification that tells the phone app.
    static const std::vector<std::string>& macTaskSnapshotFiles();
    static const std::string& macTaskMutationNotification();

    // Completes (isFinish) or re-opens one occurrence of a task (0 or less: the one the metadata chooses) under
    // widgetCompletionLock(); on a Mac as a mutation recorded with the snapshot coordinator, posting
    // macTaskMutationNotification() when it succeeded. The callback runs once the finishing candidate is stored.
    static bool updateTaskFinishedInAllWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                                    bool isFinish,
                                                    const std::function<void()>& onCompletionCandidateEnqueued = {});
    // The row intents' form; throws Platform::Error "ZVMacWidgetMutation" 1 when the change failed on a Mac.
    static void applyWidgetTaskCompletion(int64_t taskCreateTime, bool isFinish);
    // The rewrite itself; the caller holds widgetCompletionLock(). Records the pending candidate, rewrites the
    // task's row in the five documents and the summary projection, moves the four update-time settings when
    // anything changed, and reloads the task widgets. False when nothing could be done: no row of the task to
    // finish, or the pending store failed (then nothing is written or reloaded).
    static bool writeTaskFinishedToWidgetCaches(int64_t taskCreateTime, int64_t occurrenceTriggerTime, bool isFinish,
                                                const std::function<void()>& onCompletionCandidateEnqueued = {});
    // True when the document held the row and was rewritten.
    static bool rewriteTaskDocument(const std::string& named, int64_t taskCreateTime, int64_t occurrenceTriggerTime,
                                    std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish, int64_t now);
    // Move the count of the old row's day, when the day is already counted and the row is a task that changes
    // state: totals go down when finishing, completions up; never below 0.
    static void adjustDayTotalCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish);
    static void adjustDayCompletedCount(ZVWidgetArrModel& in, const ZVWidgetModel& row, bool isFinish);
    // Kept for callers of the phone build; does nothing.
    static void debugRepeatLog(const std::string& message);
    // Whether the app language is written right to left.
    static bool isLanguageRTL();

    // Whether finishing this occurrence from a widget reaches today's perfect-day goal now, so the widget should
    // open the phone app to celebrate. Reads under widgetCompletionLock(); writes nothing.
    static bool shouldOpenAppAfterCompletingTodayTask(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    // Under widgetCompletionLock(): today's summary has rows, none of them open and nothing remaining.
    static bool allEligibleTodayTasksAreFinishedInCache();

    // --- Month-33002 projections ---
    // The month widget with month switching and the week view get a month grid's days from the phone app's
    // final months, from the builder's cache files, or (outside an extension) from a build of the phone app's
    // source and bucket documents. A style is optional (null: none); of it only showCompletedTask and
    // selTaskCategoryName matter. All files live directly in the app-group container.

    // Day key ("yyyyMMdd") to render day.
    using Month33002RenderDayMap = std::map<std::string, ZVWidgetMonth33002RenderDay>;

    // A grid of 35 or 42 whole days: [gridStart, gridEnd), named "<first day>_<day after the last>".
    struct Month33002GridRange {
        Platform::Date gridStart;
        Platform::Date gridEnd;
        std::string rangeKey;
    };

    // The grid of the month monthOffset months from now, its weeks starting on the resolved first weekday.
    static Month33002GridRange month33002GridRange(int64_t monthOffset);
    // "all" without a style, else "1_" or "0_" (showCompletedTask) followed by the category selection.
    static std::string month33002StyleCacheKey(const std::shared_ptr<ZVWidgetStyleModel>& style);
    // The "yyyyMM" keys of every month from the one holding `from` to the one holding `to`, both included.
    static std::vector<std::string> month33002MonthKeys(Platform::Date from, Platform::Date to);
    // The "yyyyMM" key of the date monthOffset months from now.
    static std::string month33002MonthKey(int64_t monthOffset);
    // The data version the phone app last published ("macWidgetMonth33002SourceRevision" on a Mac when stored,
    // else "widgetMonth33002UpdateTime"), and the local-calendar version ("widgetMonth33002LocalCalendarUpdateTime").
    static int64_t month33002SourceCacheVersion();
    static int64_t month33002LocalCalendarCacheVersion();

    // Cache and final-month file names. Parts are joined with "_"; "/" becomes "_" in every part, ":" and " " in
    // every part but the first. None when the name is not a single safe path component.
    static std::optional<std::string> month33002FinalMonthFileName(const std::string& monthKey,
                                                                   const std::string& styleKey,
                                                                   const std::string& generation);
    static std::optional<std::string> month33002ProjectionFileName(const std::string& rangeKey,
                                                                   const std::string& styleKey);
    static std::optional<std::string> month33002RenderProjectionFileName(const std::string& rangeKey,
                                                                         const std::string& styleKey);
    static std::optional<std::string> month33002SummaryFileName(const std::string& rangeKey,
                                                                const std::string& styleKey);

    // The container file as UTF-8 text when it holds at most maxBytes; none when missing, larger or not UTF-8.
    static std::optional<std::string> readContainerText(const std::string& fileName, uint64_t maxBytes);
    // Replaces the container file atomically; false when nothing was written (no text, or the write failed).
    static bool writeContainerText(const std::optional<std::string>& text, const std::string& fileName);

    // The decoded manifest, or none.
    static std::optional<ZVWidgetMonth33002FinalManifest> readMonth33002FinalManifest();
    // The final month, only when its generation, month key and style key are the ones asked for.
    static std::optional<ZVWidgetMonth33002FinalMonth> readMonth33002FinalMonth(const std::string& monthKey,
                                                                                const std::string& styleKey,
                                                                                const std::string& generation);
    // A render projection (or a compact projection) of the given versions and keys: each day with a key, its total
    // at least its number of tasks, its first 3 tasks with titles cut to 32 characters and the day's total set.
    static std::optional<Month33002RenderDayMap> readMonth33002RenderProjection(
        const std::string& fileName, uint64_t maxBytes, const std::string& rangeKey, const std::string& styleKey,
        int64_t updateTime, int64_t localCalendarUpdateTime);

    // Hands each occurrence of a repeating source task inside [from, to) to the sink as a task row, in the order
    // found: weekly, monthly and yearly rules day by day, hourly tasks one occurrence per range, the rest by
    // walking the repeat engine or by fixed daily steps.
    static void expandMonth33002RepeatTask(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to,
                                           const std::function<void(ZVWidgetModel&&)>& sink);
    // The row of one occurrence (tmptriggerTime is the occurrence for a repeating task, else 0).
    static ZVWidgetModel taskRow(const ZVWidgetMonth33002TaskModel& task, int64_t occurrence);

    // The task document of one grid and style built from the phone app's source and bucket documents (only outside
    // an extension): at most 3 rows per day in row order, each with its day's total, and the day totals. Built at
    // most once per day, grid, style and pair of data versions; published as cache files.
    static ZVWidgetArrModel month33002TaskDocument(int64_t monthOffset,
                                                   const std::shared_ptr<ZVWidgetStyleModel>& style);
    // The data versions the document cache was filled under (0 until the first build).
    static int64_t widgetMonth33002UpdateTime();
    static int64_t widgetMonth33002LocalCalendarUpdateTime();

    // The render days of rows (grouped by their day keys) and day counts: up to 3 rows per day in row order, titles
    // cut to 32 characters, totals from the counts, else the rows' own totals, else the number of rows.
    static Month33002RenderDayMap month33002RenderDays(const std::vector<ZVWidgetModel>& tasks,
                                                       const std::map<std::string, int64_t>& dayCounts);
    // Publishes the render days of rows as the render projection file of a grid and style, unless its encoding
    // exceeds 80000 bytes; write failures are ignored.
    static void writeMonth33002RenderProjection(const std::vector<ZVWidgetModel>& tasks,
                                                const std::map<std::string, int64_t>& dayCounts,
                                                const std::string& rangeKey, const std::string& styleKey,
                                                int64_t updateTime, int64_t localCalendarUpdateTime);
    // Publishes a built document as the render projection and the compact projection files of its grid and style;
    // a file whose encoding exceeds its limit is not written, and write failures are ignored.
    static void writeMonth33002Projections(const std::vector<ZVWidgetModel>& tasks,
                                           const std::map<std::string, int64_t>& dayCounts, const std::string& rangeKey,
                                           const std::string& styleKey, int64_t updateTime,
                                           int64_t localCalendarUpdateTime);

    // The render days of the grid from the phone app's final months: the active generation, else the previous one,
    // whichever holds the current month's file; with requireCurrent only while the manifest's versions are current.
    static std::optional<Month33002RenderDayMap> finalMonth33002RenderDays(
        int64_t monthOffset, Platform::Date gridStart, Platform::Date gridEnd, const std::string& rangeKey,
        const std::string& styleKey, int64_t updateTime, int64_t localCalendarUpdateTime, bool requireCurrent);
    // The single entry point of the two widgets: current final months, else the render projection, else (outside
    // an extension) the compact projection, else (inside) the last published final months, else (inside) nothing,
    // else (outside) a build. On a Mac inside an extension it first registers the month demand.
    static Month33002RenderDayMap month33002RenderDays(int64_t monthOffset,
                                                       const std::shared_ptr<ZVWidgetStyleModel>& style);

    // --- Option documents (no cache: every call reads the file) ---

    // The skins of "widgetBackgroundJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetBackgroundModel> loadWidgetBackgroundList();
    // The categories of "widgetCategoryJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetCategoryModel> loadWidgetCategoryList();

    // --- Skin sets ---
    static bool isSolidColorSkin(std::string_view skinId);
    static bool isTextureSkin(std::string_view skinId);
    static bool isSceneSkin(std::string_view skinId);
    // 0 "blue" and "dark", 1 the other solid colours, 2 textures, 3 scenes, -1 any other id.
    static int getSkinType(std::string_view skinId);
};

}  // namespace quillet
