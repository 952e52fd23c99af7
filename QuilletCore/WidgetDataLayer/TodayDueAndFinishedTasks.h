#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

namespace quillet {

// The rows of the instant's local day: the unfinished rows whose occurrence lies in the day, then the rows
// finished in the day, each group in input order; every other row is dropped. With a limit, only the first ones.
std::vector<ZVWidgetModel> dayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from, Platform::Date on,
                                                  size_t limit = SIZE_MAX);
// The same, moving the kept rows out of the given ones.
std::vector<ZVWidgetModel> dayDueAndFinishedTasks(std::vector<ZVWidgetModel>&& from, Platform::Date on);

// Today's rows, as above for now.
std::vector<ZVWidgetModel> todayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from);
std::vector<ZVWidgetModel> todayDueAndFinishedTasks(std::vector<ZVWidgetModel>&& from);

}  // namespace quillet
