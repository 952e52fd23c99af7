/*
 * Turns day texts and task times into what the week views show: the empty-day text, the strip of
 * cells and the selected day's rows. For the strip and the rows, a day text becomes a half-open
 * window of seconds, and task times are tested against that window. The strip follows the current
 * time, while the rows follow the day passed in. Building rows also stores flags under keys made
 * from the widget code, so makeWeekDayRows has effects beyond its result.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDayRules.h"

#include <cstdio>
#include <utility>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"

namespace quillet {

namespace {

using Platform::Date;
using Platform::Localization::localizedString;

// selectTodayForWeekSnapshot writes this key as a literal, so both places must change together.
constexpr const char* kSelectedDayKey = "dateTimeString";

// [start, next day's start) of a local calendar day, in whole seconds.
struct DayWindow {
    int64_t start = 0;
    int64_t end = 0;

    bool contains(int64_t time) const { return time >= start && time < end; }
};

DayWindow dayWindow(Date day) {
    auto [start, last] = WidgetManager::dayRange(day);
    // dayRange ends on the day's last second; adding one gives the exclusive end. The length
    // follows the calendar: 29 March 2026 in Berlin spans 82800 seconds, not 86400.
    return {start, last + 1};
}

// The local day a day text names; today when it names none.
DayWindow selectedDayWindow(const std::string& currentDay) {
    auto start = startOfDayTimestamp(currentDay);
    return dayWindow(start ? Date{*start} : startOfToday());
}

bool isTitled(const ZVWidgetModel& task) {
    return task.title && !task.title->empty();
}

std::optional<int64_t> storedInteger(const std::string& key) {
    auto value = appGroupDefaults().object(key);
    // A value of another type counts as missing, so callers need only one fallback.
    if (!value || !value->is<int64_t>()) return std::nullopt;
    return *value->get<int64_t>();
}

}  // namespace

std::string noTaskTitleForSelectedDay() {
    const auto noTask = localizedString("WidgetMonth_NoTaskTitle");
    auto begin = storedInteger("cachebeginTime");
    auto end = storedInteger("cacheendTime");
    auto day = appGroupDefaults().string(kSelectedDayKey);
    if (!begin || !end || !day) {
        Platform::Console::log("无法获取缓存中的时间戳或日期字符串");
        return noTask;
    }
    auto parsed = parseUserDateString(*day);
    if (!parsed) {
        Platform::Console::log("无法将 currentday 转换为 Date 对象");
        return noTask;
    }
    int64_t seconds = parsed->seconds();
    // The day is tested by the single moment its text parses to, not by its whole range.
    if (seconds < *begin || seconds > *end) return localizedString("Widget_NOCache_Title");
    return noTask;
}

std::optional<std::string> dayNumberText(const std::string& dayText) {
    auto parsed = parseUserDateString(dayText);
    if (!parsed) return std::nullopt;
    auto day = Platform::Calendar::current().components(*parsed).day;
    if (!day) return std::nullopt;
    char text[16];
    std::snprintf(text, sizeof text, "%02d", *day);
    return std::string(text);
}

std::vector<std::optional<ZVWeekWidgetModel>> buildWeekStrip(const ZVWidgetArrModel& document,
                                                             const std::string& currentDay, bool withDayNumbers) {
    std::vector<std::optional<ZVWeekWidgetModel>> strip;
    for (const auto& item : weekDayItems(Platform::Environment::current().now())) {
        ZVWeekWidgetModel cell;
        auto week = item.find("week");
        cell.weekText = ZVWeekWidgetModel::weekTextFor(
            week == item.end() ? std::nullopt : std::optional<std::string_view>(week->second));
        auto day = item.find("day");
        if (day != item.end()) {
            const auto& dayText = day->second;
            cell.weekTimeString = dayText;
            // Compares texts, not dates, so currentDay must be written exactly as weekDayItems
            // writes its days.
            cell.isToday = dayText == currentDay;
            if (withDayNumbers) cell.weekDayText = dayNumberText(dayText);
            // A titled task marks the day its trigger time falls on (its occurrence time does not count).
            if (auto start = parseUserDateString(dayText)) {
                auto window = dayWindow(*start);
                for (const auto& task : document.widgetModelArr) {
                    // Finished tasks mark their day too; one match is enough.
                    if (isTitled(task) && window.contains(task.triggerTime)) {
                        cell.isHasTask = true;
                        break;
                    }
                }
            }
        }
        // A cell is added even when its item has no day, which keeps the weekday columns aligned.
        strip.push_back(std::move(cell));
    }
    return strip;
}

WeekDayRows makeWeekDayRows(const ZVWidgetStyleModel& style, const ZVWidgetArrModel& document,
                            const std::string& currentDay, const std::string& widgetCode, WeekAllDoneRule rule) {
    const auto window = selectedDayWindow(currentDay);
    const auto allCategories = localizedString("HomeCategory_All1");
    auto inDay = [&](const ZVWidgetModel& task) {
        return window.contains(task.triggerTime) || window.contains(task.tmptriggerTime);
    };

    // These point into the document, which stays unchanged during the call; only tasks that become
    // rows are copied.
    std::vector<const ZVWidgetModel*> unfinished, finished;
    bool dayHasTasks = false;
    for (const auto& task : document.widgetModelArr) {
        if (!passesListRowFilter(task, style.selTaskCategoryName, allCategories)) continue;
        (task.isFinish ? finished : unfinished).push_back(&task);
        // Counted after the filter, so tasks of other categories cannot make the day look done.
        if (inDay(task)) dayHasTasks = true;
    }
    bool anyCandidate = !unfinished.empty() || (style.showCompletedTask && !finished.empty());

    WeekDayRows result;
    auto take = [&](const std::vector<const ZVWidgetModel*>& group) {
        for (const auto* task : group) {
            // The limit spans both groups: eight unfinished and five finished tasks of the day
            // give eight plus two rows.
            if (inDay(*task) && result.rows.size() < kMaximumWeekDayRows) result.rows.push_back(*task);
        }
    };
    take(unfinished);
    if (style.showCompletedTask) take(finished);

    // Needs the rows filled first: with finished tasks hidden, a day that has tasks but no rows
    // has only finished ones.
    const bool dayAllDone = !style.showCompletedTask && dayHasTasks && result.rows.empty();
    result.allTasksDone = rule == WeekAllDoneRule::selectedDay
                              ? dayAllDone
                              : dayAllDone || (!document.widgetModelArr.empty() && !anyCandidate);
    // Written on every call, false included, so an earlier true does not linger.
    storeWidgetFlag("isAllTasksCompete" + widgetCode, result.allTasksDone);
    if (!result.rows.empty()) storeWidgetFlag(widgetCode, true);
    return result;
}

}  // namespace quillet
