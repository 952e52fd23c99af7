/*
 * Produces the month widget's task rows and per-day totals, trying the cheapest source first: the
 * in-memory document, then a stored projection, then a stored summary, and last a rebuild from
 * buckets and repeat tasks. Stored results are used only when their two versions, range and style
 * match the current ones. A rebuild passes its rows through a collector that caps the rows of a
 * day but keeps the full count, then writes the projections and, where it applies, the summary for
 * later calls. The whole sequence runs under one process-wide lock.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"

// The month-33002 task document of one grid and style, built from the phone
// app's source and bucket documents outside an extension, cached per day, grid
// and style, and published as cache files.

#include <algorithm>
#include <limits>
#include <mutex>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/Month33002/Month33002Rows.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Expansion.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

namespace {

namespace JSON = Platform::JSON;
using StylePtr = std::shared_ptr<ZVWidgetStyleModel>;

// These limits go to readContainerText with each read. When no text comes back, the document is
// treated as absent and the build carries on without it.
constexpr uint64_t kCompactProjectionReadLimit = 220000;
constexpr uint64_t kSummaryReadLimit = 180000;
constexpr uint64_t kSourceReadLimit = 1200000;
constexpr uint64_t kBucketReadLimit = 600000;

// Process-wide build state; the lock serialises builds and guards the rest.
struct BuildState {
    // Held for a whole build, file reads and writes included. It is not recursive, so nothing
    // called during a build may call the two update-time getters below, which take it too.
    std::mutex lock;
    std::map<std::string, ZVWidgetArrModel> documents;  // memory key to document
    int64_t updateTime = 0;
    int64_t localCalendarUpdateTime = 0;
};

BuildState& buildState() {
    // Created on first use and never destroyed, so late callers at process exit still find a live
    // lock and map.
    static auto* state = new BuildState();
    return *state;
}

// Adds with clamping instead of signed overflow. Overflow needs two operands of the same sign, so
// the sign of b tells which limit was passed: the maximum plus 1 stays the maximum.
int64_t saturatingAdd(int64_t a, int64_t b) {
    int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

bool isAllCategories(const std::string& selection) {
    return selection.empty() || selection == Platform::Localization::localizedString("HomeCategory_All") ||
           selection == Platform::Localization::localizedString("HomeCategory_All1");
}

// A style that shows every category and hides completed tasks, or no style: the
// grid's summary applies.
bool usesSummary(const StylePtr& style) {
    return !style || (!style->showCompletedTask && isAllCategories(style->selTaskCategoryName));
}

// A task without a title is dropped even when there is no style. The caller works out
// allCategories once, which spares a localized lookup for each task.
bool passesFilters(const ZVWidgetMonth33002TaskModel& task, const StylePtr& style, bool allCategories) {
    if (!task.title || task.title->empty()) return false;
    if (!style) return true;
    if (!style->showCompletedTask && task.isFinish) return false;
    return allCategories || task.categoryName == style->selTaskCategoryName;
}

// The counts of a bucket that apply to the style; none when the bucket has none
// for it.
const std::map<std::string, int64_t>* bucketCounts(const ZVWidgetMonth33002BucketModel& bucket, const StylePtr& style,
                                                   bool allCategories) {
    const std::map<std::string, int64_t>* counts = nullptr;
    if (!style) {
        counts = &bucket.dayTotalCounts;
    } else if (allCategories) {
        counts = style->showCompletedTask ? &bucket.dayTotalCounts : &bucket.unfinishedDayTotalCounts;
    } else if (bucket.schemaVersion >= 2) {
        // Per-category counts are used only from schema version 2 on. Both arms are lvalues of one
        // type, so this refers into the bucket without a copy, and the returned pointer is valid
        // only while the bucket lives.
        const auto& byCategory =
            style->showCompletedTask ? bucket.categoryDayTotalCounts : bucket.categoryUnfinishedDayTotalCounts;
        auto it = byCategory.find(style->selTaskCategoryName);
        if (it != byCategory.end()) counts = &it->second;
    }
    // An empty table is reported as none, which makes the caller count the rows it accepts
    // instead.
    return counts && !counts->empty() ? counts : nullptr;
}

// Per day the first rows in row order and the day's count.
class DayCollector {
public:
    // Counts the row before the cap is applied, so a day's total includes rows that are not kept.
    // With counting off, the caller has already added the stored totals.
    void add(ZVWidgetModel&& row, bool counting) {
        auto key = keyer_.dayKey(row);
        if (key.empty()) return;
        if (counting) addCount(key, 1);
        auto& rows = dayTasks_[key];
        // On a full day a row that does not sort before the last kept one is dropped, so ties go
        // to the earlier arrival. Otherwise it is inserted and the last row falls off. The cap
        // must be above zero, because rows.back() is read as soon as the size reaches it.
        if (rows.size() >= kMonth33002TasksPerDay && !month33002RowPrecedes(row, rows.back())) return;
        rows.push_back(std::move(row));
        std::stable_sort(rows.begin(), rows.end(), month33002RowPrecedes);
        if (rows.size() > kMonth33002TasksPerDay) rows.resize(kMonth33002TasksPerDay);
    }

    void addCount(const std::string& day, int64_t count) {
        auto& total = dayCounts_[day];
        total = saturatingAdd(total, count);
    }

    // Consumes the collector, so call it once, after the last add.
    ZVWidgetArrModel document() && {
        ZVWidgetArrModel document{.schemaVersion = kTaskDocumentSchemaVersion};
        std::vector<ZVWidgetModel> all;
        for (auto& [day, rows] : dayTasks_) {
            auto counted = dayCounts_.find(day);
            // A day can have rows but no total when its bucket's stored counts leave that day out;
            // its rows then carry the number of rows kept.
            int64_t total = counted != dayCounts_.end() ? counted->second : static_cast<int64_t>(rows.size());
            for (auto& row : rows) {
                row.dayTotalCount = total;
                all.push_back(std::move(row));
            }
        }
        std::stable_sort(all.begin(), all.end(), month33002RowPrecedes);
        document.widgetModelArr = std::move(all);
        // Moved only now, because the loop above still looks up totals in it. Days with a total
        // but no rows stay in the table.
        document.dayTotalCounts = std::move(dayCounts_);
        return document;
    }

private:
    Month33002DayKeyer keyer_;
    std::map<std::string, std::vector<ZVWidgetModel>> dayTasks_;
    std::map<std::string, int64_t> dayCounts_;
};

template <typename T>
std::optional<T> readMapped(const std::optional<std::string>& fileName, uint64_t maxBytes) {
    if (!fileName) return std::nullopt;
    auto text = WidgetManager::readContainerText(*fileName, maxBytes);
    if (!text) return std::nullopt;
    return JSON::decode<T>(*text, JSON::Coding::mapper);
}

// Works for any cache type with these four fields. One difference is enough to reject the stored
// document.
template <typename Cache>
bool isCurrent(const Cache& cache, int64_t updateTime, int64_t localCalendarUpdateTime, const std::string& rangeKey,
               const std::string& styleKey) {
    return cache.updateTime == updateTime && cache.localCalendarUpdateTime == localCalendarUpdateTime &&
           cache.rangeCacheKey == rangeKey && cache.styleCacheKey == styleKey;
}

ZVWidgetArrModel documentFromProjection(ZVWidgetMonth33002ProjectionModel&& projection) {
    ZVWidgetArrModel document{.schemaVersion = kTaskDocumentSchemaVersion};
    std::vector<ZVWidgetModel> rows;
    for (auto& day : projection.days) {
        if (day.dayKey.empty()) continue;
        // Set before the tasks are looked at, so a day without tasks still reports its total. If a
        // dayKey occurs twice, the last total wins while the rows of both entries are kept.
        document.dayTotalCounts[day.dayKey] = day.totalCount;
        size_t kept = std::min(day.tasks.size(), kMonth33002TasksPerDay);
        std::move(day.tasks.begin(), day.tasks.begin() + kept, std::back_inserter(rows));
    }
    std::stable_sort(rows.begin(), rows.end(), month33002RowPrecedes);
    document.widgetModelArr = std::move(rows);
    return document;
}

// Each day's total is the larger of its number of rows and the largest total
// its rows carry.
ZVWidgetArrModel documentFromSummary(ZVWidgetMonth33002SummaryModel&& summary) {
    ZVWidgetArrModel document{.schemaVersion = kTaskDocumentSchemaVersion};
    std::map<std::string, std::pair<int64_t, int64_t>> days;  // rows, largest carried total
    Month33002DayKeyer keyer;
    for (const auto& row : summary.widgetModelArr) {
        auto key = keyer.dayKey(row);
        if (key.empty()) continue;
        // The pair starts at zero for a new day. Two rows of which one carries 5 give 5; four rows
        // carrying 0 give 4. The carried total matters because a summary saved below holds only
        // the capped rows of a day.
        auto& [rows, carried] = days[key];
        ++rows;
        if (row.dayTotalCount >= 1) carried = std::max(carried, row.dayTotalCount);
    }
    for (const auto& [day, counts] : days) document.dayTotalCounts[day] = std::max(counts.first, counts.second);
    document.widgetModelArr = std::move(summary.widgetModelArr);
    return document;
}

}  // namespace

// Gives the version seen by the latest build, or 0 before the first one, and waits for a build in
// progress.
int64_t WidgetManager::widgetMonth33002UpdateTime() {
    auto& state = buildState();
    std::lock_guard lock(state.lock);
    return state.updateTime;
}

int64_t WidgetManager::widgetMonth33002LocalCalendarUpdateTime() {
    auto& state = buildState();
    std::lock_guard lock(state.lock);
    return state.localCalendarUpdateTime;
}

ZVWidgetArrModel WidgetManager::month33002TaskDocument(int64_t monthOffset, const StylePtr& style) {
    auto& state = buildState();
    std::lock_guard lock(state.lock);

    // Both versions are read once, before any document, and the same values are used for the
    // checks and written into the new cache files.
    int64_t updateTime = month33002SourceCacheVersion();
    int64_t localCalendarUpdateTime = month33002LocalCalendarCacheVersion();
    // The memory key holds no version, so the map has to be emptied before the lookup or an
    // outdated document would be returned.
    if (updateTime != state.updateTime || localCalendarUpdateTime != state.localCalendarUpdateTime) {
        state.updateTime = updateTime;
        state.localCalendarUpdateTime = localCalendarUpdateTime;
        state.documents.clear();
    }

    auto grid = month33002GridRange(monthOffset);
    auto styleKey = month33002StyleCacheKey(style);
    // With the day in the key, a document remembered yesterday is not found today.
    auto memoryKey = todayCacheDayString() + "_" + grid.rangeKey + "_" + styleKey;
    if (auto cached = state.documents.find(memoryKey); cached != state.documents.end()) return cached->second;

    // The lambda returns by value, so callers get a copy and not a reference into the map.
    auto remember = [&](ZVWidgetArrModel document) { return state.documents[memoryKey] = std::move(document); };

    auto projection = readMapped<ZVWidgetMonth33002ProjectionModel>(
        month33002ProjectionFileName(grid.rangeKey, styleKey), kCompactProjectionReadLimit);
    if (projection && isCurrent(*projection, updateTime, localCalendarUpdateTime, grid.rangeKey, styleKey)) {
        auto document = documentFromProjection(std::move(*projection));
        // Has to come before remember, which moves the document away.
        writeMonth33002RenderProjection(document.widgetModelArr, document.dayTotalCounts, grid.rangeKey, styleKey,
                                        updateTime, localCalendarUpdateTime);
        return remember(std::move(document));
    }

    const bool summaryApplies = usesSummary(style);
    auto summaryName = month33002SummaryFileName(grid.rangeKey, styleKey);
    if (summaryApplies) {
        auto summary = readMapped<ZVWidgetMonth33002SummaryModel>(summaryName, kSummaryReadLimit);
        if (summary && isCurrent(*summary, updateTime, localCalendarUpdateTime, grid.rangeKey, styleKey)) {
            return remember(documentFromSummary(std::move(*summary)));
        }
    }

    const bool allCategories = !style || isAllCategories(style->selTaskCategoryName);
    DayCollector collector;
    auto collectBucket = [&](const std::string& fileName) {
        auto bucket = readMapped<ZVWidgetMonth33002BucketModel>(fileName, kBucketReadLimit);
        if (!bucket) return;
        const auto* counts = bucketCounts(*bucket, style, allCategories);
        if (counts) {
            for (const auto& [day, count] : *counts) collector.addCount(day, count);
        }
        // Rows are counted one by one only when the bucket has no usable counts. If it stores 7
        // for a day and lists 3 tasks, the total stays 7; counting the rows as well would make it
        // 10.
        for (const auto& task : bucket->tasks) {
            if (passesFilters(task, style, allCategories)) collector.add(taskRow(task, task.triggerTime), !counts);
        }
    };

    auto monthKeys = month33002MonthKeys(grid.gridStart, grid.gridEnd);
    // Without a readable source document, neither its month buckets nor its repeat tasks are used;
    // the local calendar buckets further down are read regardless.
    if (auto source = readMapped<ZVWidgetMonth33002SourceModel>(kWidgetMonth33002SourceFileName, kSourceReadLimit)) {
        for (const auto& monthKey : monthKeys) {
            if (std::find(source->bucketKeys.begin(), source->bucketKeys.end(), monthKey) != source->bucketKeys.end()) {
                collectBucket(kWidgetMonth33002BucketPrefix + monthKey + ".json");
            }
        }
        // The range takes an occurrence exactly at the grid's end too.
        int64_t from = grid.gridStart.seconds();
        int64_t to = grid.gridEnd.seconds();
        // The expansion leaves out its end, so one second is added: a grid end of 1000 becomes
        // 1001 and an occurrence at 1000 is kept. The largest value is left alone to avoid
        // overflow.
        to = to < std::numeric_limits<int64_t>::max() ? to + 1 : to;
        for (const auto& task : source->repeatTasks) {
            if (!passesFilters(task, style, allCategories)) continue;
            // Expanded rows come with no stored count, so each one adds 1 to its day.
            expandMonth33002RepeatTask(task, from, to,
                                       [&](ZVWidgetModel&& row) { collector.add(std::move(row), true); });
        }
    }
    for (const auto& monthKey : monthKeys)
        collectBucket(kWidgetMonth33002LocalCalendarBucketPrefix + monthKey + ".json");

    // Binds to the returned copy, whose life is extended to the end of the function.
    const auto& document = remember(std::move(collector).document());
    writeMonth33002Projections(document.widgetModelArr, document.dayTotalCounts, grid.rangeKey, styleKey, updateTime,
                               localCalendarUpdateTime);
    // Saved under the same condition as it is read, and only if there is a file name. The versions
    // and keys stored here are what isCurrent compares on a later call.
    if (summaryApplies && summaryName) {
        ZVWidgetMonth33002SummaryModel summary{.schemaVersion = 1,
                                               .updateTime = updateTime,
                                               .localCalendarUpdateTime = localCalendarUpdateTime,
                                               .rangeCacheKey = grid.rangeKey,
                                               .styleCacheKey = styleKey,
                                               .widgetModelArr = document.widgetModelArr};
        writeContainerText(JSON::encodeString(summary), *summaryName);
    }
    return document;
}

}  // namespace quillet
