#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

// How a row (a ZVWidgetModel, or a row's times) belongs to a local day (its range from WidgetManager::dayRange,
// both ends inclusive): open with its occurrence in the day (due), finished in the day, or not at all.
enum class DayRowKind { none, due, finished };
template <typename Row>
DayRowKind dayRowKind(const Row& row, std::pair<int64_t, int64_t> day) {
    auto inDay = [&](int64_t t) { return t >= day.first && t <= day.second; };
    if (row.isFinish) return inDay(row.finishTime) ? DayRowKind::finished : DayRowKind::none;
    return inDay(row.effectiveTime()) ? DayRowKind::due : DayRowKind::none;
}

// The rows of the instant's local day: the due rows, then the rows finished in the day, each group in input order;
// every other row is dropped.
std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on);

}  // namespace quillet
