#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"

// The widget extension's usage log: one list of events in the app group's settings suite.

#include <cmath>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"

namespace quillet {

namespace {

// The suite of that name: the app group's suite lives in the shared container, any other in the process's home.
std::shared_ptr<Platform::UserDefaults> suiteNamed(const std::string& suiteName) {
    const auto& env = Platform::Environment::current();
    if (suiteName == kAppGroupIdentifier) {
        return Platform::UserDefaults::suite(suiteName, env.sharedContainer.value_or(env.homeDirectory));
    }
    return Platform::UserDefaults::suite(suiteName, env.homeDirectory);
}

std::optional<std::vector<WidgetBuriedEvent>> decodeEvents(const Platform::PropertyValue::Data& data) {
    return Platform::JSON::decode<std::vector<WidgetBuriedEvent>>(std::string(data.begin(), data.end()),
                                                                  Platform::JSON::Coding::keyed);
}

Platform::PropertyValue::Data encodeEvents(const std::vector<WidgetBuriedEvent>& events) {
    auto text = Platform::JSON::encodeString(events);
    return Platform::PropertyValue::Data(text.begin(), text.end());
}

}  // namespace

int64_t currentWidgetEventId() {
    return Platform::JSON::detail::saturatingInt64(
        std::round(Platform::Environment::current().now().timeIntervalSince1970));
}

std::vector<WidgetBuriedEvent> loadWidgetBuriedEvents(const std::string& suiteName, const std::string& key) {
    auto data = suiteNamed(suiteName)->data(key);
    if (!data) return {};
    return decodeEvents(*data).value_or(std::vector<WidgetBuriedEvent>{});
}

void saveWidgetBuriedEvents(const std::vector<WidgetBuriedEvent>& events, const std::string& suiteName,
                            const std::string& key) {
    suiteNamed(suiteName)->set(key, encodeEvents(events));
}

std::mutex& WidgetManager::widgetEventLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

void WidgetManager::appendWidgetBuriedEvent(const WidgetBuriedEvent& event) {
    std::lock_guard lock(widgetEventLock());
    // One read-modify-write under the suite's file lock, so appends of other processes are kept too. A stored
    // log that does not decode belongs to the phone app to repair: it is left as it is.
    appGroupDefaults().update([&](Platform::UserDefaults::Dictionary& values) {
        std::vector<WidgetBuriedEvent> events;
        if (auto it = values.find(kWidgetBuriedEventsKey); it != values.end()) {
            const auto* data = it->second.get<Platform::PropertyValue::Data>();
            auto stored = data ? decodeEvents(*data) : std::nullopt;
            if (!stored) {
                Platform::Console::log("[WidgetBuriedEvent] The stored events do not decode; the event " +
                                       event.eventName + " is not recorded.");
                return false;
            }
            events = std::move(*stored);
        }
        events.push_back(event);
        values[kWidgetBuriedEventsKey] = encodeEvents(events);
        return true;
    });
}

void WidgetManager::recordTaskFinishClick() {
    ZVWidgetTaskCompletionBuriedEvent event;
    event.eventName = kTaskFinishClickEventName;
    appendWidgetBuriedEvent(event);
}

}  // namespace quillet
