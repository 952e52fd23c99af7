/*
 * Builds the check box button and picks its intent from the perfect-day state shared by the
 * request, so a list of rows does not read it again for each row.
 */
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetTaskCompletionButton.h"

#include "Platform/UI/IntentButton.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"

namespace quillet {

Platform::UI::View ZVWidgetTaskCompletionButton::body(const Platform::UI::EnvironmentValues&) const {
    // The order matters: a tap that reopens a task stops at targetIsFinish and never causes the
    // state to be read.
    if (targetIsFinish && WidgetManager::shouldOpenAppAfterCompletingTodayTask(
                              *WidgetManager::requestPerfectDayLaunchState(), taskCreateTime, occurrenceTriggerTime)) {
        return Platform::UI::Button(
            ZVWidgetLastTaskCompletionIntent(taskCreateTime, occurrenceTriggerTime).invocation(), label);
    }
    return Platform::UI::Button(
        ZVWidgetTaskCompletionIntent(taskCreateTime, targetIsFinish, occurrenceTriggerTime).invocation(), label);
}

}  // namespace quillet
