/*
 * Serves the task documents from per-reader memory copies and parses a file again only when its
 * stamps no longer match. Each reader ties a file name to a setting key, a row rule and a cache,
 * and the public load functions pass theirs to one shared load. A copy is current while the day
 * text and the update-time setting are unchanged and, on a Mac, the file's signature as well. On a
 * Mac the shared lock is taken before a reader's own mutex, and that order must be kept.
 */
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"

// The four cached readers of the phone app's task documents and the day and settings helpers they use.

#include <cinttypes>
#include <cmath>
#include <cstdio>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::Date;

bool isiOSAppOnMac() {
    return Platform::Environment::current().isiOSAppOnMac;
}

// The device's current calendar, made once per thread and zone (making one costs more than a whole read of a
// small document).
const Calendar& currentCalendar() {
    thread_local std::optional<Calendar> calendar;
    thread_local std::string zone, locale;
    const auto& env = Platform::Environment::current();
    // A thread can outlive a change of zone or locale, so both are compared on each call and the
    // calendar is replaced when either differs.
    if (!calendar || zone != env.timeZone || locale != env.locale) {
        calendar = Calendar::current();
        zone = env.timeZone;
        locale = env.locale;
    }
    return *calendar;
}

// Today's Gregorian year, month and day in the device zone, printed as digits: the "yyyy/MM/dd" and "yyyyMMdd"
// machine texts, without a locale's formatter.
std::string todayDigits(const char* separator) {
    auto c = currentCalendar().components(Platform::Environment::current().now());
    char text[48];
    // Zero padding keeps the width fixed: 5 March 2025 gives 2025/03/05 with a slash and 20250305
    // with an empty separator.
    std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", c.year.value_or(0), separator, c.month.value_or(0), separator,
                  c.day.value_or(0));
    return text;
}

// The rows a reader keeps in its memory copy.
enum class RowRule { openAndFinishedToday, todayDueAndFinished, all };

// One reader's memory copy with the stamps of the load that made it; the mutex keeps the three consistent.
struct ReaderCache {
    std::mutex mutex;
    // Empty until a document has been read, and again after emptyTaskDocumentReaderCaches().
    std::optional<ZVWidgetArrModel> copy;
    std::string dayText;
    // Starts at the same 0 that load uses for a missing setting, so a match here means nothing
    // unless there is a copy.
    int64_t updateTime = 0;
};

struct Reader {
    const char* fileName;
    const char* updateTimeKey;
    RowRule rows;
    ReaderCache cache;
};

// Kept for the life of the process (widget host threads may still read while it ends).
Reader& generalReader() {
    static auto* reader = new Reader{kWidgetTaskJsonFileName, "widgetupdatetime", RowRule::openAndFinishedToday, {}};
    return *reader;
}
Reader& todayReader() {
    static auto* reader =
        new Reader{kWidgetTodayTaskJsonFileName, "widgettodayupdatetime", RowRule::todayDueAndFinished, {}};
    return *reader;
}
Reader& thirtyDayReader() {
    static auto* reader = new Reader{kWidget30TaskJsonFileName, "widget30UpdateTime", RowRule::all, {}};
    return *reader;
}
Reader& monthReader() {
    static auto* reader = new Reader{kWidgetMonthTaskJsonFileName, "widgetMonthUpdateTime", RowRule::all, {}};
    return *reader;
}

// The memory copy of a parsed document: schema version 3, the reader's rows and, for the today document only,
// the count maps. The parsed rows are moved, never copied.
ZVWidgetArrModel memoryCopy(RowRule rule, ZVWidgetArrModel&& parsed) {
    // Starts from a fresh model, so whatever is not assigned below is dropped from the parsed
    // document.
    ZVWidgetArrModel copy;
    copy.schemaVersion = kTaskDocumentSchemaVersion;
    auto rows = std::move(parsed.widgetModelArr).takeElements();
    switch (rule) {
        case RowRule::openAndFinishedToday: {
            auto [start, end] = WidgetManager::dayRange(Platform::Environment::current().now());
            // Open rows stay whatever their date; finished ones stay only when finished today,
            // both ends of the day included. The result therefore goes stale at midnight, which is
            // why load compares the day text.
            std::erase_if(rows, [start = start, end = end](const ZVWidgetModel& row) {
                return row.isFinish && (row.finishTime < start || row.finishTime > end);
            });
            copy.widgetModelArr = std::move(rows);
            break;
        }
        case RowRule::todayDueAndFinished:
            copy.widgetModelArr = todayDueAndFinishedTasks(std::move(rows));
            copy.dayTotalCounts = std::move(parsed.dayTotalCounts);
            copy.dayCompletedCounts = std::move(parsed.dayCompletedCounts);
            break;
        case RowRule::all:
            copy.widgetModelArr = std::move(rows);
            break;
    }
    return copy;
}

// Returns the caller's own copy of the model. The reader's mutex is held through the file read, so
// threads arriving meanwhile wait and then find the fresh copy instead of parsing again.
ZVWidgetArrModel load(Reader& reader) {
    const bool mac = isiOSAppOnMac();
    std::unique_lock<std::recursive_mutex> macLock;
    // The signature map is shared by all the readers, so a reader's own mutex is not enough to
    // guard it.
    if (mac) macLock = std::unique_lock(WidgetManager::macCacheLock());
    ReaderCache& cache = reader.cache;
    std::lock_guard lock(cache.mutex);

    // The stamps are taken before the document is read. If the file is replaced in between, new
    // rows are kept under old stamps and the next load reads again; the other order could hold old
    // rows under new stamps.
    auto signature = WidgetManager::macFileSignature(reader.fileName);
    auto day = WidgetManager::todayCacheDayString();
    int64_t stamp = WidgetManager::int64Setting(reader.updateTimeKey).value_or(0);

    if (cache.copy && day == cache.dayText && stamp == cache.updateTime) {
        // Off a Mac the day and the update time decide alone. On a Mac the file must also exist
        // with the signature recorded at the last load, so a rewrite that did not move the setting
        // is still noticed.
        if (!mac) return *cache.copy;
        const auto& signatures = WidgetManager::macCacheFileSignatures();
        auto it = signatures.find(reader.fileName);
        if (signature && it != signatures.end() && it->second == *signature) return *cache.copy;
    }

    auto parsed = readTaskDocument(reader.fileName);
    // A failed read falls back to the last copy, even one from an earlier day, or to an empty
    // model. The stamps stay as they were, so a copy that was out of date is tried again on the
    // next call.
    if (!parsed) return cache.copy.value_or(ZVWidgetArrModel{});

    cache.copy = memoryCopy(reader.rows, std::move(*parsed));
    cache.dayText = day;
    cache.updateTime = stamp;
    if (mac) {
        auto& signatures = WidgetManager::macCacheFileSignatures();
        if (signature) {
            signatures[reader.fileName] = *signature;
        } else {
            // Without a signature for this load, the one of an earlier file must not remain, or it
            // could later vouch for a copy it does not belong to.
            signatures.erase(reader.fileName);
        }
    }
    return *cache.copy;
}

std::string dayText(Reader& reader) {
    std::lock_guard lock(reader.cache.mutex);
    return reader.cache.dayText;
}
// Any text other than today's makes the next load read the document again; the copy stays as the
// fallback for a failed read.
void setDayText(Reader& reader, const std::string& value) {
    std::lock_guard lock(reader.cache.mutex);
    reader.cache.dayText = value;
}
int64_t updateTime(Reader& reader) {
    std::lock_guard lock(reader.cache.mutex);
    return reader.cache.updateTime;
}
// A value that differs from the stored setting likewise forces a new read.
void setUpdateTime(Reader& reader, int64_t value) {
    std::lock_guard lock(reader.cache.mutex);
    reader.cache.updateTime = value;
}

// Stamps that no reader uses, kept as properties of the manager.
struct MonthDataStamps {
    std::mutex mutex;
    std::string dayText;
    int64_t updateTime = 0;
};
MonthDataStamps& monthDataStamps() {
    static auto* stamps = new MonthDataStamps;
    return *stamps;
}

}  // namespace

// Logs on every call, so the code here asks the unlogged helper instead.
bool WidgetManager::judgmentiOSAppOnMac() {
    bool mac = isiOSAppOnMac();
    Platform::Console::log(mac ? "true" : "false");
    return mac;
}

// Accepts a setting stored as an integer, a boolean (true is 1) or a floating-point number of
// seconds. An absent value or one of another type gives nothing, which callers can tell apart from
// a stored 0.
std::optional<int64_t> WidgetManager::int64Setting(const std::string& forKey) {
    auto value = appGroupDefaults().object(forKey);
    if (!value) return std::nullopt;
    if (auto v = value->get<int64_t>()) return *v;
    if (auto v = value->get<bool>()) return *v ? 1 : 0;
    if (auto v = value->get<double>()) {
        // Not-a-number has no whole second to convert to, so it counts as unset.
        if (std::isnan(*v)) return std::nullopt;
        return Date{*v}.seconds();
    }
    return std::nullopt;
}

// Compares the start of the date's day with the stored bounds, both included: with bounds 100 and
// 300, a day starting at 300 is covered and one at 301 is not. A missing bound means not valid.
bool WidgetManager::is30DayTaskCacheValid(Date forDate) {
    auto begin = int64Setting("cachebeginTime");
    auto end = int64Setting("cacheendTime");
    if (!begin || !end) return false;
    int64_t start = dayRange(forDate).first;
    return *begin <= start && start <= *end;
}

// The preference flag overrules everything, then the date must be covered. Last, the 30-day stamp
// must be at least as new as today's; a tie goes to the 30-day document, as when both settings are
// missing and count as 0.
bool WidgetManager::shouldUse30DayCache(Date forDate) {
    if (appGroupDefaults().boolean("widgetTodayCachePreferred")) return false;
    if (!is30DayTaskCacheValid(forDate)) return false;
    return int64Setting("widget30UpdateTime").value_or(0) >= int64Setting("widgettodayupdatetime").value_or(0);
}

std::string WidgetManager::todayDayKey() {
    return todayDigits("");
}

std::string WidgetManager::todayCacheDayString() {
    return todayDigits("/");
}

// Built from the file number, size and modification time, so replacing the file by a rename shows
// as well as rewriting it in place. Gives nothing off a Mac or when the attributes cannot be read.
std::optional<std::string> WidgetManager::macFileSignature(const std::string& fileName) {
    if (!isiOSAppOnMac()) return std::nullopt;
    auto attributes = Platform::Files::attributes(appGroupContainerURL() / fileName);
    if (!attributes) return std::nullopt;
    constexpr int64_t kNanosecondsPerSecond = 1000000000;
    int64_t nanoseconds = attributes->modificationNanoseconds;
    int64_t seconds = nanoseconds / kNanosecondsPerSecond;
    int64_t fraction = nanoseconds % kNanosecondsPerSecond;
    // Division rounds toward zero, so a time before 1970 leaves a negative remainder. For
    // -1500000000 the parts -1 and -500000000 become -2 and 500000000, which keeps the fraction
    // printable as nine digits.
    if (fraction < 0) {
        seconds -= 1;
        fraction += kNanosecondsPerSecond;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%" PRIu64 ":%" PRIu64 ":%" PRId64 ".%09" PRId64, attributes->fileNumber,
                  attributes->size, seconds, fraction);
    return std::string(text);
}

// Keeps open rows of any day and those finished today.
ZVWidgetArrModel WidgetManager::loadWidgetTaskModel() {
    return load(generalReader());
}
ZVWidgetArrModel WidgetManager::loadTodayTaskModel() {
    return load(todayReader());
}
// This reader and the month reader keep every row, so a change of day makes them read again
// without any filtering by date.
ZVWidgetArrModel WidgetManager::load30DayTaskCache() {
    return load(thirtyDayReader());
}
ZVWidgetArrModel WidgetManager::loadMonthTaskModel() {
    return load(monthReader());
}

std::string WidgetManager::cachedDateString() {
    return dayText(generalReader());
}
// The setters in this group change only the stamps of a reader, never its rows.
void WidgetManager::setCachedDateString(const std::string& value) {
    setDayText(generalReader(), value);
}
int64_t WidgetManager::widgetUpdateTime() {
    return updateTime(generalReader());
}
void WidgetManager::setWidgetUpdateTime(int64_t value) {
    setUpdateTime(generalReader(), value);
}
std::string WidgetManager::cachedTodayDateString() {
    return dayText(todayReader());
}
void WidgetManager::setCachedTodayDateString(const std::string& value) {
    setDayText(todayReader(), value);
}
int64_t WidgetManager::widgetTodayUpdateTime() {
    return updateTime(todayReader());
}
void WidgetManager::setWidgetTodayUpdateTime(int64_t value) {
    setUpdateTime(todayReader(), value);
}
std::string WidgetManager::cached30dayDateString() {
    return dayText(thirtyDayReader());
}
void WidgetManager::setCached30dayDateString(const std::string& value) {
    setDayText(thirtyDayReader(), value);
}
int64_t WidgetManager::widget30UpdateTime() {
    return updateTime(thirtyDayReader());
}
void WidgetManager::setWidget30UpdateTime(int64_t value) {
    setUpdateTime(thirtyDayReader(), value);
}
std::string WidgetManager::cachedMonthdayDateString() {
    return dayText(monthReader());
}
void WidgetManager::setCachedMonthdayDateString(const std::string& value) {
    setDayText(monthReader(), value);
}
int64_t WidgetManager::widgetMonthUpdateTime() {
    return updateTime(monthReader());
}
void WidgetManager::setWidgetMonthUpdateTime(int64_t value) {
    setUpdateTime(monthReader(), value);
}

std::string WidgetManager::cachedMonthDataDateString() {
    auto& stamps = monthDataStamps();
    std::lock_guard lock(stamps.mutex);
    return stamps.dayText;
}
void WidgetManager::setCachedMonthDataDateString(const std::string& value) {
    auto& stamps = monthDataStamps();
    std::lock_guard lock(stamps.mutex);
    stamps.dayText = value;
}
int64_t WidgetManager::widgetMonthDataUpdateTime() {
    auto& stamps = monthDataStamps();
    std::lock_guard lock(stamps.mutex);
    return stamps.updateTime;
}
// Separate from setWidgetMonthUpdateTime: load does not look at this stamp, so changing it never
// makes the month document be read again.
void WidgetManager::setWidgetMonthDataUpdateTime(int64_t value) {
    auto& stamps = monthDataStamps();
    std::lock_guard lock(stamps.mutex);
    stamps.updateTime = value;
}

// Recursive, so a thread that already holds it can still call a load function. It is never
// destroyed, as host threads may use it while the process ends.
std::recursive_mutex& WidgetManager::macCacheLock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// Keyed by file name and returned by reference without locking; hold macCacheLock() for as long as
// the map is in use.
std::map<std::string, std::string>& WidgetManager::macCacheFileSignatures() {
    static auto* signatures = new std::map<std::string, std::string>;
    return *signatures;
}

// Dropping the copies is enough, because load checks for a copy before it trusts the stamps or
// signatures left behind. Until a read succeeds again, a failed one gives an empty model rather
// than old rows. The mutexes are taken one at a time, so this cannot deadlock with a load.
void WidgetManager::emptyTaskDocumentReaderCaches() {
    for (Reader* reader : {&generalReader(), &todayReader(), &thirtyDayReader(), &monthReader()}) {
        std::lock_guard lock(reader->cache.mutex);
        reader->cache.copy.reset();
    }
}

}  // namespace quillet
