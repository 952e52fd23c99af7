/*
 * Reads the stored summary projection for display and updates it when a task is finished or
 * re-opened in a widget. Loading returns the document as stored, or a copy whose today part is
 * rebuilt from the 30-day cache if the day has changed. Applying a completion works on the stored
 * document itself: it changes the matching today and week rows, derives count changes from the
 * today rows, then updates the recent days and their category legend. The result goes into the
 * caller's file transaction, so it can be written together with other documents. Both paths share
 * the same reader, which treats an unreadable document or another layout version as absent.
 */
#include "QuilletCore/WidgetDataLayer/WidgetManagerV394Projection.h"

// The summary projection: reading it (re-projected for a new day from the 30-day cache) and applying a
// completion made in a widget to the stored document.

#include <algorithm>
#include <limits>
#include <set>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/CompletionCategoryGrouping.h"
#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetV394Projection.h"

namespace quillet {

namespace {

constexpr size_t kRecentCompletionDayLimit = 7;
constexpr int64_t kCompletionCategoryLimit = 5;

Platform::Date now() {
    return Platform::Environment::current().now();
}

// The stored document when it decodes and has the accepted layout.
std::optional<ZVWidgetV394Projection> readStoredProjection() {
    auto bytes =
        Platform::Files::readCapped(appGroupContainerURL() / kWidgetV394ProjectionFileName, kTaskDocumentByteLimit);
    if (!bytes) return std::nullopt;
    auto projection = Platform::JSON::decode<ZVWidgetV394Projection>(*bytes, Platform::JSON::Coding::keyed);
    if (!projection || projection->schemaVersion != kV394ProjectionSchemaVersion) return std::nullopt;
    return projection;
}

// value + delta, never below 0 (and saturating at the top).
int64_t steppedCount(int64_t value, int64_t delta) {
    int64_t result = 0;
    if (__builtin_add_overflow(value, delta, &result)) result = std::numeric_limits<int64_t>::max();
    return std::max<int64_t>(0, result);
}

// Both ends belong to the range, matching the first and last instants that dayRange gives.
bool inRange(int64_t t, std::pair<int64_t, int64_t> range) {
    return range.first <= t && t <= range.second;
}

// The separator keeps pairs apart that would otherwise run together: 1 and 23 give "1_23", 12 and
// 3 give "12_3".
std::string identity(int64_t createTime, int64_t occurrence) {
    return std::to_string(createTime) + "_" + std::to_string(occurrence);
}

// The categories of all stored days, summed, grouped into the legend.
std::vector<ZVWidgetV394CompletionCategory> completionCategories(const std::vector<ZVWidgetV394CompletionDay>& days) {
    // The ordered map hands the sums to the grouping in name order, so equal input gives the same
    // sequence each time. Counts below 1 are skipped, which keeps categories stepped down to 0 out
    // of the legend.
    std::map<std::string, int64_t> sums;
    for (const auto& day : days) {
        for (const auto& [name, count] : day.categoryCounts) {
            if (count < 1) continue;
            auto& sum = sums[name];
            if (__builtin_add_overflow(sum, count, &sum)) sum = std::numeric_limits<int64_t>::max();
        }
    }
    std::vector<ZVWidgetV394CompletionCategoryValue> values;
    for (const auto& [name, count] : sums) values.push_back({name, count});
    std::vector<ZVWidgetV394CompletionCategory> categories;
    for (auto& value : groupCompletionCategories(std::move(values), kCompletionCategoryLimit)) {
        categories.push_back({std::move(value.name), value.count});
    }
    return categories;
}

}  // namespace

ZVWidgetV394Projection WidgetManager::loadV394Projection() {
    auto stored = readStoredProjection();
    if (!stored) return ZVWidgetV394Projection{};
    auto todayKey = todayDayKey();
    // A projection without a day key cannot be told to be old, so it is returned unchanged.
    if (stored->todayKey.empty() || stored->todayKey == todayKey) return *stored;
    // A projection of an earlier day: today's part is rebuilt from the 30-day cache when it covers today.
    if (!is30DayTaskCacheValid(now())) return *stored;
    return reprojectV394Projection(*stored, todayKey);
}

ZVWidgetV394Projection WidgetManager::reprojectV394Projection(const ZVWidgetV394Projection& stored,
                                                              const std::string& todayKey) {
    // Colours are gathered from the old projection first, because cache rows may lack one. Week
    // tasks are read after today's tasks, so their colour wins when the same category has two.
    std::map<std::string, std::string> categoryColors;
    auto learnColor = [&](const ZVWidgetV394Task& task) {
        if (!task.categoryColor.empty()) categoryColors[task.categoryName] = task.categoryColor;
    };
    for (const auto& task : stored.todayTasks) learnColor(task);
    for (const auto& day : stored.weekDays) {
        for (const auto& task : day.tasks) learnColor(task);
    }

    auto today = dayRange(now());
    std::vector<ZVWidgetV394Task> tasks;
    std::set<std::string> seen;
    // Open rows come before finished ones, so if an occurrence appears in both states the open row
    // is kept and the later one is dropped.
    for (const auto& row : v394DayTasks(load30DayTaskCache().widgetModelArr, now())) {
        // This check precedes the duplicate check, so an untitled row does not block a titled row
        // of the same occurrence.
        if (!row.title || row.title->empty()) continue;
        int64_t occurrence = row.effectiveTime();
        if (!seen.insert(identity(row.createTime, occurrence)).second) continue;
        std::string categoryName = row.categoryName.value_or("");
        std::string categoryColor;
        if (row.categoryColor) {
            categoryColor = *row.categoryColor;
        } else if (auto it = categoryColors.find(categoryName); it != categoryColors.end()) {
            categoryColor = it->second;
        }
        tasks.push_back({.title = *row.title,
                         .triggerTime = row.triggerTime,
                         .occurrenceTriggerTime = occurrence,
                         .createTime = row.createTime,
                         .isFinished = row.isFinish,
                         .isOnlyDay = row.isOnlyDay,
                         .categoryName = std::move(categoryName),
                         .categoryColor = std::move(categoryColor),
                         .sortIndex = row.taskIndex,
                         .eventID = row.eventID.value_or(""),
                         .repeatType = row.repeatType.value_or(0)});
    }

    // Calendar events count nowhere.
    int64_t completed = 0, due = 0, unfinishedDue = 0;
    // Completed and due are counted separately. A task due yesterday but finished today adds 1 to
    // completed and nothing to due, so completed can exceed due.
    for (const auto& task : tasks) {
        if (!task.eventID.empty()) continue;
        if (task.isFinished) ++completed;
        if (inRange(task.occurrenceTriggerTime, today)) {
            ++due;
            if (!task.isFinished) ++unfinishedDue;
        }
    }

    // Starting from a copy keeps the week, the recent completion days and the update time as
    // stored; just the today fields below are replaced.
    ZVWidgetV394Projection projection = stored;
    projection.todayKey = todayKey;
    projection.todayTasks = std::move(tasks);
    projection.todayCompletedCount = completed;
    projection.todayDueTaskCount = due;
    projection.todayUnfinishedDueTaskCount = unfinishedDue;
    return projection;
}

std::vector<ZVWidgetModel> WidgetManager::v394DayTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    return dayDueAndFinishedTasks(from, on);
}

bool WidgetManager::applyTaskFinishToV394Projection(Platform::Files::Transaction& transaction, int64_t createTime,
                                                    int64_t occurrenceTriggerTime,
                                                    std::optional<int64_t> nextHourlyOccurrenceToday, bool isFinish,
                                                    int64_t now) {
    // The stored document is read afresh on each call, and changes stay in this local copy until
    // it is staged, so an early return leaves nothing half applied.
    auto stored = readStoredProjection();
    if (!stored) return false;
    auto& projection = *stored;
    auto refersTo = [&](const ZVWidgetV394Task& task) {
        return task.createTime == createTime &&
               (occurrenceTriggerTime < 1 || occurrenceTriggerTime == task.occurrenceTriggerTime);
    };

    const bool hourlyMove = isFinish && nextHourlyOccurrenceToday && *nextHourlyOccurrenceToday > 0;
    // The day compared is that of the occurrence being finished, not the current day. A next
    // occurrence after midnight therefore finishes the row instead of moving it.
    const bool nextIsSameDay =
        hourlyMove &&
        inRange(*nextHourlyOccurrenceToday, dayRange(Platform::Date::fromSeconds(double(occurrenceTriggerTime))));
    bool matched = false;
    int64_t openDelta = 0, completionDelta = 0;
    std::string category;

    for (auto& task : projection.todayTasks) {
        // Rows already in the wanted state are skipped, so applying the same completion twice does
        // not count it twice.
        if (!refersTo(task) || task.isFinished == isFinish) continue;
        matched = true;
        bool wasFinished = task.isFinished;
        if (nextIsSameDay) {
            // The row stays open on the task's next hourly occurrence of the day.
            task.triggerTime = *nextHourlyOccurrenceToday;
            task.occurrenceTriggerTime = *nextHourlyOccurrenceToday;
            task.isFinished = false;
        } else {
            task.isFinished = isFinish;
        }
        // A row moved to its next hourly occurrence was open and stays open, so the open count
        // keeps its value while the completion still counts: 4 open and 2 completed become 4 open
        // and 3 completed.
        if (task.isFinished != wasFinished) openDelta += task.isFinished ? -1 : 1;
        // Assigned rather than summed, so one call moves the completed count by one at most,
        // however many rows match.
        completionDelta = isFinish ? 1 : -1;
        category = task.categoryName;
    }
    // Week rows keep their own occurrence even in an hourly move and simply take the new state.
    // They do not change the deltas, so a task found just here updates its row but no counter.
    for (auto& day : projection.weekDays) {
        for (auto& task : day.tasks) {
            if (!refersTo(task)) continue;
            matched = true;
            task.isFinished = isFinish;
            if (category.empty()) category = task.categoryName;
        }
    }
    if (!matched) return false;

    // An absent count stays absent; stepping it would invent a total the document never held.
    if (openDelta != 0 && projection.todayUnfinishedDueTaskCount) {
        projection.todayUnfinishedDueTaskCount = steppedCount(*projection.todayUnfinishedDueTaskCount, openDelta);
    }
    if (completionDelta != 0) {
        projection.todayCompletedCount = steppedCount(projection.todayCompletedCount, completionDelta);
        auto todayKey = todayDayKey();
        auto& days = projection.recentCompletionDays;
        auto isToday = [&](const ZVWidgetV394CompletionDay& day) { return day.dayKey == todayKey; };
        // Only a completion may open an entry for today; re-opening a task with no entry leaves
        // the list alone. New days go to the back, so trimming drops the oldest: with 7 stored and
        // one added, the first of the 8 is erased.
        if (completionDelta > 0 && std::none_of(days.begin(), days.end(), isToday)) {
            // The clock is read in full here because the parameter now hides the helper of that
            // name.
            days.push_back({.dayKey = todayKey, .timestamp = dayRange(Platform::Environment::current().now()).first});
            if (days.size() > kRecentCompletionDayLimit)
                days.erase(days.begin(), days.end() - kRecentCompletionDayLimit);
        }
        if (auto today = std::find_if(days.begin(), days.end(), isToday); today != days.end()) {
            today->total = steppedCount(today->total, completionDelta);
            if (!category.empty()) {
                // A category not seen today starts at 0. A completion makes it 1; a re-opening
                // leaves it at 0, since counts do not go negative.
                auto& count = today->categoryCounts[category];
                count = steppedCount(count, completionDelta);
            }
        }
        // Rebuilt from the remaining days instead of adjusted, so the categories of a day just
        // trimmed leave the legend too.
        projection.recentCompletionCategories = completionCategories(days);
    }
    projection.updateTime = now;
    stageTaskDocument(transaction, kWidgetV394ProjectionFileName, Platform::JSON::encodeString(projection));
    return true;
}

}  // namespace quillet
