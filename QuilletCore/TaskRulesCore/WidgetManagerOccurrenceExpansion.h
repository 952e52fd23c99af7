#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "QuilletCore/TaskRulesCore/ZVWidgetMonth33002TaskModel.h"

// A task's occurrences inside a range of instants (whole seconds since 1970).
namespace quillet::WidgetManager {

// The occurrences in [from, to), ascending, honouring the end of the repeat and the hourly skip window; the
// trigger time is occurrence 0 and is never removed.
std::vector<int64_t> repeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);
// Walks occurrence by occurrence from the trigger time.
std::vector<int64_t> iteratedRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);
// Jumps into the range on the grid trigger time + k * step (step > 0); at most 2000 candidates.
std::vector<int64_t> fixedStepOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t step, int64_t from,
                                          int64_t to);
// An hourly task's first occurrence after the instant within the same local day.
std::optional<int64_t> nextHourlyOccurrenceToday(const ZVWidgetMonth33002TaskModel& task, int64_t after);

}  // namespace quillet::WidgetManager
