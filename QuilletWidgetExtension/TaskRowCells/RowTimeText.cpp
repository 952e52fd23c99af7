/*
 * Builds the time texts of the task rows by choosing a date pattern and formatting the trigger
 * time with it. Small helpers turn two settings into day and clock patterns. For a task with a
 * time, list rows choose by widgetid and by whether it is due today, today rows by widgetid alone,
 * and decorated rows by neither.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowTimeText.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModel.h"

namespace quillet {

namespace {

bool isDayFirst() {
    // A value other than 1 puts the month first.
    return appGroupDefaults().integer("currentDateFormat") == 1;
}

bool is24HourClock() {
    auto value = appGroupDefaults().integer("currentTimeFormat");
    // Both 0 and 1 mean the 24-hour clock; a value such as 2 gives "hh:mm aa".
    return value == 0 || value == 1;
}

std::string dayPattern() {
    return isDayFirst() ? "dd/MM" : "MM/dd";
}

std::string clockPattern() {
    return is24HourClock() ? "HH:mm" : "hh:mm aa";
}

std::string patternWithDate() {
    return clockPattern() + " " + dayPattern();
}

template <size_t N>
bool isOneOf(const std::optional<std::string>& widgetid, const std::array<std::string_view, N>& ids) {
    // The first test also guards the dereference: an absent id returns false before it is read.
    return widgetid && std::find(ids.begin(), ids.end(), *widgetid) != ids.end();
}

constexpr std::array<std::string_view, 4> kDatelessStyleIds = {"32001_App", "33001_App", "22001_App", "23001_App"};
constexpr std::array<std::string_view, 6> kClockFollowingStyleIds = {"32001_App", "33001_App", "22001_App",
                                                                     "23001_App", "12001_App", "12002_App"};
constexpr std::array<std::string_view, 14> kTimeOnlyStyleIds = {
    "12001",     "12002",     "13001",     "22001",     "23001",     "32001",     "33001",
    "12001_App", "12002_App", "13001_App", "22001_App", "23001_App", "32001_App", "33001_App"};

// The day text (the trigger time in the pattern) must read back as today's month and day (so an empty or unreadable
// text is never today), and the trigger time must lie in today's local day, so that the same month and day of
// another year is not today.
bool namesToday(const std::string& dayText, const std::string& pattern, int64_t triggerTime) {
    if (!isTodayDayText(dayText, pattern)) return false;
    auto [start, end] = WidgetManager::dayRange(Platform::Environment::current().now());
    // Both ends count as today, so a trigger time exactly at start passes.
    return triggerTime >= start && triggerTime <= end;
}

std::string dayTextOrToday(int64_t triggerTime, const std::string& pattern) {
    auto dayText = widgetDateString(triggerTime, pattern);
    return namesToday(dayText, pattern, triggerTime) ? Platform::Localization::localizedString("Home_Today") : dayText;
}

}  // namespace

std::string rowDatePattern(const ZVWidgetStyleModel& style) {
    return isOneOf(style.widgetid, kDatelessStyleIds) ? "" : dayPattern();
}

std::string rowTimePattern(const ZVWidgetModel& task, const ZVWidgetStyleModel& style) {
    // On the 12-hour clock a task due today at 18:30 shows 18:30 for "12001", but 06:30 PM in
    // English for "12001_App".
    std::string todayPattern = isOneOf(style.widgetid, kClockFollowingStyleIds) ? clockPattern() : "HH:mm";
    const auto pattern = rowDatePattern(style);
    if (namesToday(widgetDateString(task.triggerTime, pattern), pattern, task.triggerTime)) return todayPattern;
    // Here the clock setting applies whatever the widgetid. With the 24-hour clock and the month
    // first, 18:30 on 14 March gives 18:30 03/14.
    return patternWithDate();
}

std::string rowTimeText(const ZVWidgetModel& task, const ZVWidgetStyleModel& style) {
    if (task.isOnlyDay) return dayTextOrToday(task.triggerTime, rowDatePattern(style));
    return widgetDateString(task.triggerTime, rowTimePattern(task, style));
}

std::string todayRowTimePattern(const ZVWidgetStyleModel& style) {
    // The trigger day plays no part: a task of yesterday under "22001" also shows its time alone.
    return isOneOf(style.widgetid, kTimeOnlyStyleIds) ? clockPattern() : patternWithDate();
}

std::string todayRowDateText(const ZVWidgetModel& task) {
    return dayTextOrToday(task.triggerTime, dayPattern());
}

std::string todayRowTimeText(const ZVWidgetModel& task, const ZVWidgetStyleModel& style) {
    if (task.isOnlyDay) return todayRowDateText(task);
    return widgetDateString(task.triggerTime, todayRowTimePattern(style));
}

std::string decoratedTodayRowTimeText(const ZVWidgetModel& task) {
    // Today's date is not replaced by "Home_Today" here: a date-only task of 15 March shows 03/15
    // or 15/03 on that day too.
    return widgetDateString(task.triggerTime, task.isOnlyDay ? dayPattern() : "HH:mm " + dayPattern());
}

}  // namespace quillet
