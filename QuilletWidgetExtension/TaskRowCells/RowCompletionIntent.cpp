/*
 * Turns a row intent's invocation values into a task completion change. assign fills the fields,
 * perform passes them to the virtual toggle, and the base toggle refuses a missing task before
 * calling performRowTaskToggle. The fields must therefore be set before perform runs.
 */
#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

#include "Platform/Foundation/Error.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

AppIntents::Parameters RowCompletionIntent::parameters() const {
    AppIntents::Parameters values{{"targetIsFinish", targetIsFinish}};
    // Left out when unset, so handing these values to assign on a new intent leaves its task unset
    // too.
    if (taskCreateTime) values.emplace("taskCreateTime", *taskCreateTime);
    return values;
}

std::vector<AppIntents::ParameterDescription> RowCompletionIntent::parameterDescriptions() const {
    return {{.name = "taskCreateTime", .title = "taskCreateTime", .type = AppIntents::ParameterType::integer},
            {.name = "targetIsFinish", .title = "targetIsFinish", .type = AppIntents::ParameterType::boolean}};
}

void RowCompletionIntent::assign(const AppIntents::Parameters& parameters) {
    // An absent key leaves the field as it was, so a second assign can keep values from the first.
    if (auto value = AppIntents::parameter<int64_t>(parameters, "taskCreateTime")) taskCreateTime = *value;
    if (auto value = AppIntents::parameter<bool>(parameters, "targetIsFinish")) targetIsFinish = *value;
}

AppIntents::IntentResult RowCompletionIntent::perform() {
    return toggle(taskCreateTime, targetIsFinish);
}

AppIntents::IntentResult RowCompletionIntent::toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish) {
    // The parameter has no default: an intent run without it names no task.
    if (!taskCreateTime) throw Platform::Error(typeName(), 1, "taskCreateTime is missing");
    return performRowTaskToggle(*taskCreateTime, targetIsFinish);
}

AppIntents::IntentResult performRowTaskToggle(int64_t taskCreateTime, bool targetIsFinish) {
    // The click is recorded under the event-log lock and released before the completion takes its own lock.
    if (targetIsFinish) WidgetManager::recordTaskFinishClick();
    // Runs for reopening too; only the click record depends on targetIsFinish.
    WidgetManager::applyWidgetTaskCompletion(taskCreateTime, targetIsFinish);
    return {};
}

}  // namespace quillet
