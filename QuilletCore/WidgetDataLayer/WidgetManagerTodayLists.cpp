/*
 * Builds the widgets' today list, upcoming list and today summary from stored task documents, and
 * keeps the date the user picked. Both lists first choose a source, the 30-day cache or a smaller
 * document, then filter its rows and cap them through one helper. The summary skips that choice
 * and reads the today document directly. The day's bounds come from dayRange, and day-keyed counts
 * are looked up under its start formatted as yyyyMMdd. The selected date is stored beside the day
 * it was picked on, so that it can be dropped once that day is over.
 */
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"

// Today's list, the upcoming list, the today summary and the widget day the user selected.

#include <algorithm>
#include <map>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"

namespace quillet {

namespace {

constexpr size_t kTodayListLimit = 100;
constexpr size_t kUpcomingListLimit = 120;
constexpr const char* kSelectedDateKey = "dateTimeString";
constexpr const char* kSelectedDateSelectionDayKey = "dateTimeStringSelectionDay";

Platform::Date now() {
    return Platform::Environment::current().now();
}

// Starts a fresh document, so day counts of the source are not carried over; a caller that needs
// them must attach them afterwards. Rows beyond the limit are cut from the end, so sorting has to
// come first.
ZVWidgetArrModel documentWithRows(std::vector<ZVWidgetModel> rows, size_t limit) {
    if (rows.size() > limit) rows.resize(limit);
    ZVWidgetArrModel document;
    document.schemaVersion = kTaskDocumentSchemaVersion;
    document.widgetModelArr = std::move(rows);
    return document;
}

// Whether "cachebeginTime" <= dayStart <= "cacheendTime", both present.
bool windowCovers(int64_t dayStart) {
    auto begin = WidgetManager::int64Setting("cachebeginTime");
    auto end = WidgetManager::int64Setting("cacheendTime");
    return begin && end && *begin <= dayStart && dayStart <= *end;
}

}  // namespace

// A count entry under today's key shows that the today document was made for today. Without one,
// the 30-day cache is used if its window covers today, and the general widget document otherwise.
ZVWidgetArrModel WidgetManager::todayTaskArrModel() {
    auto today = loadTodayTaskModel();
    int64_t dayStart = dayRange(now()).first;
    auto key = localizedDateString(dayStart, "yyyyMMdd");

    ZVWidgetArrModel source;
    if (today.dayTotalCounts.count(key)) {
        source = shouldUse30DayCache(now()) ? load30DayTaskCache() : std::move(today);
    } else if (windowCovers(dayStart)) {
        source = load30DayTaskCache();
    } else {
        source = loadWidgetTaskModel();
    }
    auto document =
        documentWithRows(dayDueAndFinishedTasks(source.widgetModelArr, now(), kTodayListLimit), kTodayListLimit);
    // The counts come from the same source as the rows and are not reduced by the cap: a count of
    // 130 stays 130 beside 100 rows.
    document.dayTotalCounts = std::move(source.dayTotalCounts);
    document.dayCompletedCounts = std::move(source.dayCompletedCounts);
    return document;
}

ZVWidgetArrModel WidgetManager::upcomingTasksModel() {
    // A missing stamp reads as 0, which is before any current day start, so the document then
    // counts as stale.
    int64_t stamp = int64Setting("widgettodayupdatetime").value_or(0);
    int64_t dayStart = dayRange(now()).first;
    bool use30 = shouldUse30DayCache(now());
    // Today documents last written before today are stale; the 30-day window is the better source then.
    if (!use30 && stamp < dayStart && windowCovers(dayStart)) use30 = true;
    auto source = use30 ? load30DayTaskCache() : loadTodayAndFutureTaskModel();
    return documentWithRows(upcomingTasks(source.widgetModelArr, now()), kUpcomingListLimit);
}

ZVWidgetArrModel WidgetManager::loadTodayAndFutureTaskModel() {
    auto parsed = readTaskDocument(kWidgetTodayAndFutureTaskJsonFileName);
    if (!parsed) return ZVWidgetArrModel{};
    return documentWithRows(std::move(parsed->widgetModelArr).takeElements(), SIZE_MAX);
}

// The bound is the start of the day, not the current moment, so an open task from earlier today
// still appears. The stable sort keeps document order among equal trigger times.
std::vector<ZVWidgetModel> WidgetManager::upcomingTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    int64_t dayStart = dayRange(on).first;
    std::vector<ZVWidgetModel> rows;
    std::copy_if(from.begin(), from.end(), std::back_inserter(rows),
                 [&](const ZVWidgetModel& row) { return !row.isFinish && row.triggerTime >= dayStart; });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ZVWidgetModel& a, const ZVWidgetModel& b) { return a.triggerTime < b.triggerTime; });
    return rows;
}

// Without a readable document the summary is returned with its rows unset; a document with no
// matching rows gives an empty list instead.
WidgetManager::TodayTaskSummary WidgetManager::todayTaskSummary() {
    auto document = readTaskDocument(kWidgetTodayTaskJsonFileName);
    if (!document) return {};
    auto [start, last] = dayRange(now());

    // One row per occurrence; a later row of the same occurrence replaces the earlier one.
    std::map<std::string, ZVWidgetModel> byOccurrence;
    for (auto& row : std::move(document->widgetModelArr).takeElements()) {
        int64_t e = row.effectiveTime();
        // Both ends of the day are inclusive. Calendar rows are dropped here, before counting, so
        // they affect neither the rows nor the totals.
        if (e < start || e > last || row.isLocalCalendarEvent || (row.eventID && !row.eventID->empty())) continue;
        byOccurrence[std::to_string(row.createTime) + "_" + std::to_string(e)] = std::move(row);
    }
    TodayTaskSummary summary;
    summary.rows.emplace();
    int64_t open = 0, done = 0;
    // The map yields rows in text order of their keys, not by time: "100_5" comes before "99_5".
    for (auto& [identity, row] : byOccurrence) {
        (row.isFinish ? done : open) += 1;
        summary.rows->push_back(std::move(row));
    }

    auto key = localizedDateString(start, "yyyyMMdd");
    // Takes the larger of the stored count and the rows found. A stored 5 with 3 found gives 5; a
    // stored 2 with 3 found gives 3.
    auto counted = [&](const std::map<std::string, int64_t>& counts, int64_t found) {
        auto it = counts.find(key);
        return std::max(it != counts.end() ? it->second : found, found);
    };
    summary.remaining = counted(document->dayTotalCounts, open);
    summary.completed = counted(document->dayCompletedCounts, done);
    if (__builtin_add_overflow(summary.remaining, summary.completed, &summary.eligible)) {
        summary.eligible = INT64_MAX;
    }
    return summary;
}

void WidgetManager::recordSelectedWidgetDate(const std::string& dateText) {
    auto& defaults = appGroupDefaults();
    defaults.set(kSelectedDateKey, dateText);
    defaults.set(kSelectedDateSelectionDayKey, todayDayKey());
}

void WidgetManager::clearSelectedWidgetDateIfFromEarlierDay() {
    auto& defaults = appGroupDefaults();
    // With no selected date there is nothing to clear. Otherwise a missing selection day differs
    // from today's key too, so the date is removed in that case as well.
    if (!defaults.object(kSelectedDateKey)) return;
    if (defaults.string(kSelectedDateSelectionDayKey) == todayDayKey()) return;
    defaults.remove(kSelectedDateKey);
}

}  // namespace quillet
