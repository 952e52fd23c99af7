/*
 * Turns a month offset, a style or a span of dates into the strings and numbers under which month
 * data is stored and compared. month33002GridRange chains the helpers: a calendar with the
 * resolved first weekday, the target month, the cells before its 1st, the row count, then both end
 * dates formatted as one key. Clock, time zone and stored settings are read anew on each call, so
 * keys made before and after midnight or a settings change can differ.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"

// The keys that name a month-33002 grid, style, month and data version.

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;

// Machine keys: Gregorian digits in the device zone, whatever the app language.
std::string machineKey(Date date, const char* pattern) {
    return Platform::DateFormat::format(date, pattern, "en_US_POSIX", Platform::Environment::current().timeZone);
}

// Keeps era, year and month and drops the time of day. The result is empty when the calendar
// yields no year or month, and each caller supplies its own fallback date.
std::optional<Date> firstOfMonth(const Calendar& calendar, Date date) {
    auto c = calendar.components(date);
    if (!c.year || !c.month) return std::nullopt;
    return calendar.date({.era = c.era, .year = c.year, .month = c.month, .day = 1});
}

}  // namespace

Calendar WidgetManager::month33002Calendar() {
    auto calendar = Calendar::current();
    calendar.setFirstWeekday(resolvedFirstWeekday(appGroupDefaults().integer("currentFristWeekType"),
                                                  Platform::Localization::currentLanguage()));
    return calendar;
}

namespace {

int leadingCells(Date firstOfMonth, const Calendar& calendar) {
    int firstWeekday = calendar.firstWeekday();
    int weekday = calendar.components(firstOfMonth).weekday.value_or(firstWeekday);
    // Adding 7 before the remainder keeps the result in 0 to 6. March 2026 starts on a Sunday (1):
    // with weeks from Monday (2) that is (1 - 2 + 7) % 7 = 6 cells, with weeks from Sunday 0.
    return (weekday - firstWeekday + 7) % 7;
}

}  // namespace

int WidgetManager::month33002RowCount(Date firstOfMonth, const Calendar& calendar) {
    int daysInMonth = calendar.daysInMonth(firstOfMonth);
    if (daysInMonth <= 0) daysInMonth = 31;
    // Adding 6 rounds the division up. Six leading cells and 31 days give 43 / 7 = 6 rows; no
    // leading cells and 28 days give 34 / 7 = 4, which the return raises to 5.
    int rows = (leadingCells(firstOfMonth, calendar) + daysInMonth + 6) / 7;
    // A month that fits in four rows still gets five, so the widget's layout never changes height.
    return rows < 6 ? 5 : 6;
}

WidgetManager::Month33002Grid WidgetManager::month33002Grid(int64_t monthOffset, const Calendar& calendar) {
    Date now = Platform::Environment::current().now();
    // An offset too large for the calendar to add falls back to the current month.
    Date target = calendar.dateByAdding(CalendarUnit::month, monthOffset, now).value_or(now);
    Date monthStart = firstOfMonth(calendar, target).value_or(calendar.startOfDay(target));
    int leadingDays = leadingCells(monthStart, calendar);
    Date gridStart = calendar.dateByAdding(CalendarUnit::day, -leadingDays, monthStart).value_or(monthStart);
    return {target, monthStart, leadingDays, month33002RowCount(monthStart, calendar), gridStart};
}

WidgetManager::Month33002GridRange WidgetManager::month33002GridRange(int64_t monthOffset) {
    auto calendar = month33002Calendar();
    auto grid = month33002Grid(monthOffset, calendar);
    Date lastCell =
        calendar.dateByAdding(CalendarUnit::day, grid.rowCount * 7 - 1, grid.gridStart).value_or(grid.gridStart);
    // Both ends move by calendar days, not by multiples of 86400 seconds, so they stay on day
    // boundaries when the clocks change inside the grid.
    Date gridEnd = calendar.dateByAdding(CalendarUnit::day, 1, calendar.startOfDay(lastCell)).value_or(lastCell);
    return {grid.gridStart, gridEnd, machineKey(grid.gridStart, "yyyyMMdd") + "_" + machineKey(gridEnd, "yyyyMMdd")};
}

std::string WidgetManager::month33002StyleCacheKey(const std::shared_ptr<ZVWidgetStyleModel>& style) {
    if (!style) return "all";
    return std::string(style->showCompletedTask ? "1" : "0") + "_" + style->selTaskCategoryName;
}

std::vector<std::string> WidgetManager::month33002MonthKeys(Date from, Date to) {
    // The first weekday has no bearing on month boundaries, so the plain device calendar is enough
    // here.
    auto calendar = Calendar::current();
    Date month = firstOfMonth(calendar, from).value_or(from);
    Date last = firstOfMonth(calendar, to).value_or(to);
    std::vector<std::string> keys;
    while (month <= last) {
        keys.push_back(machineKey(month, "yyyyMM"));
        auto next = calendar.dateByAdding(CalendarUnit::month, 1, month);
        // Stops the loop if the calendar cannot move forward; without it a date that stands still
        // would add keys forever.
        if (!next || *next <= month) break;
        month = *next;
    }
    return keys;
}

std::string WidgetManager::month33002MonthKey(int64_t monthOffset) {
    Date now = Platform::Environment::current().now();
    return machineKey(Calendar::current().dateByAdding(CalendarUnit::month, monthOffset, now).value_or(now), "yyyyMM");
}

int64_t WidgetManager::month33002SourceCacheVersion() {
    auto& defaults = appGroupDefaults();
    // Tests for presence, not for a nonzero value, so a stored Mac revision of 0 still wins over
    // the update time.
    if (Platform::Environment::current().isiOSAppOnMac && defaults.object("macWidgetMonth33002SourceRevision")) {
        return defaults.integer("macWidgetMonth33002SourceRevision");
    }
    return defaults.integer("widgetMonth33002UpdateTime");
}

int64_t WidgetManager::month33002LocalCalendarCacheVersion() {
    return appGroupDefaults().integer("widgetMonth33002LocalCalendarUpdateTime");
}

}  // namespace quillet
