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
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

namespace {

using Platform::Date;
using Platform::Localization::localizedString;

constexpr const char* kSelectedDayKey = "dateTimeString";

// [start, next day's start) of a local calendar day, in whole seconds.
struct DayWindow {
    int64_t start = 0;
    int64_t end = 0;

    bool contains(int64_t time) const { return time >= start && time < end; }
};

DayWindow dayWindow(Date day) {
    auto [start, last] = WidgetManager::dayRange(day);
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

std::vector<std::optional<ZVWeekWidgetModel>> buildWeekStrip(const TaskRowSource& document,
                                                             const std::string& currentDay, bool withDayNumbers) {
    std::vector<std::optional<ZVWeekWidgetModel>> strip;
    // The window of each cell that names a day; a titled task marks the day its trigger time falls on (its
    // occurrence time does not count).
    struct Marks {
        std::vector<std::pair<size_t, DayWindow>> windows;  // cell, its day
        std::vector<bool> marked;
        void add(const ZVWidgetModel& task) {
            if (!isTitled(task)) return;
            for (const auto& [cell, window] : windows) {
                if (window.contains(task.triggerTime)) marked[cell] = true;
            }
        }
    } marks;
    for (const auto& item : weekDayItems(Platform::Environment::current().now())) {
        ZVWeekWidgetModel cell;
        auto week = item.find("week");
        cell.weekText = ZVWeekWidgetModel::weekTextFor(
            week == item.end() ? std::nullopt : std::optional<std::string_view>(week->second));
        auto day = item.find("day");
        if (day != item.end()) {
            const auto& dayText = day->second;
            cell.weekTimeString = dayText;
            cell.isToday = dayText == currentDay;
            if (withDayNumbers) cell.weekDayText = dayNumberText(dayText);
            if (auto start = parseUserDateString(dayText)) marks.windows.emplace_back(strip.size(), dayWindow(*start));
        }
        strip.push_back(std::move(cell));
    }
    marks.marked.assign(strip.size(), false);
    if (!marks.windows.empty()) marks = document.collect(std::move(marks));
    for (size_t i = 0; i < strip.size(); ++i) strip[i]->isHasTask = marks.marked[i];
    return strip;
}

WeekDayRows makeWeekDayRows(const ZVWidgetStyleModel& style, const TaskRowSource& document,
                            const std::string& currentDay, const std::string& widgetCode, WeekAllDoneRule rule) {
    // Every task is filtered and counted; of the selected day's rows only the first are kept.
    struct DayRows {
        const ZVWidgetStyleModel* style;
        DayWindow window;
        std::string allCategories;
        bool anyTask = false, anyUnfinished = false, anyFinished = false, dayHasTasks = false;
        TaskRowPrefix unfinished{.limit = kMaximumWeekDayRows}, finished{.limit = kMaximumWeekDayRows};

        void add(const ZVWidgetModel& task) {
            anyTask = true;
            if (!passesListRowFilter(task, style->selTaskCategoryName, allCategories)) return;
            (task.isFinish ? anyFinished : anyUnfinished) = true;
            if (!window.contains(task.triggerTime) && !window.contains(task.tmptriggerTime)) return;
            dayHasTasks = true;
            (task.isFinish ? finished : unfinished).add(task);
        }
    };
    auto day = document.collect(DayRows{.style = &style,
                                        .window = selectedDayWindow(currentDay),
                                        .allCategories = localizedString("HomeCategory_All1")});
    const bool anyCandidate = day.anyUnfinished || (style.showCompletedTask && day.anyFinished);

    WeekDayRows result{.rows = std::move(day.unfinished.rows)};
    if (style.showCompletedTask) {
        for (auto& task : day.finished.rows) {
            if (result.rows.size() < kMaximumWeekDayRows) result.rows.push_back(std::move(task));
        }
    }
    const bool dayAllDone = !style.showCompletedTask && day.dayHasTasks && result.rows.empty();
    result.allTasksDone =
        rule == WeekAllDoneRule::selectedDay ? dayAllDone : dayAllDone || (day.anyTask && !anyCandidate);
    storeWidgetFlag("isAllTasksCompete" + widgetCode, result.allTasksDone);
    if (!result.rows.empty()) storeWidgetFlag(widgetCode, true);
    return result;
}

}  // namespace quillet
