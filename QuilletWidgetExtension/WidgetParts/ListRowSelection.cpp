#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"

namespace quillet {

namespace {

bool listsToday(const ZVWidgetStyleModel& style) {
    return style.listType == "0";
}

std::vector<ZVWidgetModel> sourceRows(const ZVWidgetStyleModel& style, const ZVWidgetArrModel& document) {
    if (!listsToday(style)) return document.widgetModelArr;
    return todayDueAndFinishedTasks(WidgetManager::todayTaskArrModel().widgetModelArr);
}

bool passesFilter(const ZVWidgetModel& task, const std::string& category, const std::string& allCategories) {
    if (!task.title || task.title->empty()) return false;
    if (category.empty() || category == allCategories) return true;
    return task.categoryName && *task.categoryName == category;
}

}  // namespace

ZVWidgetArrModel listSourceDocument(const ZVWidgetStyleModel& style) {
    return listsToday(style) ? ZVWidgetArrModel{} : WidgetManager::loadWidgetTaskModel();
}

void storeWidgetFlag(const std::string& key, bool value) {
    auto& defaults = appGroupDefaults();
    if (defaults.object(key) && defaults.boolean(key) == value) return;
    defaults.set(key, value);
}

std::vector<ZVWidgetModel> sampleListRows() {
    std::vector<ZVWidgetModel> rows;
    for (const char* key : {"Widget_NoTaskTitle0", "Widget_NoTaskTitle1", "Widget_NoTaskTitle2"}) {
        ZVWidgetModel row;
        row.title = Platform::Localization::localizedString(key);
        row.isSampleRow = true;
        row.createTime =
            static_cast<int64_t>(std::llround(Platform::Environment::current().now().timeIntervalSince1970));
        rows.push_back(std::move(row));
    }
    return rows;
}

ListRowSelection selectListRows(const ZVWidgetStyleModel& style, const ZVWidgetArrModel& document,
                                const std::optional<ListRowFlagKeys>& flags) {
    const auto allCategories = Platform::Localization::localizedString("HomeCategory_All1");
    std::vector<ZVWidgetModel> unfinished, finished;
    bool anyPassed = false;
    for (auto& task : sourceRows(style, document)) {
        if (!passesFilter(task, style.selTaskCategoryName, allCategories)) continue;
        anyPassed = true;
        (task.isFinish ? finished : unfinished).push_back(std::move(task));
    }
    ListRowSelection selection{std::move(unfinished)};
    if (style.showCompletedTask) {
        for (auto& task : finished) selection.rows.push_back(std::move(task));
    }
    selection.allTasksDone = !style.showCompletedTask && anyPassed && selection.rows.empty();
    if (!flags) return selection;

    storeWidgetFlag(flags->allDone, selection.allTasksDone);
    if (!selection.rows.empty()) {
        storeWidgetFlag(flags->firstData, true);
    } else if (!appGroupDefaults().boolean(flags->firstData)) {
        selection.rows = sampleListRows();
    }
    return selection;
}

bool passesListRowFilter(const ZVWidgetModel& task, const std::string& category, const std::string& allCategories) {
    return passesFilter(task, category, allCategories);
}

}  // namespace quillet
