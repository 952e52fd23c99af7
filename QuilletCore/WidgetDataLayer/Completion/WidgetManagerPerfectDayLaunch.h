#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "QuilletCore/TaskRulesCore/ZVPerfectDayWidgetConfiguration.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"

// Whether finishing a task from a widget makes the day perfect, so the widget opens the phone app to celebrate.
namespace quillet::WidgetManager {

// What the decision reads besides the occurrence itself: today's perfect-day day and settings, and today's
// summary, which is read only when the settings leave a yes possible (celebration on, the day not handled).
struct PerfectDayLaunchState {
    std::string day;  // today's perfect-day identifier
    ZVPerfectDayWidgetConfiguration settings;
    std::optional<TodayTaskSummary> summary;  // none: the settings already answer no
};
PerfectDayLaunchState perfectDayLaunchState();
// The state read once per request and shared by every check box the request renders; read afresh outside a
// request. A completion made in the request forgets it.
std::shared_ptr<const PerfectDayLaunchState> requestPerfectDayLaunchState();
// Within a request whose check boxes are yet to be rendered: starts reading what their state will read (today's
// document, when the settings leave a yes possible), so that it is read while the request reads its list.
void prepareRequestPerfectDayLaunchState();
void forgetRequestPerfectDayLaunchState();

// Whether finishing this occurrence from a widget reaches today's perfect-day goal now. Reads under
// widgetCompletionLock(); writes nothing. The completion metadata is read only when it can change the answer (a
// task-count goal one completion away, and no open row of today for this occurrence).
bool shouldOpenAppAfterCompletingTodayTask(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
// The same decision over a state read earlier (a render reads it once for all of its check boxes).
bool shouldOpenAppAfterCompletingTodayTask(const PerfectDayLaunchState& state, int64_t taskCreateTime,
                                           int64_t occurrenceTriggerTime);
// Under widgetCompletionLock(): today's summary has rows, none of them open and nothing remaining.
bool allEligibleTodayTasksAreFinishedInCache();

}  // namespace quillet::WidgetManager
