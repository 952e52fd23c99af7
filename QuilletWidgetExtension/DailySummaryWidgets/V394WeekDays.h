#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

// What the week-view provider and view share about weeks and their category filter.
namespace quillet {

// The first day of the week `offset` weeks from the one holding todayStart, by the calendar's first weekday and
// calendar days; none when the calendar cannot form it (also for an offset whose days leave the integer range).
std::optional<Platform::Date> v394WeekStart(const Platform::Calendar& calendar, Platform::Date todayStart,
                                            int64_t offset);

// The category a week shows: the style's category name trimmed, or "" (every category) for "ALL", "All" and the
// localised "HomeCategory_All" and "HomeCategory_All1".
std::string v394CategoryFilter(const std::string& selTaskCategoryName);

}  // namespace quillet
