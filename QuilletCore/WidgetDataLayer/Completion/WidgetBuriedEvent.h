#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// The settings key of the widget extension's usage log in the app group's suite.
inline constexpr const char* kWidgetBuriedEventsKey = "WidgetBuriedEvents";
// The event name of a task finished from a widget.
inline constexpr const char* kTaskFinishClickEventName = "task_finish_click";

// Now in whole seconds since 1970, rounded to the nearest second (halves away from zero): an event's id.
int64_t currentWidgetEventId();

// One usage event of the widget extension. The log is a JSON array of these, oldest first, stored as data in
// the settings suite; the phone app reads and clears it.
struct WidgetBuriedEvent {
    int64_t eventId = currentWidgetEventId();
    int64_t updateTime = 0;
    std::string eventName;
    std::optional<std::string> eventValue;
    int64_t status = 0;
    std::string skinId;

    bool operator==(const WidgetBuriedEvent&) const = default;
};

// The finish event's record: the same fields and keys, so both read and write one list.
using ZVWidgetTaskCompletionBuriedEvent = WidgetBuriedEvent;

// The stored list of the named suite; empty when there is none or it does not decode.
std::vector<WidgetBuriedEvent> loadWidgetBuriedEvents(const std::string& suiteName, const std::string& key);
// Replaces the stored list of the named suite.
void saveWidgetBuriedEvents(const std::vector<WidgetBuriedEvent>& events, const std::string& suiteName,
                            const std::string& key);

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<WidgetBuriedEvent> = table(required("eventId", &WidgetBuriedEvent::eventId),
                                                        required("updateTime", &WidgetBuriedEvent::updateTime),
                                                        required("eventName", &WidgetBuriedEvent::eventName),
                                                        field("eventValue", &WidgetBuriedEvent::eventValue),
                                                        required("status", &WidgetBuriedEvent::status),
                                                        required("skinId", &WidgetBuriedEvent::skinId));

}  // namespace quillet::Platform::JSON

// Events and the log, decoded and encoded by WidgetBuriedEvent.cpp.
QUILLET_JSON_EXTERN_CODING(quillet::WidgetBuriedEvent);
QUILLET_JSON_EXTERN_CODING(std::vector<quillet::WidgetBuriedEvent>);
