/*
 * Pairs each task document with the row filter its readers need, and decides from the shared
 * settings whether the 30-day document may stand in for today's. The loaders only build a source;
 * rows are read when a caller walks it. The choice goes through int64Setting, where a missing or
 * non-numeric value counts as absent, and then through the validity check before any update times
 * are compared. Day texts come from a calendar kept per thread.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"

// The readers of the phone app's task documents and the day and settings helpers they use.

#include <cmath>
#include <cstdio>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"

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
    // Being per thread, the calendar needs no lock. The returned reference stays on its thread,
    // and a later call after a zone or locale change replaces what it refers to.
    thread_local std::optional<Calendar> calendar;
    thread_local std::string zone, locale;
    const auto& env = Platform::Environment::current();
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
    // Zero padding keeps the width fixed: 5 March 2026 gives "20260305" or "2026/03/05".
    std::snprintf(text, sizeof text, "%04d%s%02d%s%02d", c.year.value_or(0), separator, c.month.value_or(0), separator,
                  c.day.value_or(0));
    return text;
}

}  // namespace

bool WidgetManager::judgmentiOSAppOnMac() {
    bool mac = isiOSAppOnMac();
    Platform::Console::log(mac ? "true" : "false");
    return mac;
}

std::optional<int64_t> WidgetManager::int64Setting(const std::string& forKey) {
    auto value = appGroupDefaults().object(forKey);
    if (!value) return std::nullopt;
    if (auto v = value->get<int64_t>()) return *v;
    if (auto v = value->get<bool>()) return *v ? 1 : 0;
    if (auto v = value->get<double>()) {
        // NaN has no whole part, so it counts as absent, while a huge value such as 1e300 ends up
        // as INT64_MAX.
        if (std::isnan(*v)) return std::nullopt;
        return Date{*v}.seconds();
    }
    return std::nullopt;
}

bool WidgetManager::is30DayTaskCacheValid(Date forDate) {
    auto begin = int64Setting("cachebeginTime");
    auto end = int64Setting("cacheendTime");
    // A missing bound makes the window invalid, not open-ended.
    if (!begin || !end) return false;
    int64_t start = dayRange(forDate).first;
    return *begin <= start && start <= *end;
}

bool WidgetManager::shouldUse30DayCache(Date forDate) {
    if (appGroupDefaults().boolean("widgetTodayCachePreferred")) return false;
    if (!is30DayTaskCacheValid(forDate)) return false;
    // A tie goes to the 30-day document and a missing stamp counts as 0, so with neither stamp set
    // 0 >= 0 picks it.
    return int64Setting("widget30UpdateTime").value_or(0) >= int64Setting("widgettodayupdatetime").value_or(0);
}

std::string WidgetManager::todayDayKey() {
    return todayDigits("");
}

std::string WidgetManager::todayCacheDayString() {
    return todayDigits("/");
}

TaskRowSource WidgetManager::loadWidgetTaskModel() {
    return TaskRowSource(kWidgetTaskJsonFileName, TaskRowFilter::openOrFinishedToday);
}
TaskRowSource WidgetManager::loadTodayTaskModel() {
    return TaskRowSource(kWidgetTodayTaskJsonFileName, TaskRowFilter::dueOrFinishedToday);
}
TaskRowSource WidgetManager::load30DayTaskCache() {
    return TaskRowSource(kWidget30TaskJsonFileName, TaskRowFilter::all);
}
TaskRowSource WidgetManager::loadMonthTaskModel() {
    return TaskRowSource(kWidgetMonthTaskJsonFileName, TaskRowFilter::all);
}

std::recursive_mutex& WidgetManager::macCacheLock() {
    // Never deleted, so the lock stays usable by threads still running while the process exits.
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

}  // namespace quillet
