#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarOccurrence.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetMonth33002TaskModel.h"

namespace quillet {

struct ZVWidgetBackgroundModel;
struct ZVWidgetCategoryModel;

// The data layer's class-level operations: it reads, caches and rewrites the phone app's task documents,
// records completions, reloads widget timelines by kind and holds the process-wide locks of these
// read-modify-write cycles. Its operations are implemented by concern in WidgetManager*.cpp files.
class WidgetManager {
public:
    WidgetManager() = delete;

    // --- Task document readers and caches ---

    // Whether the process is a phone build running on a Mac; writes the answer ("true"/"false") to the console.
    static bool judgmentiOSAppOnMac();
    // The settings value as a 64-bit integer when it is a number (a fraction gives its whole part, toward
    // zero; a boolean 1 or 0); none when absent or of another type.
    static std::optional<int64_t> int64Setting(const std::string& forKey);
    // Start and end (next day's start minus 1) of the date's local day, in whole seconds since 1970.
    static std::pair<int64_t, int64_t> dayRange(Platform::Date of);
    // The start of the local day after the date: the reload date of every widget timeline.
    static Platform::Date nextMidnightDate(Platform::Date from);
    // Whether "cachebeginTime" <= start of the date's day <= "cacheendTime" (both present).
    static bool is30DayTaskCacheValid(Platform::Date forDate);
    // Whether today's lists use the 30-day document instead of the today document.
    static bool shouldUse30DayCache(Platform::Date forDate);
    // Today's "yyyyMMdd" key (Gregorian, "en_US_POSIX", device time zone).
    static std::string todayDayKey();
    // The cache-day text of now: it changes when the local day changes and is never parsed.
    static std::string todayCacheDayString();
    // "<file number>:<size>:<modification seconds>" of the container's file, only on a Mac; else none.
    static std::optional<std::string> macFileSignature(const std::string& fileName);

    // The cached readers of the four task documents. Each returns a copy (never a mix of two loads), the last
    // good copy when the file cannot be read, or the empty document.
    static ZVWidgetArrModel loadWidgetTaskModel();
    static ZVWidgetArrModel loadTodayTaskModel();
    static ZVWidgetArrModel load30DayTaskCache();
    static ZVWidgetArrModel loadMonthTaskModel();

    // The stamps of the last successful load of each reader: its cache-day text and update-time value.
    static std::string cachedDateString();
    static void setCachedDateString(const std::string& value);
    static int64_t widgetUpdateTime();
    static void setWidgetUpdateTime(int64_t value);
    static std::string cachedTodayDateString();
    static void setCachedTodayDateString(const std::string& value);
    static int64_t widgetTodayUpdateTime();
    static void setWidgetTodayUpdateTime(int64_t value);
    static std::string cached30dayDateString();
    static void setCached30dayDateString(const std::string& value);
    static int64_t widget30UpdateTime();
    static void setWidget30UpdateTime(int64_t value);
    static std::string cachedMonthdayDateString();
    static void setCachedMonthdayDateString(const std::string& value);
    static int64_t widgetMonthUpdateTime();
    static void setWidgetMonthUpdateTime(int64_t value);
    static std::string cachedMonthDataDateString();
    static void setCachedMonthDataDateString(const std::string& value);
    static int64_t widgetMonthDataUpdateTime();
    static void setWidgetMonthDataUpdateTime(int64_t value);

    // The readers' lock on a Mac; a completion holds it while it moves the update-time settings.
    static std::recursive_mutex& macCacheLock();
    // File name to the signature of its last load, on a Mac. Guarded by macCacheLock().
    static std::map<std::string, std::string>& macCacheFileSignatures();
    // Drops the memory copies of the four readers (general, today, 30-day, month) so each reads its file next.
    static void emptyTaskDocumentReaderCaches();

    // Date texts in the user's pattern and the app language (the rest are free functions in DateFormats.h).
    // The text parsed with the input pattern (device locale) and formatted with the output pattern in the app
    // language; the locale identifier is not used. None, after a console line, when the text does not parse.
    static std::optional<std::string> weekdayName(const std::string& from, const std::string& inputFormat,
                                                  const std::string& outputFormat, const std::string& localeIdentifier);
    // The month and day of a text in the user's date pattern ("dd/MM" for setting 1, else "MM/dd"); none when
    // it does not parse.
    static std::optional<std::string> removeYear(const std::string& from);

    // --- Repeat occurrences ---
    // Instants are whole seconds since 1970; 0 means no occurrence. Rules read the user's current calendar at each
    // call. Plain daily, weekly and hourly steps are fixed numbers of seconds; workday, monthly and yearly rules use
    // calendar days and keep the local time of day.

    // The first occurrence strictly later than both anchor and after, by repeatType (1 daily, 2 weekly, 3 monthly,
    // 4 yearly, 5 hourly); 0 for any other type, on overflow, or when a bounded search finds nothing.
    static int64_t nextRepeatOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextDailyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The instant count workdays (at least 1) after an instant; from a weekend the first workday is the Monday.
    static int64_t addingWorkdays(int64_t count, int64_t to, const Platform::Calendar& calendar);
    static int64_t nextWeeklyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // Weekly lists every interval (2 or more) weeks, weeks counted from Sunday.
    static int64_t nextWeekdayListOccurrence(const std::vector<int64_t>& weekdays, int64_t interval, int64_t smallest,
                                             int64_t largest, int64_t anchor, int64_t after);

    // The task's "local:" rule with its mode (repeat type 3 monthly, 4 yearly); none for other types or texts.
    static std::optional<std::pair<ZVLocalCalendarRepeatRule, ZVLocalCalendarRepeatMode>> localCalendarRepeatRule(
        const ZVWidgetMonth33002TaskModel& task);
    static int64_t nextMonthlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    static int64_t nextYearlyOccurrence(const ZVWidgetMonth33002TaskModel& task, int64_t anchor, int64_t after);
    // The occurrences of one month (ascending, distinct; the workday shift may move one into the next month) and
    // of one year, at the anchor's time of day. They do not look for a "local:" rule.
    static std::vector<int64_t> monthlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                         int64_t year, int64_t month,
                                                         const Platform::Calendar& calendar);
    static std::vector<int64_t> yearlyRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t anchor,
                                                        int64_t year, const Platform::Calendar& calendar);
    // The ordinal-th weekday of a month (an ordinal below 1 means the last), at the time of day of `time` (hour,
    // minute, second); none when the month has no such day.
    static std::optional<int64_t> weekdayOccurrence(int64_t year, int64_t month, int64_t ordinal, int64_t weekday,
                                                    const Platform::DateComponents& time,
                                                    const Platform::Calendar& calendar);
    static std::optional<int64_t> lastWeekdayOccurrence(int64_t year, int64_t month, int64_t weekday,
                                                        const Platform::DateComponents& time,
                                                        const Platform::Calendar& calendar);

    // The occurrences in [from, to), ascending, honouring the end of the repeat and the hourly skip window; the
    // trigger time is occurrence 0 and is never removed.
    static std::vector<int64_t> repeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from, int64_t to);
    // Walks occurrence by occurrence from the trigger time.
    static std::vector<int64_t> iteratedRepeatOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t from,
                                                          int64_t to);
    // Jumps into the range on the grid trigger time + k * step (step > 0); at most 2000 candidates.
    static std::vector<int64_t> fixedStepOccurrences(const ZVWidgetMonth33002TaskModel& task, int64_t step,
                                                     int64_t from, int64_t to);
    // An hourly task's first occurrence after the instant within the same local day.
    static std::optional<int64_t> nextHourlyOccurrenceToday(const ZVWidgetMonth33002TaskModel& task, int64_t after);

    // --- Perfect-day home launch ---

    // The request that the phone app reads when it opens after a widget completion made the day perfect: five
    // keys in the app group's suite, current while their day is today's perfect-day identifier and a time stamp
    // is stored. A new request replaces the old one.
    static void requestPerfectDayHomeLaunch(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    static void clearPerfectDayHomeLaunchRequest();
    // A request of another day found here is cleared.
    static bool hasCurrentPerfectDayHomeLaunchRequest();
    static bool isCurrentPerfectDayHomeLaunchTarget(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
    // The stored identifier; "legacy-<day>-<time stamp>" for a request written without one.
    static std::optional<std::string> currentPerfectDayHomeLaunchRequestIdentifier();

    // --- Completion, reload and event log ---

    // --- Month-33002 projections ---

    // --- Option documents (no cache: every call reads the file) ---

    // The skins of "widgetBackgroundJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetBackgroundModel> loadWidgetBackgroundList();
    // The categories of "widgetCategoryJson.json" in document order; empty when the document cannot be used.
    static std::vector<ZVWidgetCategoryModel> loadWidgetCategoryList();

    // --- Skin sets ---
    static bool isSolidColorSkin(std::string_view skinId);
    static bool isTextureSkin(std::string_view skinId);
    static bool isSceneSkin(std::string_view skinId);
    // 0 "blue" and "dark", 1 the other solid colours, 2 textures, 3 scenes, -1 any other id.
    static int getSkinType(std::string_view skinId);
};

}  // namespace quillet
