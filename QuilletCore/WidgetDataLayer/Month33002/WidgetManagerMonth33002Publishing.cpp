/*
 * Groups built task rows by day and turns them into two shapes: trimmed render days, and a compact
 * projection that keeps whole rows. Both shapes start from groupedByDay and dayTotal, so they
 * agree on which days exist, their order and their totals. writeMonth33002Projections writes the
 * render file first and then the compact one, each with its own size check, so one can be
 * published without the other. Both files carry the same range key, style key and pair of data
 * versions, which readers compare with what they ask for.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"

// Render days of built rows, and the two cache files a build publishes.

#include <algorithm>

#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/Month33002/Month33002Rows.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;

// Sizes in encoded bytes. The serving code reads these files with the same two limits, so raising
// a limit here alone would publish files that exceed what the reader is told to accept.
constexpr size_t kRenderProjectionWriteLimit = 80000;
constexpr size_t kCompactProjectionWriteLimit = 220000;

using DayRows = std::map<std::string, std::vector<ZVWidgetModel>>;

// Rows grouped by day, each day in row order, with every day of the counts present (possibly without rows).
DayRows groupedByDay(const std::vector<ZVWidgetModel>& tasks, const std::map<std::string, int64_t>& dayCounts) {
    DayRows days;
    Month33002DayKeyer keyer;
    for (const auto& row : tasks) {
        auto key = keyer.dayKey(row);
        // A row without a day key belongs to no cell and is dropped.
        if (!key.empty()) days[key].push_back(row);
    }
    // try_emplace leaves a day that already has rows untouched and adds an empty one otherwise, so
    // a day with a count but no rows still reaches the output.
    for (const auto& [day, count] : dayCounts) days.try_emplace(day);
    // The sort is stable, so rows that month33002RowPrecedes ranks as equal keep their input
    // order, which also decides which of them survive the cut per day.
    for (auto& [day, rows] : days) std::stable_sort(rows.begin(), rows.end(), month33002RowPrecedes);
    return days;
}

// The counted total, else the largest total a row carries, else the number of rows.
int64_t dayTotal(const std::string& day, const std::vector<ZVWidgetModel>& rows,
                 const std::map<std::string, int64_t>& dayCounts) {
    // A count wins even when it is 0 or smaller than the number of rows. Without one, rows
    // carrying 0 and 5 give 5, and two rows that both carry 0 give 2.
    if (auto it = dayCounts.find(day); it != dayCounts.end()) return it->second;
    int64_t largest = 0;
    for (const auto& row : rows) largest = std::max(largest, row.dayTotalCount);
    return largest > 0 ? largest : static_cast<int64_t>(rows.size());
}

// The passed total replaces the row's own dayTotalCount, so all tasks of a day agree with the
// day's totalCount. A missing title stays missing and does not become an empty string.
ZVWidgetMonth33002RenderTask renderTask(const ZVWidgetModel& row, int64_t total) {
    std::optional<std::string> title;
    if (row.title) title = Platform::Text::prefixCharacters(*row.title, kMonth33002RenderTitleCharacters);
    return {.title = std::move(title),
            .triggerTime = row.triggerTime,
            .createTime = row.createTime,
            .isFinish = row.isFinish,
            .isOnlyDay = row.isOnlyDay,
            .categoryName = row.categoryName,
            .categoryColor = row.categoryColor,
            .taskIndex = row.taskIndex,
            .eventID = row.eventID,
            .calendarColor = row.calendarColor,
            .isLocalCalendarEvent = row.isLocalCalendarEvent,
            .dayTotalCount = total};
}

std::vector<ZVWidgetMonth33002DayProjectionModel> projectionDays(const std::vector<ZVWidgetModel>& tasks,
                                                                 const std::map<std::string, int64_t>& dayCounts) {
    std::vector<ZVWidgetMonth33002DayProjectionModel> days;
    for (auto& [day, rows] : groupedByDay(tasks, dayCounts)) {
        // The total must be taken before the rows are cut: five uncounted rows that carry no
        // totals would otherwise report 3.
        int64_t total = dayTotal(day, rows, dayCounts);
        auto counted = dayCounts.find(day);
        if (rows.size() > kMonth33002TasksPerDay) rows.resize(kMonth33002TasksPerDay);
        for (auto& row : rows) {
            // Only a real count overwrites the rows' totals; on an uncounted day each row keeps
            // its own, even where it differs from the day's total.
            if (counted != dayCounts.end()) row.dayTotalCount = counted->second;
        }
        days.push_back({.dayKey = day, .totalCount = total, .tasks = std::move(rows)});
    }
    return days;
}

}  // namespace

// Shares its name with the overload that takes a month offset and a style; that one picks a source
// and calls this one only after a build.
WidgetManager::Month33002RenderDayMap WidgetManager::month33002RenderDays(
    const std::vector<ZVWidgetModel>& tasks, const std::map<std::string, int64_t>& dayCounts) {
    Month33002RenderDayMap days;
    for (const auto& [day, rows] : groupedByDay(tasks, dayCounts)) {
        int64_t total = dayTotal(day, rows, dayCounts);
        ZVWidgetMonth33002RenderDay renderDay{.dayKey = day, .totalCount = total};
        // Stops at the limit without shortening the group, since total already covers all of the
        // day's rows.
        for (size_t i = 0; i < rows.size() && i < kMonth33002TasksPerDay; ++i) {
            renderDay.tasks.push_back(renderTask(rows[i], total));
        }
        days.emplace(day, std::move(renderDay));
    }
    return days;
}

void WidgetManager::writeMonth33002RenderProjection(const std::vector<ZVWidgetModel>& tasks,
                                                    const std::map<std::string, int64_t>& dayCounts,
                                                    const std::string& rangeKey, const std::string& styleKey,
                                                    int64_t updateTime, int64_t localCalendarUpdateTime) {
    Month33002RenderProjectionEnvelope envelope{.updateTime = updateTime,
                                                .localCalendarUpdateTime = localCalendarUpdateTime,
                                                .rangeCacheKey = rangeKey,
                                                .styleCacheKey = styleKey};
    // The map iterates in day key order, so the encoded days are sorted. Binding by non-const
    // reference lets each day be moved out of the temporary map.
    for (auto& [day, renderDay] : month33002RenderDays(tasks, dayCounts)) envelope.days.push_back(std::move(renderDay));
    auto bytes = JSON::encodeString(envelope);
    auto name = month33002RenderProjectionFileName(rangeKey, styleKey);
    // Without a file name, or above the limit, nothing is written and a file already stored under
    // that name stays as it was.
    if (name && bytes.size() <= kRenderProjectionWriteLimit) writeContainerText(bytes, *name);
}

void WidgetManager::writeMonth33002Projections(const std::vector<ZVWidgetModel>& tasks,
                                               const std::map<std::string, int64_t>& dayCounts,
                                               const std::string& rangeKey, const std::string& styleKey,
                                               int64_t updateTime, int64_t localCalendarUpdateTime) {
    writeMonth33002RenderProjection(tasks, dayCounts, rangeKey, styleKey, updateTime, localCalendarUpdateTime);
    // Built from the original rows, not from the render days, so titles keep their full length
    // here.
    ZVWidgetMonth33002ProjectionModel projection{.schemaVersion = 1,
                                                 .updateTime = updateTime,
                                                 .localCalendarUpdateTime = localCalendarUpdateTime,
                                                 .rangeCacheKey = rangeKey,
                                                 .styleCacheKey = styleKey,
                                                 .days = projectionDays(tasks, dayCounts)};
    auto projectionText = JSON::encodeString(projection);
    auto projectionName = month33002ProjectionFileName(rangeKey, styleKey);
    if (projectionName && projectionText.size() <= kCompactProjectionWriteLimit) {
        writeContainerText(projectionText, *projectionName);
    }
}

}  // namespace quillet
