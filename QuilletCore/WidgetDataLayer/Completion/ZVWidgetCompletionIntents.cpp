/*
 * Turns a tap on a widget check box into a completion, through two intents that share one helper.
 * Each packs its fields into named parameters, and the registered factories rebuild it from them
 * before perform() runs. The plain intent finishes or reopens an occurrence; the last-task intent
 * always finishes, and first asks whether that reaches the perfect-day goal, so that it can pass
 * on a callback that leaves the launch request. In both, a finish event is recorded ahead of the
 * completion.
 */
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"

namespace quillet {

namespace {

namespace AppIntents = Platform::AppIntents;

// These keys are written by parameters() and read by the factories below; if the two sides
// differed, the factories would fall back to 0 or false.
constexpr const char* kTaskCreateTime = "taskCreateTime";
constexpr const char* kTargetIsFinish = "targetIsFinish";
constexpr const char* kOccurrenceTriggerTime = "occurrenceTriggerTime";

// The completion as both intents run it: the event lock and the completion lock are taken one after the other,
// never nested.
AppIntents::IntentResult complete(int64_t taskCreateTime, int64_t occurrenceTriggerTime, bool isFinish,
                                  const std::function<void()>& onCompletionCandidateEnqueued) {
    bool done = WidgetManager::updateTaskFinishedInAllWidgetCaches(taskCreateTime, occurrenceTriggerTime, isFinish,
                                                                   onCompletionCandidateEnqueued);
    // On a Mac a false result becomes an error. Elsewhere it is passed over and the intent ends
    // normally, so there a failure shows just when the update itself throws.
    if (!done && Platform::Environment::current().isiOSAppOnMac) throw Platform::Error("ZVMacWidgetMutation", 1);
    return {};
}

}  // namespace

AppIntents::Parameters ZVWidgetTaskCompletionIntent::parameters() const {
    return {{kTaskCreateTime, taskCreateTime},
            {kTargetIsFinish, targetIsFinish},
            {kOccurrenceTriggerTime, occurrenceTriggerTime}};
}

std::vector<AppIntents::ParameterDescription> ZVWidgetTaskCompletionIntent::parameterDescriptions() const {
    return {
        {.name = kTaskCreateTime, .title = kTaskCreateTime, .type = AppIntents::ParameterType::integer},
        {.name = kTargetIsFinish, .title = kTargetIsFinish, .type = AppIntents::ParameterType::boolean},
        {.name = kOccurrenceTriggerTime, .title = kOccurrenceTriggerTime, .type = AppIntents::ParameterType::integer}};
}

AppIntents::IntentResult ZVWidgetTaskCompletionIntent::perform() {
    // Reopening records no event. A finish does so before the change, so the event stays even if
    // the completion then fails.
    if (targetIsFinish) WidgetManager::recordTaskFinishClick();
    return complete(taskCreateTime, occurrenceTriggerTime, targetIsFinish, {});
}

AppIntents::Parameters ZVWidgetLastTaskCompletionIntent::parameters() const {
    return {{kTaskCreateTime, taskCreateTime}, {kOccurrenceTriggerTime, occurrenceTriggerTime}};
}

std::vector<AppIntents::ParameterDescription> ZVWidgetLastTaskCompletionIntent::parameterDescriptions() const {
    return {
        {.name = kTaskCreateTime, .title = kTaskCreateTime, .type = AppIntents::ParameterType::integer},
        {.name = kOccurrenceTriggerTime, .title = kOccurrenceTriggerTime, .type = AppIntents::ParameterType::integer}};
}

AppIntents::IntentResult ZVWidgetLastTaskCompletionIntent::perform() {
    // Decided before anything is written; another completion may run between the decision and this one.
    bool reachesGoal = WidgetManager::shouldOpenAppAfterCompletingTodayTask(taskCreateTime, occurrenceTriggerTime);
    WidgetManager::recordTaskFinishClick();
    // Stays empty when the goal is not reached; the task is still finished, but no launch request
    // is left.
    std::function<void()> requestLaunch;
    if (reachesGoal) {
        // The callback reads the fields through this, so it must not outlive the intent.
        requestLaunch = [this] { WidgetManager::requestPerfectDayHomeLaunch(taskCreateTime, occurrenceTriggerTime); };
    }
    return complete(taskCreateTime, occurrenceTriggerTime, true, requestLaunch);
}

void registerWidgetCompletionIntents(AppIntents::IntentRegistry& registry) {
    registry.add(ZVWidgetTaskCompletionIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<ZVWidgetTaskCompletionIntent>();
        // Absent parameters give the same values as a default-made intent, so a missing
        // targetIsFinish means reopen.
        intent->taskCreateTime = AppIntents::parameter<int64_t>(parameters, kTaskCreateTime).value_or(0);
        intent->targetIsFinish = AppIntents::parameter<bool>(parameters, kTargetIsFinish).value_or(false);
        intent->occurrenceTriggerTime = AppIntents::parameter<int64_t>(parameters, kOccurrenceTriggerTime).value_or(0);
        return intent;
    });
    // There is no targetIsFinish to read, as perform() passes true itself.
    registry.add(ZVWidgetLastTaskCompletionIntent::kTypeName, [](const AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<ZVWidgetLastTaskCompletionIntent>();
        intent->taskCreateTime = AppIntents::parameter<int64_t>(parameters, kTaskCreateTime).value_or(0);
        intent->occurrenceTriggerTime = AppIntents::parameter<int64_t>(parameters, kOccurrenceTriggerTime).value_or(0);
        return intent;
    });
}

}  // namespace quillet
