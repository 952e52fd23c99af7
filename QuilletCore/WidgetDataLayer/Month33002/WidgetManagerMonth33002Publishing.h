#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

// The render days of built rows, and their publication as the month-33002 projection files.
namespace quillet::WidgetManager {

// The render days of rows (grouped by their day keys) and day counts: up to 3 rows per day in row order, titles
// cut to 32 characters, totals from the counts, else the rows' own totals, else the number of rows.
Month33002RenderDayMap month33002RenderDays(const std::vector<ZVWidgetModel>& tasks,
                                            const std::map<std::string, int64_t>& dayCounts);
// Publishes the render days of rows as the render projection file of a grid and style, unless its encoding
// exceeds 80000 bytes; write failures are ignored.
void writeMonth33002RenderProjection(const std::vector<ZVWidgetModel>& tasks,
                                     const std::map<std::string, int64_t>& dayCounts, const std::string& rangeKey,
                                     const std::string& styleKey, int64_t updateTime, int64_t localCalendarUpdateTime);
// Publishes a built document as the render projection and the compact projection files of its grid and style; a
// file whose encoding exceeds its limit is not written, and write failures are ignored.
void writeMonth33002Projections(const std::vector<ZVWidgetModel>& tasks,
                                const std::map<std::string, int64_t>& dayCounts, const std::string& rangeKey,
                                const std::string& styleKey, int64_t updateTime, int64_t localCalendarUpdateTime);

}  // namespace quillet::WidgetManager
