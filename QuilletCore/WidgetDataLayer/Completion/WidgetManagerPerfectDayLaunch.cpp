/*
 * Decides whether finishing one task occurrence from a widget makes today perfect, and so whether
 * the app should open. The settings are read first, and today's summary joins them when they still
 * allow a yes; the decision then works on that state, with a last look at the completion metadata
 * for some task-count goals. Within a request the state lives in the request scope: it may be read
 * ahead, is filled on the first ask, and is dropped by the forget call so that the next ask reads
 * again.
 */
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"

namespace quillet {

namespace {

// Today's perfect-day day and settings, without the summary.
WidgetManager::PerfectDayLaunchState launchSettings() {
    WidgetManager::PerfectDayLaunchState state;
    // The day comes first because the settings are loaded for it and their handled day is compared
    // with it.
    state.day = ZVPerfectDayPolicy::autoupdatingCurrent().localDayIdentifier(Platform::Environment::current().now());
    state.settings = ZVPerfectDayWidgetConfiguration::load(state.day, appGroupDefaults());
    return state;
}

// Only with celebration on and the day not handled can a completion open the app: only then is the summary read.
bool readsSummary(const WidgetManager::PerfectDayLaunchState& state) {
    // A handled identifier of another day does not block: with "2026-03-14" stored and today
    // "2026-03-15", the summary is read.
    return state.settings.celebrationEnabled && state.settings.handledLocalDayIdentifier != state.day;
}

}  // namespace

WidgetManager::PerfectDayLaunchState WidgetManager::perfectDayLaunchState() {
    // shouldOpenAppAfterCompletingTodayTask() calls this with the lock already held, so the lock
    // must stay re-entrant on one thread. It covers both reads, so a completion under the same
    // lock cannot fall between settings and summary.
    std::lock_guard lock(widgetCompletionLock());
    auto state = launchSettings();
    if (readsSummary(state)) state.summary = todayTaskSummary();
    return state;
}

namespace {

struct RequestPerfectDayLaunchState {
    std::shared_ptr<const WidgetManager::PerfectDayLaunchState> state;
};

}  // namespace

std::shared_ptr<const WidgetManager::PerfectDayLaunchState> WidgetManager::requestPerfectDayLaunchState() {
    auto* request = Platform::RequestScope::value<RequestPerfectDayLaunchState>();
    if (!request) return std::make_shared<const PerfectDayLaunchState>(perfectDayLaunchState());
    if (!request->state) request->state = std::make_shared<const PerfectDayLaunchState>(perfectDayLaunchState());
    return request->state;
}

void WidgetManager::prepareRequestPerfectDayLaunchState() {
    auto* request = Platform::RequestScope::value<RequestPerfectDayLaunchState>();
    if (!request || request->state) return;
    if (readsSummary(launchSettings())) startReadingTodayDocument();
}

void WidgetManager::forgetRequestPerfectDayLaunchState() {
    // Holders of the earlier pointer keep their state; it is shared, not cleared in place.
    if (auto* request = Platform::RequestScope::value<RequestPerfectDayLaunchState>()) request->state.reset();
}

bool WidgetManager::shouldOpenAppAfterCompletingTodayTask(int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    std::lock_guard lock(widgetCompletionLock());
    return shouldOpenAppAfterCompletingTodayTask(perfectDayLaunchState(), taskCreateTime, occurrenceTriggerTime);
}

bool WidgetManager::shouldOpenAppAfterCompletingTodayTask(const PerfectDayLaunchState& state, int64_t taskCreateTime,
                                                          int64_t occurrenceTriggerTime) {
    // Without celebration, or with the day handled already, nothing else can make the answer yes.
    if (!state.summary) return false;
    std::lock_guard lock(widgetCompletionLock());
    const auto& summary = *state.summary;
    const auto& settings = state.settings;
    bool openRowOfToday = summary.rows && summary.rows->containsOpen(taskCreateTime, occurrenceTriggerTime);

    int64_t soFar = 0, goal = 0;
    if (settings.goal.kind == ZVPerfectDayGoal::Kind::allTasks) {
        if (!summary.rows || summary.eligible < 1) return false;
        soFar = summary.completed;
        goal = summary.eligible;
    } else {
        // Without rows the count starts at 0, and a live count dated today can still raise it: 0
        // from the rows and 2 live give 2.
        soFar = summary.rows ? summary.completed : 0;
        if (settings.liveCompletedTodayDayIdentifier == state.day && settings.liveCompletedTodayCount) {
            soFar = std::max(soFar, *settings.liveCompletedTodayCount);
        }
        goal = clampedGoalTaskCount(settings.goal.count);
    }
    // This completion must be the one that reaches the goal.
    if (soFar >= goal || soFar < goal - 1) return false;
    if (openRowOfToday) return true;
    if (settings.goal.kind == ZVPerfectDayGoal::Kind::allTasks) return false;
    // A task-count goal also counts an occurrence known only to the other documents, unless it was finished.
    auto metadata = taskCompletionMetadata(taskCreateTime, occurrenceTriggerTime);
    return metadata && !metadata->wasFinishedBefore;
}

bool WidgetManager::allEligibleTodayTasksAreFinishedInCache() {
    std::lock_guard lock(widgetCompletionLock());
    auto summary = todayTaskSummary();
    // The count check keeps a today without tasks from passing as a finished one.
    return summary.rows && summary.rows->count > 0 && summary.remaining == 0 && summary.rows->open.empty();
}

}  // namespace quillet
