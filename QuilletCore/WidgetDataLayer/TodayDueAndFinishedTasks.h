#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

namespace quillet {

// How a row belongs to a local day (its range from WidgetManager::dayRange, both ends inclusive): open with its
// occurrence in the day (due), finished in the day, or not at all.
enum class DayRowKind { none, due, finished };
DayRowKind dayRowKind(const ZVWidgetModel& row, std::pair<int64_t, int64_t> day);

// The rows of the instant's local day: the due rows, then the rows finished in the day, each group in input order;
// every other row is dropped.
std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);

}  // namespace quillet
