#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// The two app-group flags a list view keeps: all tasks of its filter done, and a real row shown once.
struct ListRowFlagKeys {
    std::string allDone;
    std::string firstData;
};

// Whether a task may be a row: it has a title, and its category is the selected one (an empty selection or the
// "all categories" text keeps every category).
bool passesListRowFilter(const ZVWidgetModel& task, const std::string& category, const std::string& allCategories);

// The rows a list view hands selectListRows: the general task document when the list is not today's, else none
// (today's rows come from today's list; the general document is not read for them).
TaskRowSource listSourceDocument(const ZVWidgetStyleModel& style);

// The rows of one render, the count of the open ones and the all-done state computed with them.
struct ListRowSelection {
    std::vector<ZVWidgetModel> rows;  // the first rows of the selection, as many as the view draws at most
    size_t openCount = 0;             // the open tasks of the whole selection
    bool allTasksDone = false;
};

// The rows a list view shows, in order: today's tasks (list type "0") or the given rows, titled tasks of the
// selected category only, unfinished before finished (finished ones only when the style shows them). The
// selection runs over every row and counts all of them; only the first `limit` rows are kept. With flag keys the
// flags are written, and a view that never showed a real row gets the three sample rows instead of an empty list.
ListRowSelection selectListRows(const ZVWidgetStyleModel& style, const TaskRowSource& rows,
                                const std::optional<ListRowFlagKeys>& flags, size_t limit);

// The three rows a view shows before it has ever shown a real one, each marked as a sample row: no task stands
// behind them (their createTime is the present second), so they carry no completion button and no task link.
std::vector<ZVWidgetModel> sampleListRows();

// Stores a widget's Boolean flag in the app group's suite, only when it changes: a render writes the same value
// many times a day. Within a request the flag is written with the request's other settings when it ends (reads
// of the request see it at once).
void storeWidgetFlag(const std::string& key, bool value);

}  // namespace quillet
