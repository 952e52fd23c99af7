#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"

// The readers of the phone app's task documents and their caches, with the day and cache-day rules they use.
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
// "<file number>:<size>:<modification seconds>" of the container's file, only on a Mac; else none.
std::optional<std::string> macFileSignature(const std::string& fileName);

// The cached readers of the four task documents. Each returns its memory copy (never a mix of two loads; the rows
// are shared with the cache, not copied), the last good copy when the file cannot be read, or the empty document.
ZVWidgetArrModel loadWidgetTaskModel();
ZVWidgetArrModel loadTodayTaskModel();
ZVWidgetArrModel load30DayTaskCache();
ZVWidgetArrModel loadMonthTaskModel();

// The stamps of the last successful load of each reader: its cache-day text and update-time value.
std::string cachedDateString();
void setCachedDateString(const std::string& value);
int64_t widgetUpdateTime();
void setWidgetUpdateTime(int64_t value);
std::string cachedTodayDateString();
void setCachedTodayDateString(const std::string& value);
int64_t widgetTodayUpdateTime();
void setWidgetTodayUpdateTime(int64_t value);
std::string cached30dayDateString();
void setCached30dayDateString(const std::string& value);
int64_t widget30UpdateTime();
void setWidget30UpdateTime(int64_t value);
std::string cachedMonthdayDateString();
void setCachedMonthdayDateString(const std::string& value);
int64_t widgetMonthUpdateTime();
void setWidgetMonthUpdateTime(int64_t value);
std::string cachedMonthDataDateString();
void setCachedMonthDataDateString(const std::string& value);
int64_t widgetMonthDataUpdateTime();
void setWidgetMonthDataUpdateTime(int64_t value);

// The readers' lock on a Mac; a completion holds it while it moves the update-time settings.
std::recursive_mutex& macCacheLock();
// File name to the signature of its last load, on a Mac. Guarded by macCacheLock().
std::map<std::string, std::string>& macCacheFileSignatures();
// Drops the memory copies of the four readers (general, today, 30-day, month) so each reads its file next.
void emptyTaskDocumentReaderCaches();

}  // namespace quillet::WidgetManager
