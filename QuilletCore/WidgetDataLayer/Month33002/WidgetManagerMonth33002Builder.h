#pragma once

#include <cstdint>
#include <memory>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

namespace quillet {
struct ZVWidgetStyleModel;
}

// The month-33002 task document built from the phone app's source and bucket documents.
namespace quillet::WidgetManager {

// The task document of one grid and style (only outside an extension): at most 3 rows per day in row order, each
// with its day's total, and the day totals. Built at most once per day, grid, style and pair of data versions;
// published as cache files.
ZVWidgetArrModel month33002TaskDocument(int64_t monthOffset, const std::shared_ptr<ZVWidgetStyleModel>& style);
// The data versions the document cache was filled under (0 until the first build).
int64_t widgetMonth33002UpdateTime();
int64_t widgetMonth33002LocalCalendarUpdateTime();

}  // namespace quillet::WidgetManager
