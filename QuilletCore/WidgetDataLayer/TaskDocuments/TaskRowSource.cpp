/*
 * Walks a source's rows, either from the shared vector in memory or by streaming the container's
 * document anew on each call. For a document, FilteredRows stands between the stream and the
 * caller: it tests a row's times against the filter and then the caller's wants, and passes on the
 * rows that remain.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"

#include <mutex>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"

namespace quillet {

namespace {

// Holds the caller's functions by reference, so it must not outlive the forEach call that makes
// it. Today's range is taken once, at construction, so a walk that crosses midnight judges all its
// rows by the same day.
class FilteredRows : public TaskRowReader {
public:
    FilteredRows(TaskRowFilter filter, const TaskRowSource::Wants& wants,
                 const std::function<void(const ZVWidgetModel&)>& add, const std::function<void()>& restart)
        : filter_(filter),
          today_(WidgetManager::dayRange(Platform::Environment::current().now())),
          wants_(wants),
          add_(add),
          restart_(restart) {}

    void restart() override { restart_(); }
    // With neither a filter nor wants there is nothing to decide from the times, so the rows are
    // taken directly.
    bool choosesRows() const override { return filter_ != TaskRowFilter::all || wants_; }
    // The filter comes first, so a collector that counts rows in its wants counts only those the
    // filter lets through.
    bool wants(const TaskRowTimes& times) override { return keeps(times) && (!wants_ || wants_(times)); }
    void row(ZVWidgetModel&& row, const Platform::Files::ByteRange&) override { add_(row); }

private:
    bool keeps(const TaskRowTimes& row) const {
        switch (filter_) {
            case TaskRowFilter::all:
                return true;
            case TaskRowFilter::openOrFinishedToday:
                // Both ends of the day's range count as today.
                return !row.isFinish || (row.finishTime >= today_.first && row.finishTime <= today_.second);
            case TaskRowFilter::dueOrFinishedToday:
                return dayRowKind(row, today_) != DayRowKind::none;
        }
        return false;
    }

    TaskRowFilter filter_;
    std::pair<int64_t, int64_t> today_;
    const TaskRowSource::Wants& wants_;
    const std::function<void(const ZVWidgetModel&)>& add_;
    const std::function<void()>& restart_;
};

}  // namespace

TaskRowSource::TaskRowSource(std::vector<ZVWidgetModel> rows)
    : rows_(std::make_shared<const std::vector<ZVWidgetModel>>(std::move(rows))) {}

TaskRowSource::TaskRowSource(std::string fileName, TaskRowFilter filter)
    : fileName_(std::move(fileName)), filter_(filter) {}

bool TaskRowSource::forEach(const Wants& wants, const std::function<void(const ZVWidgetModel&)>& add,
                            const std::function<void()>& restart) const {
    // Rows in memory skip the filter and never cause a restart.
    if (rows_) {
        for (const auto& row : *rows_) {
            if (!wants || wants(rowTimes(row))) add(row);
        }
        return true;
    }
    if (fileName_.empty()) return true;
    // Declared before the file, so the lock is taken before opening and released after the file is
    // closed. Elsewhere than on a Mac it stays empty.
    std::unique_lock<std::recursive_mutex> macLock;
    if (Platform::Environment::current().isiOSAppOnMac) macLock = std::unique_lock(WidgetManager::macCacheLock());
    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument(fileName_, status);
    if (!file) return false;
    FilteredRows rows(filter_, wants, add, restart);
    TaskDocumentHead head;
    return streamTaskDocument(*file, rows, head) == TaskDocumentStatus::ok;
}

}  // namespace quillet
