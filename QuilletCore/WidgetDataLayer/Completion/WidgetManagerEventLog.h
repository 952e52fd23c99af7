#pragma once

#include <mutex>
#include <vector>

#include "Platform/Foundation/PropertyList.h"

namespace quillet {
struct WidgetBuriedEvent;
}

// The usage log "WidgetBuriedEvents" of the app group's suite.
namespace quillet::WidgetManager {

// Held by every append to the usage log outside a request; never together with the completion lock.
std::mutex& widgetEventLock();
// Appends the event to the usage log. Within a request it is written when the request ends, in the one settings
// write of the request (or with a completion's change, which takes it over); outside one at once, under
// widgetEventLock() and the suite's file lock. A stored log that does not decode is left untouched and the event is
// dropped, with a console line.
void appendWidgetBuriedEvent(const WidgetBuriedEvent& event);
// Appends a "task_finish_click" event stamped now.
void recordTaskFinishClick();

// The events this request appended that are not written yet.
std::vector<WidgetBuriedEvent> requestPendingWidgetBuriedEvents();
// Takes them over from the request, whose end then writes none of them: the caller writes them itself.
void takeOverRequestPendingWidgetBuriedEvents();
// Appends the events to the log among the stored settings; false, leaving the values as they were (with a console
// line), when the stored log does not decode or there is nothing to append.
bool appendWidgetBuriedEvents(Platform::PropertyValue::Dictionary& values,
                              const std::vector<WidgetBuriedEvent>& events);

}  // namespace quillet::WidgetManager
