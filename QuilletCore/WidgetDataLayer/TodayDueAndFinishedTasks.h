#pragma once

#include <vector>

#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

namespace quillet {

// Today's rows: the unfinished rows whose occurrence lies in today's local day, then the rows finished today,
// each group in input order. Every other row is dropped.
std::vector<ZVWidgetModel> todayDueAndFinishedTasks(const std::vector<ZVWidgetModel>& from);

}  // namespace quillet
