#pragma once

#include <cstdint>

// Whether finishing a task from a widget makes the day perfect, so the widget opens the phone app to celebrate.
namespace quillet::WidgetManager {

// Whether finishing this occurrence from a widget reaches today's perfect-day goal now. Reads under
// widgetCompletionLock(); writes nothing.
bool shouldOpenAppAfterCompletingTodayTask(int64_t taskCreateTime, int64_t occurrenceTriggerTime);
// Under widgetCompletionLock(): today's summary has rows, none of them open and nothing remaining.
bool allEligibleTodayTasksAreFinishedInCache();

}  // namespace quillet::WidgetManager
