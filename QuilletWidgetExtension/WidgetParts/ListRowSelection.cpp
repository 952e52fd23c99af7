/*
 * Turns a list widget's style and a source of tasks into the rows of one render. A caller gets the
 * source from listSourceDocument and hands it to selectListRows, which collects it into an
 * unfinished and a finished group, each capped but counted in full, and then joins them. With flag
 * keys the outcome is also stored in the app group, and the stored first-data flag decides whether
 * an empty result gives way to sample rows. The selection and passesListRowFilter share one
 * filter, so they agree on what belongs to a list.
 */
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

#include <cmath>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"

namespace quillet {

namespace {

bool listsToday(const ZVWidgetStyleModel& style) {
    return style.listType == "0";
}

// The rule on what a row holds (a row in memory, or the fields of a streamed row read first), without copying it.
bool passesFilter(bool hasTitle, const std::optional<std::string>& categoryName, const std::string& category,
                  const std::string& allCategories) {
    if (!hasTitle) return false;
    if (category.empty() || category == allCategories) return true;
    // A task without a category fails here: it shows under an empty or "all" selection but not
    // under a named one.
    return categoryName && *categoryName == category;
}

}  // namespace

TaskRowSource listSourceDocument(const ZVWidgetStyleModel& style) {
    return listsToday(style) ? TaskRowSource() : WidgetManager::loadWidgetTaskModel();
}

void storeWidgetFlag(const std::string& key, bool value) {
    auto& defaults = appGroupDefaults();
    // The object check matters for a first false: an absent key also reads as false, so comparing
    // values alone would leave the flag unstored.
    if (defaults.object(key) && defaults.boolean(key) == value) return;
    defaults.deferSet(key, value);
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

ListRowSelection selectListRows(const ZVWidgetStyleModel& style, const TaskRowSource& rows,
                                const std::optional<ListRowFlagKeys>& flags, size_t limit) {
    // Interactive rows are drawn with check boxes: their state is read while the rows are.
    if (rowsAreInteractive(Platform::UI::EnvironmentValues::fromEnvironment())) {
        WidgetManager::prepareRequestPerfectDayLaunchState();
    }
    // Every row is filtered and counted by its times; only the first of each group are taken whole.
    struct Selected {
        // Points at the caller's style, so a Selected must not outlive the call. The "all" text is
        // looked up once and kept, not fetched for each row.
        const ZVWidgetStyleModel* style;
        std::string allCategories;
        TaskRowPrefix unfinished, finished;
        bool anyPassed = false;

        bool wants(const TaskRowTimes& task) {
            if (!passesFilter(task.title.nonEmpty, task.categoryName, style->selTaskCategoryName, allCategories)) {
                return false;
            }
            // Set before the finished split, so a hidden finished task still proves that the
            // filter matched something.
            anyPassed = true;
            return (task.isFinish ? finished : unfinished).counts();
        }
        void add(const ZVWidgetModel& task) { (task.isFinish ? finished : unfinished).rows.push_back(task); }
    };
    const auto source = listsToday(style) ? WidgetManager::todayTaskArrModel() : rows;
    auto selected =
        source.collect(Selected{.style = &style,
                                .allCategories = Platform::Localization::localizedString("HomeCategory_All1"),
                                .unfinished = {.limit = limit},
                                .finished = {.limit = limit}});

    ListRowSelection selection{.rows = std::move(selected.unfinished.rows), .openCount = selected.unfinished.count};
    // Finished rows take the places left over: with a limit of 4, three open and two finished
    // tasks give three open rows and one finished. Both groups are collected up to the limit
    // because the number of open rows is known only at the end.
    if (style.showCompletedTask) {
        for (auto& task : selected.finished.rows) {
            if (selection.rows.size() < limit) selection.rows.push_back(std::move(task));
        }
    }
    const bool anyRow = selected.unfinished.count > 0 || (style.showCompletedTask && selected.finished.count > 0);
    // Two finished tasks with completed ones hidden give true; an empty list, or a category that
    // matches nothing, gives false because anyPassed stays false.
    selection.allTasksDone = !style.showCompletedTask && selected.anyPassed && !anyRow;
    if (!flags) return selection;

    // Stored before sample rows can replace the list, so the flag describes the real tasks.
    storeWidgetFlag(flags->allDone, selection.allTasksDone);
    if (anyRow) {
        storeWidgetFlag(flags->firstData, true);
    } else if (!appGroupDefaults().boolean(flags->firstData)) {
        // The sample rows of a first use count: the list previews the widget ("3" beside its three sample rows).
        selection.rows = sampleListRows();
        selection.openCount = selection.rows.size();
    }
    return selection;
}

bool passesListRowFilter(const ZVWidgetModel& task, const std::string& category, const std::string& allCategories) {
    return passesFilter(task.title && !task.title->empty(), task.categoryName, category, allCategories);
}

}  // namespace quillet
