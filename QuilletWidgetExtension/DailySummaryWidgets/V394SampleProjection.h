#pragma once

#include <optional>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"

namespace quillet {

// The fixed summary projection that placeholders and the widget gallery show, for today: two open tasks, counts
// 3 done of 5 due, seven sample completion days, five categories, and 35 week days from two weeks before the
// current week to two weeks after it (the current week is the third block of seven).
ZVWidgetV394Projection sampleV394Projection();

// The sample completion day `dayOffset` days from today (-6 ... 0; none for another offset or a day the
// calendar cannot form): its total from the fixed table 9, 6, 8, 9, 7, 9, 10, one completion each for
// "Personal", "Work", "Birthday" and "Study" as far as the total goes, the rest under the no-category name.
std::optional<ZVWidgetV394CompletionDay> sampleV394CompletionDay(int dayOffset, const Platform::Calendar& calendar,
                                                                 Platform::Date today,
                                                                 const V394DayKeyFormatter& dayKeyFormatter);

// The localised "HomeCategory_NoCategory", or "No Category" when the table has no text for it.
std::string v394NoCategoryName();

}  // namespace quillet
