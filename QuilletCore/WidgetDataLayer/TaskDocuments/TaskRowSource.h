#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowTimes.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// Which rows of a streamed task document a source hands on.
enum class TaskRowFilter {
    all,
    // Every open row, and the rows finished today (the general list).
    openOrFinishedToday,
    // The open rows whose occurrence is today, and the rows finished today, in document order: a reader that shows
    // them puts the open ones first.
    dueOrFinishedToday,
};

// The rows a widget reads: one of the phone app's task documents in the container, read as a stream each time
// they are walked, so that only what the walker keeps stays in memory; or rows held in memory (sample and preview
// rows, tests). Copies share what they hold.
class TaskRowSource {
public:
    TaskRowSource() = default;  // no rows
    // Rows held in memory, handed as they are.
    TaskRowSource(std::vector<ZVWidgetModel> rows);
    TaskRowSource(const ZVWidgetArrModel& document) : TaskRowSource(document.widgetModelArr.copy()) {}
    // The container's task document of that name, streamed with the filter.
    TaskRowSource(std::string fileName, TaskRowFilter filter);

    // Hands each row, in order, to add; with wants, only the rows it wants, having shown it each row's times first
    // (a reader that counts rows from their times takes whole only the ones it keeps). A document read as a stream
    // calls restart when a later row list of the document replaces the rows handed so far, and gives false when it
    // cannot be read (missing, unreadable, of another schema): what wants and add were given is then to be
    // dropped. On a Mac the walk holds the readers' lock.
    using Wants = std::function<bool(const TaskRowTimes&)>;
    bool forEach(const Wants& wants, const std::function<void(const ZVWidgetModel&)>& add,
                 const std::function<void()>& restart) const;

    // The collector (a value with add(const ZVWidgetModel&), and optionally wants(const TaskRowTimes&): whether it
    // takes the row whole) filled with the rows: as given when there are none to read.
    template <typename Collector>
    Collector collect(Collector collector) const {
        const Collector initial = collector;
        Wants wants;
        if constexpr (requires(const TaskRowTimes& times) { collector.wants(times); }) {
            wants = [&](const TaskRowTimes& times) { return collector.wants(times); };
        }
        bool read = forEach(
            wants, [&](const ZVWidgetModel& row) { collector.add(row); }, [&] { collector = initial; });
        return read ? collector : initial;
    }

private:
    std::shared_ptr<const std::vector<ZVWidgetModel>> rows_;
    std::string fileName_;
    TaskRowFilter filter_ = TaskRowFilter::all;
};

// The first rows of a group, up to a limit, and how many rows the group has.
struct TaskRowPrefix {
    size_t limit = 0;
    std::vector<ZVWidgetModel> rows;
    size_t count = 0;

    void add(const ZVWidgetModel& row) {
        if (counts()) rows.push_back(row);
    }
    // Counts a row of the group; whether it is one of the first, which are kept (a collector that counts rows by
    // their times keeps those it wants).
    bool counts() { return ++count <= limit; }
};

}  // namespace quillet
