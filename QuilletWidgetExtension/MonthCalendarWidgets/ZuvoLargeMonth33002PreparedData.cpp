/*
 * Turns a month offset and a map of render days into plain values for the 33002 view. One calendar
 * and one grid are fetched at the start and serve the title, the weekday names, today's column and
 * the cells, so these agree on the month and the first weekday. Each cell then finds its tasks
 * through a date key.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002PreparedData.h"

#include <algorithm>
#include <cstdio>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;

// Comparing era and year as well keeps March 2025 apart from March 2026.
bool sameMonth(const Platform::DateComponents& a, const Platform::DateComponents& b) {
    return a.era == b.era && a.year == b.year && a.month == b.month;
}

// The cell's "yyyyMMdd" key: its Gregorian date in the device zone as digits.
std::string dayKey(const Platform::DateComponents& c) {
    // Zero padding gives 1 March 2026 the key "20260301", and a missing part is written as zeros.
    // The buffer has room for three ints of up to 11 characters each and the terminator.
    char digits[40];
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", c.year.value_or(0), c.month.value_or(0), c.day.value_or(0));
    return digits;
}

}  // namespace

std::string month33002Title(Date forDate) {
    // The grid counts in the device's Gregorian calendar: the title names that month, in the app language's words
    // and digits (March 2026 is "مارس ۲۰۲۶" in Persian, not Esfand 1404).
    const auto language = Platform::Localization::currentLanguage();
    const auto calendar = Calendar::Identifier::gregorian;
    const auto pattern = Platform::DateFormat::patternFromTemplate("MMM yyyy", language, calendar);
    return Platform::Text::uppercased(
        Platform::DateFormat::format(forDate, pattern, language, Platform::Environment::current().timeZone, calendar),
        language);
}

std::vector<std::string> month33002WeekSymbols(const Calendar& calendar) {
    auto symbols = Platform::DateFormat::shortStandaloneWeekdaySymbols(Platform::Localization::currentLanguage());
    // The rotation below counts on seven names, so a set of any other size is replaced as a whole.
    if (symbols.size() != 7) symbols = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Weekdays count from 1 for Sunday. A first weekday of 2 gives 1 here, which moves "Sun" to
    // the end.
    int first = std::clamp(calendar.firstWeekday() - 1, 0, 6);
    std::rotate(symbols.begin(), symbols.begin() + first, symbols.end());
    return symbols;
}

std::optional<int> month33002TodayWeekColumn(Date forDate, const Calendar& calendar) {
    auto now = calendar.components(Platform::Environment::current().now());
    if (!sameMonth(calendar.components(forDate), now) || !now.weekday) return std::nullopt;
    // Adding 7 keeps the result from going negative: with weeks from Monday (2), a Sunday (1)
    // gives (1 - 2 + 7) % 7 = 6.
    return (*now.weekday - calendar.firstWeekday() + 7) % 7;
}

ZuvoLargeMonth33002PreparedData makeMonth33002PreparedData(int64_t monthOffset,
                                                           WidgetManager::Month33002RenderDayMap renderDays) {
    const auto calendar = WidgetManager::month33002Calendar();
    const auto grid = WidgetManager::month33002Grid(monthOffset, calendar);
    const Date now = Platform::Environment::current().now();
    const auto target = calendar.components(grid.target);

    ZuvoLargeMonth33002PreparedData prepared{.monthTitle = month33002Title(grid.target),
                                             .weekSymbols = month33002WeekSymbols(calendar),
                                             .todayWeekColumn = month33002TodayWeekColumn(grid.target, calendar),
                                             .rowCount = grid.rowCount};
    for (int i = 0; i < grid.rowCount * 7; ++i) {
        // Steps by calendar days and not by 24 hours, so a day of 23 or 25 hours still gets
        // exactly one cell.
        auto date = calendar.dateByAdding(CalendarUnit::day, i, grid.gridStart);
        if (!date) continue;
        auto c = calendar.components(*date);
        ZuvoLargeMonth33002DayModel cell{
            .day = c.day.value_or(1), .isToday = calendar.isDate(*date, now), .isOtherMonth = !sameMonth(c, target)};
        if (auto found = renderDays.find(dayKey(c)); found != renderDays.end()) {
            cell.totalTaskCount = found->second.totalCount;
            // A date occurs once in the grid, so its tasks can be moved out of the map, which is
            // this function's own copy.
            cell.tasks = std::move(found->second.tasks);
        }
        prepared.days.push_back(std::move(cell));
    }
    return prepared;
}

}  // namespace quillet
