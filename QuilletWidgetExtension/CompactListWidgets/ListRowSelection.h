#pragma once

#include <optional>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"

namespace quillet {

// The two app-group flags a list view keeps: all tasks of its filter done, and a real row shown once.
struct ListRowFlagKeys {
    std::string allDone;
    std::string firstData;
};

// The rows of one render and the all-done state computed with them.
struct ListRowSelection {
    std::vector<ZVWidgetModel> rows;
    bool allTasksDone = false;
};

// The rows a list view shows, in order and not limited: today's tasks (list type "0") or the given document,
// titled tasks of the selected category only, unfinished before finished (finished ones only when the style
// shows them). With flag keys the flags are written, and a view that never showed a real row gets the three
// sample rows instead of an empty list.
ListRowSelection selectListRows(const ZVWidgetStyleModel& style, const ZVWidgetArrModel& document,
                                const std::optional<ListRowFlagKeys>& flags);

// The three rows a view shows before it has ever shown a real one.
std::vector<ZVWidgetModel> sampleListRows();

// Stores a widget's Boolean flag in the app group's suite, only when it changes: a render writes the same value
// many times a day.
void storeWidgetFlag(const std::string& key, bool value);

}  // namespace quillet
