/*
 * Judges whether one more completion reaches today's goal, from the cached summary, the task's
 * metadata and the stored perfect-day settings. The question has to be asked before the completion
 * is written, because it looks for a row that is still open. A second check tells whether today's
 * rows are all finished already.
 */
#include "QuilletCore/WidgetDataLayer/WidgetManagerPerfectDayLaunch.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayWidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerTodayLists.h"

namespace quillet {

bool WidgetManager::shouldOpenAppAfterCompletingTodayTask(int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    // Held over both reads, so no completion under the same lock can change the documents between
    // the metadata and the summary.
    std::lock_guard lock(widgetCompletionLock());
    auto metadata = taskCompletionMetadata(taskCreateTime, occurrenceTriggerTime);
    auto summary = todayTaskSummary();
    bool openRowOfToday =
        summary.rows && std::any_of(summary.rows->begin(), summary.rows->end(), [&](const auto& row) {
            // The time must match exactly; unlike the metadata, this has no fallback to another
            // occurrence.
            return !row.isFinish && row.createTime == taskCreateTime && row.effectiveTime() == occurrenceTriggerTime;
        });
    auto day = ZVPerfectDayPolicy::autoupdatingCurrent().localDayIdentifier(Platform::Environment::current().now());
    auto settings = ZVPerfectDayWidgetConfiguration::load(day, appGroupDefaults());

    int64_t soFar = 0, goal = 0;
    bool counts = false;
    if (settings.goal.kind == ZVPerfectDayGoal::Kind::allTasks) {
        if (!summary.rows || summary.eligible < 1) return false;
        soFar = summary.completed;
        goal = summary.eligible;
        counts = openRowOfToday;
    } else {
        soFar = summary.rows ? summary.completed : 0;
        if (settings.liveCompletedTodayDayIdentifier == day && settings.liveCompletedTodayCount) {
            // The live count is used only when stored for today, and only raises the figure: 2 in
            // the summary and 4 live give 4.
            soFar = std::max(soFar, *settings.liveCompletedTodayCount);
        }
        goal = clampedGoalTaskCount(settings.goal.count);
        // With a count goal, a task outside today's rows also counts, provided its occurrence was
        // found and not yet finished.
        counts = openRowOfToday || (metadata && !metadata->wasFinishedBefore);
    }
    // This completion must be the one that reaches the goal.
    bool reachesGoal = soFar < goal && soFar >= goal - 1;
    // For a goal of 5, only a count of 4 passes: 3 falls short and 5 is already there. A day
    // already marked as handled is not celebrated again.
    return reachesGoal && counts && settings.celebrationEnabled && settings.handledLocalDayIdentifier != day;
}

bool WidgetManager::allEligibleTodayTasksAreFinishedInCache() {
    std::lock_guard lock(widgetCompletionLock());
    auto summary = todayTaskSummary();
    // An empty list is not a finished day, hence the explicit check before all_of, which is true
    // for no rows.
    return summary.rows && !summary.rows->empty() && summary.remaining == 0 &&
           std::all_of(summary.rows->begin(), summary.rows->end(), [](const auto& row) { return row.isFinish; });
}

}  // namespace quillet
