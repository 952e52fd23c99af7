#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"

// Today's list, the upcoming list, the today summary and the widget day the user selected.

#include <algorithm>
#include <memory>
#include <tuple>

#include "Platform/Foundation/ConcurrentWork.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"

namespace quillet {

namespace {

constexpr size_t kUpcomingListLimit = 120;
constexpr const char* kSelectedDateKey = "dateTimeString";
constexpr const char* kSelectedDateSelectionDayKey = "dateTimeStringSelectionDay";

Platform::Date now() {
    return Platform::Environment::current().now();
}

// The first open rows from the day's start on by trigger time, equal times in list order: a bounded heap of the
// best rows seen, so a list of any length costs the limit.
struct UpcomingRows {
    int64_t dayStart = 0;
    std::optional<int64_t> dueAfter;
    size_t limit = 0;
    size_t seen = 0;
    using Entry = std::pair<std::pair<int64_t, size_t>, ZVWidgetModel>;  // (trigger time, order), row
    std::vector<Entry> best;                                             // a max-heap by key

    static bool before(const Entry& a, const Entry& b) { return a.first < b.first; }

    void add(const ZVWidgetModel& row) {
        if (row.isFinish || row.triggerTime < dayStart || (dueAfter && row.triggerTime <= *dueAfter)) return;
        std::pair<int64_t, size_t> key{row.triggerTime, seen++};
        if (best.size() == limit) {
            if (limit == 0 || !(key < best.front().first)) return;
            std::pop_heap(best.begin(), best.end(), before);
            best.pop_back();
        }
        best.emplace_back(key, row);
        std::push_heap(best.begin(), best.end(), before);
    }

    std::vector<ZVWidgetModel> rows() && {
        std::sort_heap(best.begin(), best.end(), before);
        std::vector<ZVWidgetModel> out;
        out.reserve(best.size());
        for (auto& entry : best) out.push_back(std::move(entry.second));
        return out;
    }
};

// What one read of the today document tells: its head, and its rows of today as the summary counts them (the
// occurrences that are not calendar events, each with the state of its row).
struct TodayDocumentFacts {
    std::pair<int64_t, int64_t> today;
    TaskDocumentHead head;
    std::vector<std::tuple<int64_t, int64_t, size_t, bool>> rows;  // createTime, occurrence, order, finished
};

// Reads the today document's facts with the times of its rows only (no row is wanted whole).
class TodayFactsReader : public TaskRowReader {
public:
    explicit TodayFactsReader(TodayDocumentFacts& facts) : facts_(facts) {}
    void restart() override { facts_.rows.clear(); }
    bool choosesRows() const override { return true; }
    bool wants(const TaskRowTimes& row) override {
        int64_t e = row.effectiveTime();
        if (e < facts_.today.first || e > facts_.today.second || row.isLocalCalendarEvent ||
            (row.eventID && !row.eventID->empty())) {
            return false;
        }
        facts_.rows.emplace_back(row.createTime, e, facts_.rows.size(), row.isFinish);
        return false;
    }
    void row(ZVWidgetModel&&, const Platform::Files::ByteRange&) override {}

private:
    TodayDocumentFacts& facts_;
};

using TodayFacts = std::shared_ptr<const TodayDocumentFacts>;

// The facts of the open today document for that day; none when it cannot be used.
TodayFacts readTodayFacts(const Platform::Files::ReadableFile& file, std::pair<int64_t, int64_t> today) {
    auto facts = std::make_shared<TodayDocumentFacts>();
    facts->today = today;
    TodayFactsReader reader(*facts);
    if (streamTaskDocument(file, reader, facts->head) != TaskDocumentStatus::ok) return nullptr;
    return facts;
}

// A request's read of the today document: the file read, for which day, and its facts (still being read when the
// read was started ahead; the read ends before the facts go).
struct KeptTodayFacts {
    bool started = false;
    std::optional<Platform::Files::Attributes> file;
    std::pair<int64_t, int64_t> today;
    TodayFacts facts;
    std::unique_ptr<Platform::ConcurrentWork> reading;

    TodayFacts read() {
        if (reading) {
            auto done = std::move(reading);
            done->wait();
        }
        return facts;
    }
};

// The facts of the today document as it is now; none when it cannot be used. Today's list and the today summary
// both ask for them in a render: within a request the document is read once while it stays the same file.
TodayFacts todayDocumentFacts() {
    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument(kWidgetTodayTaskJsonFileName, status);
    if (!file) return nullptr;
    const auto today = WidgetManager::dayRange(now());
    auto* kept = Platform::RequestScope::value<KeptTodayFacts>();
    if (kept && kept->started && kept->file == file->attributes && kept->today == today) return kept->read();
    auto facts = readTodayFacts(*file, today);
    if (kept) {
        kept->reading.reset();  // a read started ahead of a file since replaced ends before its facts go
        *kept = {.started = true, .file = file->attributes, .today = today, .facts = facts};
    }
    return facts;
}

}  // namespace

bool WidgetManager::TodayTaskSummary::Rows::containsOpen(int64_t createTime, int64_t occurrence) const {
    return std::binary_search(open.begin(), open.end(), std::pair{createTime, occurrence});
}

TaskRowSource WidgetManager::todayTaskArrModel() {
    // A preferred 30-day document also covers today (its window holds the day), so it is the source whether or not
    // the today document covers today: that document is not read then.
    if (shouldUse30DayCache(now())) return TaskRowSource(kWidget30TaskJsonFileName, TaskRowFilter::dueOrFinishedToday);
    int64_t dayStart = dayRange(now()).first;
    auto key = localizedDateString(dayStart, "yyyyMMdd");
    auto today = todayDocumentFacts();

    const char* source = kWidgetTaskJsonFileName;
    if (today && today->head.dayTotalCounts.count(key)) {
        source = kWidgetTodayTaskJsonFileName;
    } else if (is30DayTaskCacheValid(now())) {
        source = kWidget30TaskJsonFileName;
    }
    return TaskRowSource(source, TaskRowFilter::dueOrFinishedToday);
}

ZVWidgetArrModel WidgetManager::upcomingTasksModel(std::optional<int64_t> dueAfter) {
    int64_t stamp = int64Setting("widgettodayupdatetime").value_or(0);
    int64_t dayStart = dayRange(now()).first;
    bool use30 = shouldUse30DayCache(now());
    // Today documents last written before today are stale; the 30-day window is the better source then.
    if (!use30 && stamp < dayStart && is30DayTaskCacheValid(now())) use30 = true;
    auto source = use30 ? load30DayTaskCache() : loadTodayAndFutureTaskModel();
    ZVWidgetArrModel document;
    document.schemaVersion = kTaskDocumentSchemaVersion;
    document.widgetModelArr =
        source.collect(UpcomingRows{.dayStart = dayStart, .dueAfter = dueAfter, .limit = kUpcomingListLimit}).rows();
    return document;
}

TaskRowSource WidgetManager::loadTodayAndFutureTaskModel() {
    return TaskRowSource(kWidgetTodayAndFutureTaskJsonFileName, TaskRowFilter::all);
}

std::vector<ZVWidgetModel> WidgetManager::upcomingTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on) {
    UpcomingRows upcoming{.dayStart = dayRange(on).first, .limit = from.size()};
    for (const auto& row : from) upcoming.add(row);
    return std::move(upcoming).rows();
}

WidgetManager::TodayTaskSummary WidgetManager::todayTaskSummary() {
    auto facts = todayDocumentFacts();
    if (!facts) return {};

    // One row per occurrence; a later row of the same occurrence replaces the earlier one.
    auto rows = facts->rows;
    std::sort(rows.begin(), rows.end());
    TodayTaskSummary summary;
    summary.rows = TodayTaskSummary::Rows{};
    int64_t open = 0, done = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& [createTime, occurrence, order, finished] = rows[i];
        bool later =
            i + 1 < rows.size() && std::get<0>(rows[i + 1]) == createTime && std::get<1>(rows[i + 1]) == occurrence;
        if (later) continue;
        ++summary.rows->count;
        (finished ? done : open) += 1;
        if (!finished) summary.rows->open.emplace_back(createTime, occurrence);
    }

    auto key = localizedDateString(facts->today.first, "yyyyMMdd");
    auto counted = [&](const std::map<std::string, int64_t>& counts, int64_t found) {
        auto it = counts.find(key);
        return std::max(it != counts.end() ? it->second : found, found);
    };
    summary.remaining = counted(facts->head.dayTotalCounts, open);
    summary.completed = counted(facts->head.dayCompletedCounts, done);
    if (__builtin_add_overflow(summary.remaining, summary.completed, &summary.eligible)) {
        summary.eligible = INT64_MAX;
    }
    return summary;
}

void WidgetManager::startReadingTodayDocument() {
    auto* kept = Platform::RequestScope::value<KeptTodayFacts>();
    if (!kept || kept->started) return;
    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument(kWidgetTodayTaskJsonFileName, status);
    if (!file) return;
    const auto today = dayRange(now());
    *kept = {.started = true, .file = file->attributes, .today = today};
    kept->reading = std::make_unique<Platform::ConcurrentWork>();
    auto open = std::make_shared<Platform::Files::ReadableFile>(std::move(*file));
    kept->reading->run([kept, open, today] { kept->facts = readTodayFacts(*open, today); });
}

void WidgetManager::recordSelectedWidgetDate(const std::string& dateText) {
    auto& defaults = appGroupDefaults();
    defaults.set(kSelectedDateKey, dateText);
    defaults.set(kSelectedDateSelectionDayKey, todayDayKey());
}

void WidgetManager::clearSelectedWidgetDateIfFromEarlierDay() {
    auto& defaults = appGroupDefaults();
    if (!defaults.object(kSelectedDateKey)) return;
    if (defaults.string(kSelectedDateSelectionDayKey) == todayDayKey()) return;
    defaults.remove(kSelectedDateKey);
}

}  // namespace quillet
