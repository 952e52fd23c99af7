#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"

// The readers of the phone app's task documents, with the day and cache-day rules they use.
namespace quillet::WidgetManager {

// Whether the process is a phone build running on a Mac; writes the answer ("true"/"false") to the console.
bool judgmentiOSAppOnMac();
// The settings value as a 64-bit integer when it is a number (a fraction gives its whole part, toward zero; a
// boolean 1 or 0); none when absent or of another type.
std::optional<int64_t> int64Setting(const std::string& forKey);
// Whether "cachebeginTime" <= start of the date's day <= "cacheendTime" (both present).
bool is30DayTaskCacheValid(Platform::Date forDate);
// Whether today's lists use the 30-day document instead of the today document.
bool shouldUse30DayCache(Platform::Date forDate);
// Today's "yyyyMMdd" key (Gregorian, "en_US_POSIX", device time zone).
std::string todayDayKey();
// The cache-day text of now: it changes when the local day changes and is never parsed.
std::string todayCacheDayString();

// The readers of the four task documents: each gives its document's rows, read as a stream whenever a widget
// walks them, so that a widget keeps only the rows it draws and counts (a document is never held whole): the
// general list (open rows and rows finished today), today's document (rows due or finished today), the 30-day
// document and the month document (all rows). A document that cannot be read gives no rows.
TaskRowSource loadWidgetTaskModel();
TaskRowSource loadTodayTaskModel();
TaskRowSource load30DayTaskCache();
TaskRowSource loadMonthTaskModel();

// The readers' lock on a Mac: a walk of a document holds it, and a completion holds it while it moves the
// update-time settings.
std::recursive_mutex& macCacheLock();

}  // namespace quillet::WidgetManager
