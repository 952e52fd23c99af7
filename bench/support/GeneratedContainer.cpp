/*
 * Builds a whole app-group container from one generated task list. The fixed day comes first,
 * since the day bounds, filters and keys derive from it; then the sample is copied in, and the
 * environment is pointed at the directory before the first write. Each task document is a filtered
 * copy of the same list, so a row has the same content wherever it appears. The month's render
 * days are requested last, when the files and settings are in place.
 */
#include "bench/support/GeneratedContainer.h"

#include <cstdlib>
#include <map>
#include <memory>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "SourcePaths.h"
#include "bench/support/BenchEnvironment.h"
#include "bench/support/TaskDocumentGenerator.h"

namespace quillet::bench {

namespace {

constexpr int64_t kDay = 86400;

// Formats in the environment's zone, which must be set first: the benchmark day starts at 23:00
// UTC on 14 March, yet its key has to be "20260315".
std::string dayKey(int64_t time) {
    return Platform::DateFormat::format(Platform::Date{double(time)}, "yyyyMMdd", "en_US_POSIX",
                                        Platform::Environment::current().timeZone);
}

// Aborts on a failed write, so a run does not go on with a container that lacks a document.
void write(const std::string& name, const std::string& bytes) {
    if (!Platform::Files::writeAtomically(appGroupContainerURL() / name, bytes)) std::abort();
}

// Copies the rows that keep accepts, in their original order, and leaves the full list unchanged
// for the next cut. Day counts are not filled here; the caller adds them where they are needed.
ZVWidgetArrModel documentOf(const ZVWidgetArrModel& all, auto keep) {
    std::vector<ZVWidgetModel> rows;
    for (const auto& row : all.widgetModelArr) {
        if (keep(row)) rows.push_back(row);
    }
    return {.schemaVersion = kTaskDocumentSchemaVersion, .widgetModelArr = std::move(rows)};
}

// Keeps the row's own trigger time beside its effective time, which becomes the occurrence time.
// Absent optional fields become empty text or zero.
ZVWidgetV394Task projectionTask(const ZVWidgetModel& row) {
    return {.title = row.title.value_or(""),
            .triggerTime = row.triggerTime,
            .occurrenceTriggerTime = row.effectiveTime(),
            .createTime = row.createTime,
            .isFinished = row.isFinish,
            .isOnlyDay = row.isOnlyDay,
            .categoryName = row.categoryName.value_or(""),
            .categoryColor = row.categoryColor.value_or(""),
            .sortIndex = row.taskIndex,
            .eventID = row.eventID.value_or(""),
            .repeatType = row.repeatType.value_or(0)};
}

// Today's tasks, seven days of completions by category and five weeks of days around this one with their tasks.
ZVWidgetV394Projection summaryProjection(const ZVWidgetArrModel& all, int64_t today) {
    const auto now = Platform::Environment::current().now();
    ZVWidgetV394Projection projection;
    projection.updateTime = today;
    projection.todayKey = dayKey(today);
    for (const auto& row : WidgetManager::v394DayTasks(all.widgetModelArr, now)) {
        projection.todayTasks.push_back(projectionTask(row));
        if (row.isFinish) ++projection.todayCompletedCount;
    }
    std::map<std::string, int64_t> categoryTotals;
    for (int back = 6; back >= 0; --back) {
        // The added hour aims inside the day rather than at its edge, and dayRange then brings the
        // time back to that day's start. Counting back from 6 to 0 stores the days oldest first,
        // here 9 to 15 March.
        int64_t start = WidgetManager::dayRange(Platform::Date{double(today - back * kDay + 3600)}).first;
        ZVWidgetV394CompletionDay day{.dayKey = dayKey(start), .timestamp = start, .weekday = "Mon"};
        for (const auto& row : all.widgetModelArr) {
            // The generated rows finish today; earlier days count the rows due then as done.
            if (row.effectiveTime() < start || row.effectiveTime() >= start + kDay || row.createTime % 3) continue;
            auto category = row.categoryName.value_or("");
            ++day.total;
            ++day.categoryCounts[category];
            ++categoryTotals[category];
        }
        projection.recentCompletionDays.push_back(std::move(day));
    }
    // The map is sorted by name, so the categories come out in the same order on every run.
    for (const auto& [name, count] : categoryTotals) projection.recentCompletionCategories.push_back({name, count});
    for (int offset = -14; offset < 21; ++offset) {
        // Offsets -14 to 20 give 35 days, 1 March to 4 April. The clocks go forward on 29 March,
        // so offset 15 lands at 02:00 on 30 March and dayRange returns it to midnight.
        int64_t start = WidgetManager::dayRange(Platform::Date{double(today + offset * kDay + 3600)}).first;
        // The day number is what follows year and month in the key: "20260301" gives "01", with
        // its leading zero.
        ZVWidgetV394WeekDay day{.dayKey = dayKey(start),
                                .timestamp = start,
                                .weekday = "Mon",
                                .day = dayKey(start).substr(6),
                                .weekOfYear = 11 + (offset + 7) / 7,
                                .isToday = offset == 0};
        for (const auto& row : all.widgetModelArr) {
            // Unlike the completion days above, this takes every row due that day, finished or
            // not.
            if (row.effectiveTime() >= start && row.effectiveTime() < start + kDay) {
                day.tasks.push_back(projectionTask(row));
            }
        }
        projection.weekDays.push_back(std::move(day));
    }
    return projection;
}

}  // namespace

// Changes the process-wide environment and leaves it changed: afterwards the shared container is
// this directory and the process counts as the app, not an extension.
void writeGeneratedContainer(const std::filesystem::path& directory, int count) {
    useBenchmarkDay();
    auto& env = Platform::Environment::current();
    // The bundled sample first (its settings, style rows and skins), then the generated tasks over it.
    std::filesystem::create_directories(directory);
    // Overwriting lets an existing directory be filled again, but files in it that neither the
    // sample nor the later writes replace stay there.
    std::filesystem::copy(QUILLET_SAMPLE_CONTAINER, directory,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Made absolute so that a later change of working directory does not move the container.
    env.sharedContainer = std::filesystem::absolute(directory);
    env.isExtension = false;  // the phone app's process publishes the month's render days
    resetAppGroupForTesting();

    const auto now = env.now();
    const auto [today, todayLast] = WidgetManager::dayRange(now);
    // The last second of the window, because the filter below includes its end.
    const int64_t windowEnd = today + 30 * kDay - 1;
    // These offsets fit 15 March only: 14 days back is 1 March, and 17 days on falls on 1 April,
    // whose start less one second closes the month. Another benchmark day needs other offsets.
    auto monthStart = WidgetManager::dayRange(Platform::Date{double(today - 14 * kDay)}).first;
    auto monthEnd = WidgetManager::dayRange(Platform::Date{double(today + 17 * kDay)}).first - 1;

    auto all = generatedTaskDocument(count, today);
    write(kWidgetTaskJsonFileName, Platform::JSON::encodeString(all));

    auto todayDocument = documentOf(all, [&](const ZVWidgetModel& row) {
        int64_t e = row.effectiveTime();
        // A task due on 10 March but finished this morning is kept; one due then and finished
        // yesterday is not.
        return (e >= today && e <= todayLast) || (row.isFinish && row.finishTime >= today);
    });
    auto key = dayKey(today);
    for (const auto& row : todayDocument.widgetModelArr) {
        // Every kept row counts under today's key, even one that was due earlier and got in by
        // being finished today.
        ++todayDocument.dayTotalCounts[key];
        if (row.isFinish) ++todayDocument.dayCompletedCounts[key];
    }
    write(kWidgetTodayTaskJsonFileName, Platform::JSON::encodeString(todayDocument));
    write(kWidget30TaskJsonFileName, Platform::JSON::encodeString(documentOf(all, [&](const ZVWidgetModel& row) {
              // The window also reaches back three days, to the start of 12 March.
              return row.effectiveTime() >= today - 3 * kDay && row.effectiveTime() <= windowEnd;
          })));
    write(kWidgetTodayAndFutureTaskJsonFileName,
          Platform::JSON::encodeString(
              documentOf(all, [&](const ZVWidgetModel& row) { return !row.isFinish && row.triggerTime >= today; })));
    write(kWidgetMonthTaskJsonFileName, Platform::JSON::encodeString(documentOf(all, [&](const ZVWidgetModel& row) {
              return row.effectiveTime() >= monthStart && row.effectiveTime() <= monthEnd;
          })));
    // Made from the full list, because its days reach back to 1 March, further than the 30-day
    // cut.
    write(kWidgetV394ProjectionFileName, Platform::JSON::encodeString(summaryProjection(all, today)));

    auto month = generatedMonth33002Documents(count, today);
    write(kWidgetMonth33002SourceFileName, Platform::JSON::encodeString(month.source));
    for (const auto& [monthKey, bucket] : month.buckets) {
        write(kWidgetMonth33002BucketPrefix + monthKey + ".json", Platform::JSON::encodeString(bucket));
    }

    auto& defaults = appGroupDefaults();
    defaults.set("CurrentAppLanguageKey", std::string("en"));
    defaults.set("currentDateFormat", int64_t{0});
    defaults.set("currentTimeFormat", int64_t{0});
    defaults.set("currentFristWeekType", int64_t{1});
    // All six get the start of today, not the current time.
    for (const char* updateTime :
         {"widgetupdatetime", "widgettodayupdatetime", "widget30UpdateTime", "widgetMonthUpdateTime",
          "widgetMonth33002UpdateTime", "widgetMonth33002LocalCalendarUpdateTime"}) {
        defaults.set(updateTime, today);
    }
    // These bounds repeat the values used to cut the documents, so a change to a window must reach
    // both. The 30-day document still holds three days before cachebeginTime.
    defaults.set("cachebeginTime", today);
    defaults.set("cacheendTime", windowEnd);
    defaults.set("cachemonthbeginTime", monthStart);
    defaults.set("cachemonthendTime", monthEnd);
    // This month's and the next month's grids, built and published as the phone app does.
    for (int64_t offset : {0, 1}) WidgetManager::month33002RenderDays(offset, nullptr);
}

}  // namespace quillet::bench
