#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// Today's and the upcoming task lists, and the day selected in a week or month widget.
namespace quillet::WidgetManager {

// Today's distinct task rows of the today document (read afresh) with their counts; rows none and the counts 0
// when the document cannot be used.
struct TodayTaskSummary {
    // One row per occurrence (createTime, occurrence time), a later row of an occurrence replacing an earlier one;
    // only what the perfect-day rules ask of them is kept.
    struct Rows {
        size_t count = 0;
        std::vector<std::pair<int64_t, int64_t>> open;  // the occurrences still open, in order

        bool containsOpen(int64_t createTime, int64_t occurrence) const;
    };
    std::optional<Rows> rows;
    int64_t remaining = 0;  // today's tasks still open
    int64_t eligible = 0;   // remaining + completed
    int64_t completed = 0;  // today's tasks finished
};

// Today's rows (open rows due today and rows finished today) from the today document, the 30-day document or the
// general list, whichever covers today. Every row of the day is walked: a widget filters and counts all of them and
// keeps the ones it draws, open before finished.
TaskRowSource todayTaskArrModel();
// The open rows from the start of today on, by trigger time (stable), at most 120. Never fails. With dueAfter, only
// rows due after that second are kept, so that the rows a reader skips do not fill the 120 before the ones it shows.
ZVWidgetArrModel upcomingTasksModel(std::optional<int64_t> dueAfter = std::nullopt);
// "widgetTodayAndFutureTaskJson.json"; no rows when it cannot be used.
TaskRowSource loadTodayAndFutureTaskModel();
// The open rows whose trigger time is at least the start of the date's day, stably sorted by trigger time.
std::vector<ZVWidgetModel> upcomingTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);
// Called with the completion lock held.
TodayTaskSummary todayTaskSummary();
// Within a request, starts reading the today document on a thread of its own, so that it is read while the request
// reads other documents; today's list and summary of the request then take what it read, while the document stays
// the same file. Nothing outside a request.
void startReadingTodayDocument();
// Remembers the day the user selected in a week or month widget, and that it was selected today.
void recordSelectedWidgetDate(const std::string& dateText);
// Forgets the selected day unless it was selected today.
void clearSelectedWidgetDateIfFromEarlierDay();

}  // namespace quillet::WidgetManager
