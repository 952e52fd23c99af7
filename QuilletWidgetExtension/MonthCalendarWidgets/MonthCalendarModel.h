#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVMonthWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"
#include "QuilletWidgetExtension/WidgetParts/SelectedWidgetDay.h"

// The state of the two month views that show the present month (large 33001, medium 32001): the selected day,
// the month grid, the week strip, the tasks of the selected day and the empty-day text. Every render computes
// it anew from the phone app's month document and the shared settings.
//
// Day windows are local calendar days, [start of the day, start of the next day), in the grid's task marks, in
// the day list and in the all-done decision alike: a task at 00:00:00 on the 1st marks the 1st, one at 23:59:59
// belongs to its day, and days of 23 or 25 hours keep their length.
namespace quillet {

// The text shown when the selected day has no task (the localised "WidgetMonth_NoTaskTitle"), after console
// lines when the month cache range or the selected day is missing or the day does not parse.
std::string monthNoTaskTitle();
// The weekday (Sunday 1 ... Saturday 7) of a day text, trying the three date patterns from the user's own; none
// (after a console line) for an empty text or one no pattern reads.
std::optional<int> convertDateToWeekdayNumber(const std::string& dateString);

// The grid of the present month (the selected day does not move it): leading cells of the previous month, the
// month's days and trailing cells of the next month, in full weeks from the user's first weekday. A day is
// marked when a titled task triggers on it (from the month's first second on) and carries the selected mark
// when its text equals currentDay.
std::vector<ZVMonthWidgetModel> makeMonthDays(const TaskRowSource& document, const std::string& currentDay);
// The seven days of the present week from the user's first weekday; the cell with the selected day's weekday
// carries the selected mark (also when the selected day lies in another week). Empty when the calendar cannot
// split the present date.
std::vector<std::optional<ZVWeekWidgetModel>> makeWeekStrip(const TaskRowSource& document,
                                                            const std::string& currentDay);
// The tasks of the selected day (today when currentDay does not parse), at most 10: titled tasks of the style's
// category, unfinished before finished (finished ones only when the style shows them). Writes the flags
// "isAllTasksCompete<code>" (every task of the day done and hidden) and "<code>" (a real task was shown); until
// that flag is set an empty day lists the three sample rows.
std::vector<ZVWidgetModel> makeDisplayTasks(const ZVWidgetStyleModel& style, const TaskRowSource& document,
                                            const std::string& currentDay, const std::string& widgetCode);

// The view state of a month view, as the entry view starts it and reloadMonthViewState fills it.
struct MonthViewState {
    std::string showNoTaskText;
    std::vector<std::optional<ZVWeekWidgetModel>> weekList;
    std::string currentDay;
    std::vector<ZVMonthWidgetModel> dateLists;
    std::vector<ZVWidgetModel> todayLists;
    std::string weekShowString;  // the medium view's title of the selected day

    // The state an entry view gives a month view before it loads: the empty-day text, the selected day and
    // (medium view) "Today" as its title.
    static MonthViewState initial();
    // The cells a view lays out: the week strip's first, then the grid's.
    size_t gridCellCount() const { return weekList.size() + dateLists.size(); }
};

// What differs between the two month views' state.
struct MonthViewKind {
    std::string widgetCode;           // "33001" or "32001"
    std::string refreshLine;          // printed when the empty-day text is refreshed
    std::atomic<double>* lastReload;  // process-wide; starts in the distant past
    bool titlesSelectedDay = false;   // the medium view titles the selected day
};

// Fills the state: the stored selected day (else the initial one), the title of the selected day (medium
// view), the grid, the week strip, the empty-day text (refreshed at most once a second per view type and
// process) and the day list.
MonthViewState reloadMonthViewState(const MonthViewKind& kind, const ZVWidgetStyleModel& style,
                                    const TaskRowSource& document, MonthViewState state);

}  // namespace quillet
