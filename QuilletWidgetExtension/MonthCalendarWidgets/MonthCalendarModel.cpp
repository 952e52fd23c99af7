/*
 * Turns the task document and the selected day text into what the month views draw: the month
 * grid, the week strip and the day's task list. Each part is a collector whose add sees one task
 * at a time and whose cells or rows builds the result after the walk. They can run alone through
 * the three make functions, or together in reloadMonthViewState, which reads the document once.
 * The selected day, date pattern and widget flags live in the app group defaults, and building the
 * day list also writes flags there.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerDays.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/Month33002/Month33002Rows.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::Date;

// Limits the open rows, the finished rows and the joined list, so up to twenty rows may be held
// before the final cut.
constexpr size_t kMaximumDayListRows = 10;

// Untitled tasks are left out of the grid, strip and list alike; a title made of spaces still
// counts.
bool hasTitle(const ZVWidgetModel& task) {
    return task.title && !task.title->empty();
}

// Pads month and day for the grid's lookup keys: 7 gives "07" and 12 stays "12".
std::string twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// The local day [start, next day's start) of a selected day text; today's when the text does not parse.
struct DayWindow {
    int64_t start = 0;
    int64_t end = 0;  // the last second of the day
    bool contains(int64_t time) const { return time >= start && time <= end; }
    // Either trigger time is enough, so a task can be listed on a day where the grid, which looks
    // at triggerTime alone, shows no mark.
    bool holds(const ZVWidgetModel& task) const { return contains(task.triggerTime) || contains(task.tmptriggerTime); }
};

DayWindow selectedDayWindow(const std::string& currentDay) {
    auto start = startOfDayTimestamp(currentDay);
    // Both branches give whole seconds, matching the integer task times the window is compared
    // with.
    Date day = start ? Date{std::trunc(*start)} : Date{static_cast<double>(startOfToday().seconds())};
    auto [first, last] = WidgetManager::dayRange(day);
    return {first, last};
}

// The weekday patterns to try for a day text, the user's own first.
std::vector<std::string> weekdayPatterns() {
    // Order decides ambiguous texts: "03/04/2026" is 3 April under setting 1 but 4 March under
    // setting 2, which are different weekdays. The other patterns serve texts saved before the
    // setting changed.
    switch (appGroupDefaults().integer("currentDateFormat")) {
        case 1:
            return {"dd/MM/yyyy", "yyyy/MM/dd", "MM/dd/yyyy"};
        case 2:
            return {"MM/dd/yyyy", "yyyy/MM/dd", "dd/MM/yyyy"};
        default:
            return {"yyyy/MM/dd", "dd/MM/yyyy", "MM/dd/yyyy"};
    }
}

std::string listLiteral(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (size_t i = 0; i < texts.size(); ++i) out += (i ? ", \"" : "\"") + texts[i] + "\"";
    return out + "]";
}

// An absent value and a value of another stored type both give false.
bool isStoredInteger(const std::optional<Platform::PropertyValue>& value) {
    return value && value->is<int64_t>();
}

}  // namespace

// The checks only choose a log line; the returned title is the same in each case. The day text is
// parsed only when both cached times are integers and a day is stored.
std::string monthNoTaskTitle() {
    auto& defaults = appGroupDefaults();
    auto day = defaults.string("dateTimeString");
    if (!isStoredInteger(defaults.object("cachemonthbeginTime")) ||
        !isStoredInteger(defaults.object("cachemonthendTime")) || !day) {
        Platform::Console::log("无法获取缓存中的时间戳或日期字符串");
    } else if (!parseUserDateString(*day)) {
        Platform::Console::log("无法将 currentday 转换为 Date 对象");
    }
    return Platform::Localization::localizedString("WidgetMonth_NoTaskTitle");
}

// Gives the weekday of the first pattern that parses, or nothing for an empty or unreadable text,
// in which case the week strip marks no cell.
std::optional<int> convertDateToWeekdayNumber(const std::string& dateString) {
    if (dateString.empty()) {
        Platform::Console::log("⚠️ convertDateToWeekdayNumber: dateString is empty");
        return std::nullopt;
    }
    const auto patterns = weekdayPatterns();
    for (const auto& pattern : patterns) {
        if (auto date = WidgetDayText::inPattern(pattern).day(dateString))
            return Calendar::current().components(*date).weekday;
    }
    Platform::Console::log("⚠️ convertDateToWeekdayNumber: Failed to parse date string '" + dateString +
                           "' with formats: " + listLiteral(patterns));
    return std::nullopt;
}

namespace {

// The present month's grid around its days, and the days its titled tasks trigger on (from the month's first
// second on; later months' keys match no cell and are not made).
struct MonthDayMarks {
    int year = 0, month = 0, leading = 0, days = 0, previousDays = 0;
    Date firstOfMonth;
    int64_t monthStart = 0, monthEnd = 0;
    Month33002DayKeyer keyer;
    std::set<std::string> taskDays;

    MonthDayMarks() {
        const Date now = Platform::Environment::current().now();
        const auto calendar = Calendar::current();
        const auto components = calendar.components(now);
        year = components.year.value_or(2022);
        month = components.month.value_or(1);
        leading = leadingDaysOfMonth(now);
        days = calendar.daysInMonth(now);
        // A missing month length becomes 30, so the grid still has day cells and sensible leading
        // numbers.
        if (days <= 0) days = 30;
        previousDays = calendar.daysInMonth(addingMonths(-1, now));
        if (previousDays <= 0) previousDays = 30;
        firstOfMonth = startOfMonth(now);
        monthStart = std::llround(firstOfMonth.timeIntervalSince1970);
        const auto nextMonth = calendar.dateByAdding(Platform::CalendarUnit::month, 1, firstOfMonth);
        // The end is exclusive. Without a next month there is no upper bound, and later tasks
        // merely add keys that no cell asks for.
        monthEnd = nextMonth ? nextMonth->seconds() : std::numeric_limits<int64_t>::max();
    }

    void add(const ZVWidgetModel& task) {
        if (hasTitle(task) && task.triggerTime >= monthStart && task.triggerTime < monthEnd) {
            taskDays.insert(keyer.dayKey(task.triggerTime));
        }
    }

    std::vector<ZVMonthWidgetModel> cells(const std::string& currentDay) const {
        const auto calendar = Calendar::current();
        const auto dayText = WidgetDayText::current();
        // Rounds up to whole weeks: 6 leading cells and 31 days give (6 + 31 + 6) / 7 = 6 rows, or
        // 42 cells.
        const int rows = (leading + days + 6) / 7;
        std::vector<ZVMonthWidgetModel> cells;
        cells.reserve(static_cast<size_t>(rows) * 7);
        for (int column = 0; column < leading; ++column) {
            // Counts up to the previous month's last day: with 31 days and 3 leading cells the
            // numbers are 29, 30 and 31.
            cells.push_back({.monthDay = previousDays - leading + column + 1, .isOtherMonth = true});
        }
        for (int day = 1; day <= days; ++day) {
            // Calendar steps from the first of the month keep each cell on its own date even when
            // a clock change makes a day shorter or longer than 86400 seconds.
            auto date = calendar.dateByAdding(Platform::CalendarUnit::day, day - 1, firstOfMonth);
            auto text = date ? std::optional(dayText.text(*date)) : std::nullopt;
            // Despite the field it fills, this marks the selected day, not the present date. It
            // must be worked out before text is moved into the cell; a day without a text is never
            // selected.
            bool selected = text == currentDay;
            cells.push_back({.monthDay = day,
                             .monthDateString = std::move(text),
                             .isHasTask = taskDays.count(std::to_string(year) + twoDigits(month) + twoDigits(day)) > 0,
                             .isToday = selected});
        }
        // Fills the last week with the next month's days: 3 leading cells and 30 days make 5 rows,
        // leaving two cells for 1 and 2.
        for (int next = 1; cells.size() < static_cast<size_t>(rows) * 7; ++next) {
            cells.push_back({.monthDay = next, .isOtherMonth = true});
        }
        return cells;
    }
};

// The days of the present week that titled tasks trigger on, as day texts in the user's pattern (formatted once
// per local day); only tasks within a week of today can fall on a day of the strip.
struct WeekStripMarks {
    int64_t from = 0, to = 0;
    Month33002DayKeyer keyer;
    WidgetDayText dayText = WidgetDayText::current();
    std::map<std::string, std::string> textOfDay;
    std::set<std::string> taskDays;

    WeekStripMarks() {
        const int64_t today = startOfToday().seconds();
        // The window is wider than the week can reach on either side, so days of 23 or 25 hours
        // cannot push a needed task out of it. Extra days are harmless because their texts match
        // no cell.
        from = today - 8 * 86400;
        to = today + 9 * 86400;
    }

    void add(const ZVWidgetModel& task) {
        if (!hasTitle(task) || task.triggerTime < from || task.triggerTime >= to) return;
        // A new day key gets an empty text that is filled at once; later tasks of that day find it
        // and skip the date formatting.
        auto [at, added] = textOfDay.try_emplace(keyer.dayKey(task.triggerTime));
        if (added) at->second = dayText.text(Date{static_cast<double>(task.triggerTime)});
        taskDays.insert(at->second);
    }

    std::vector<std::optional<ZVWeekWidgetModel>> cells(const std::string& currentDay) const {
        // The selection is compared by weekday number, not by date, so a selected day in another
        // week marks the same weekday in this strip.
        const auto selected = convertDateToWeekdayNumber(currentDay);
        std::vector<std::optional<ZVWeekWidgetModel>> cells;
        for (const auto& item : weekDayItems(Platform::Environment::current().now())) {
            auto day = item.find("day");
            auto week = item.find("week");
            ZVWeekWidgetModel cell;
            if (day != item.end()) cell.weekTimeString = day->second;
            std::string name = week != item.end() ? week->second : "S";
            cell.weekText = ZVWeekWidgetModel::weekTextFor(name);
            cell.weekTextNumber = ZVWeekWidgetModel::weekTextNumberFor(name);
            // A cell without a day text gets no task mark, as there is nothing to look up.
            cell.isHasTask = cell.weekTimeString && taskDays.count(*cell.weekTimeString) > 0;
            cell.isToday = selected && *selected == *cell.weekTextNumber;
            cells.emplace_back(std::move(cell));
        }
        return cells;
    }
};

// The selected day's titled tasks of the style's category, open ones first; only the first are kept.
struct DayList {
    // Not owned: it must be set before the walk and outlive the call to rows. Both users point it
    // at a style that their own caller holds.
    const ZVWidgetStyleModel* style = nullptr;
    DayWindow window;
    std::string allCategories = Platform::Localization::localizedString("HomeCategory_All");
    bool dayHad = false;  // a task of the day, finished or not, passed the filter
    TaskRowPrefix unfinished{.limit = kMaximumDayListRows}, finished{.limit = kMaximumDayListRows};

    void add(const ZVWidgetModel& task) {
        if (!hasTitle(task) || !window.holds(task)) return;
        const auto& category = style->selTaskCategoryName;
        // The localized "all" name and an empty category let each task through. Any other category
        // needs an exact match, so a task without a category is then dropped.
        if (!(category == allCategories || category.empty() || (task.categoryName && *task.categoryName == category)))
            return;
        // Set before the finished check, so completed tasks that the style hides still show that
        // the day had something to do.
        dayHad = true;
        if (!task.isFinish) {
            unfinished.add(task);
        } else if (style->showCompletedTask) {
            finished.add(task);
        }
    }

    // Moves the collected rows out, hence the rvalue qualifier: call it once, as the last use of
    // the collector.
    std::vector<ZVWidgetModel> rows(const std::string& widgetCode) && {
        auto dayList = std::move(unfinished.rows);
        dayList.insert(dayList.end(), std::make_move_iterator(finished.rows.begin()),
                       std::make_move_iterator(finished.rows.end()));
        // True when completed tasks are hidden and the day had matching tasks but no open one, for
        // example three finished tasks. It must be stored before sample rows can fill the list.
        storeWidgetFlag("isAllTasksCompete" + widgetCode, !style->showCompletedTask && dayHad && dayList.empty());
        // The first real row sets the widget's own flag. Until then an empty day shows sample
        // rows; afterwards it stays empty.
        if (!dayList.empty()) {
            storeWidgetFlag(widgetCode, true);
        } else if (!appGroupDefaults().boolean(widgetCode)) {
            dayList = sampleListRows();
        }
        // Open tasks win the space: 8 open and 6 finished rows are cut to the 8 open ones and the
        // first 2 finished.
        if (dayList.size() > kMaximumDayListRows) dayList.resize(kMaximumDayListRows);
        return dayList;
    }
};

}  // namespace

std::vector<ZVMonthWidgetModel> makeMonthDays(const TaskRowSource& document, const std::string& currentDay) {
    return document.collect(MonthDayMarks()).cells(currentDay);
}

std::vector<std::optional<ZVWeekWidgetModel>> makeWeekStrip(const TaskRowSource& document,
                                                            const std::string& currentDay) {
    return document.collect(WeekStripMarks()).cells(currentDay);
}

// Not a pure query: besides returning the rows it stores the widget's flags, so a call with
// another widget code affects that widget's later sample rows.
std::vector<ZVWidgetModel> makeDisplayTasks(const ZVWidgetStyleModel& style, const TaskRowSource& document,
                                            const std::string& currentDay, const std::string& widgetCode) {
    return document.collect(DayList{.style = &style, .window = selectedDayWindow(currentDay)}).rows(widgetCode);
}

MonthViewState MonthViewState::initial() {
    return {.showNoTaskText = Platform::Localization::localizedString("WidgetMonth_NoTaskTitle"),
            .currentDay = selectedWidgetDayString(),
            .weekShowString = Platform::Localization::localizedString("Home_Today")};
}

MonthViewState reloadMonthViewState(const MonthViewKind& kind, const ZVWidgetStyleModel& style,
                                    const TaskRowSource& document, MonthViewState state) {
    // Must come first, because the window, grid and strip below all use currentDay. With no stored
    // day the incoming state's day is kept.
    if (appGroupDefaults().string("dateTimeString")) state.currentDay = selectedWidgetDayString();
    if (kind.titlesSelectedDay) state.weekShowString = selectedDayTitle();
    // The grid, the strip and the day list from one walk of the document.
    struct All {
        MonthDayMarks grid;
        WeekStripMarks strip;
        DayList day;
        void add(const ZVWidgetModel& task) {
            grid.add(task);
            strip.add(task);
            day.add(task);
        }
    };
    auto all = document.collect(All{.day = {.style = &style, .window = selectedDayWindow(state.currentDay)}});
    state.dateLists = all.grid.cells(state.currentDay);
    const double now = Platform::Environment::current().now().timeIntervalSince1970;
    // Measured against a time shared through kind, so reloads with different states count
    // together.
    const double elapsed = now - kind.lastReload->load();
    state.weekList = all.strip.cells(state.currentDay);
    // Reloads within one second keep the incoming no-task title and skip the log line; the grid,
    // strip and list are rebuilt regardless.
    if (elapsed > 1) {
        kind.lastReload->store(now);
        state.showNoTaskText = monthNoTaskTitle();
        Platform::Console::log(kind.refreshLine);
    }
    // Comes after the other reads of the collectors, since it empties the day list.
    state.todayLists = std::move(all.day).rows(kind.widgetCode);
    return state;
}

}  // namespace quillet
