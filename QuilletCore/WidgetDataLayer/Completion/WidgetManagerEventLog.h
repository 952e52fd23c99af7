#pragma once

#include <mutex>

namespace quillet {
struct WidgetBuriedEvent;
}

// The usage log "WidgetBuriedEvents" of the app group's suite.
namespace quillet::WidgetManager {

// Held by every append to the usage log; never together with the completion lock.
std::mutex& widgetEventLock();
// Appends the event to the usage log under widgetEventLock() and the suite's file lock. A stored log that does
// not decode is left untouched and the event is dropped, with a console line.
void appendWidgetBuriedEvent(const WidgetBuriedEvent& event);
// Appends a "task_finish_click" event stamped now.
void recordTaskFinishClick();

}  // namespace quillet::WidgetManager
