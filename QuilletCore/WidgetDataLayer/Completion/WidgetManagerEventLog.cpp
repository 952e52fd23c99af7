#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"

// The widget extension's usage log: one list of events in the app group's settings suite.

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/RequestScope.h"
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

// The events a request appended and has yet to write; whether their loss to a log that does not decode was told.
struct RequestWidgetBuriedEvents {
    std::vector<WidgetBuriedEvent> pending;
    std::shared_ptr<bool> lossReported = std::make_shared<bool>(false);
};

// Appends to the stored log; false when it does not decode (reported through report).
bool appendTo(Platform::PropertyValue::Dictionary& values, const std::vector<WidgetBuriedEvent>& events,
              const std::function<void(const std::string&)>& report) {
    if (events.empty()) return false;
    std::vector<WidgetBuriedEvent> log;
    if (auto it = values.find(kWidgetBuriedEventsKey); it != values.end()) {
        // A stored log that does not decode belongs to the phone app to repair: it is left as it is.
        const auto* data = it->second.get<Platform::PropertyValue::Data>();
        auto stored = data ? decodeEvents(*data) : std::nullopt;
        if (!stored) {
            std::string names;
            for (const auto& event : events) names += (names.empty() ? "" : ", ") + event.eventName;
            report("[WidgetBuriedEvent] The stored events do not decode; the event " + names + " is not recorded.");
            return false;
        }
        log = std::move(*stored);
    }
    log.insert(log.end(), events.begin(), events.end());
    values[kWidgetBuriedEventsKey] = encodeEvents(log);
    return true;
}

void reportToConsole(const std::string& line) {
    Platform::Console::log(line);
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
    if (auto* request = Platform::RequestScope::value<RequestWidgetBuriedEvents>()) {
        request->pending.push_back(event);
        // The request reads the log with its events at once; the write runs again on the newest log, and tells a
        // loss once.
        appGroupDefaults().deferUpdate(
            kWidgetBuriedEventsKey,
            [events = request->pending, told = request->lossReported](Platform::PropertyValue::Dictionary& values) {
                return appendTo(values, events, [&](const std::string& line) {
                    if (!std::exchange(*told, true)) reportToConsole(line);
                });
            });
        return;
    }
    std::lock_guard lock(widgetEventLock());
    // One read-modify-write under the suite's file lock, so appends of other processes are kept too.
    appGroupDefaults().update(
        [&](Platform::PropertyValue::Dictionary& values) { return appendTo(values, {event}, reportToConsole); });
}

std::vector<WidgetBuriedEvent> WidgetManager::requestPendingWidgetBuriedEvents() {
    auto* request = Platform::RequestScope::value<RequestWidgetBuriedEvents>();
    return request ? request->pending : std::vector<WidgetBuriedEvent>{};
}

void WidgetManager::takeOverRequestPendingWidgetBuriedEvents() {
    auto* request = Platform::RequestScope::value<RequestWidgetBuriedEvents>();
    if (!request || request->pending.empty()) return;
    request->pending.clear();
    appGroupDefaults().cancelDeferredUpdate(kWidgetBuriedEventsKey);
}

bool WidgetManager::appendWidgetBuriedEvents(Platform::PropertyValue::Dictionary& values,
                                             const std::vector<WidgetBuriedEvent>& events) {
    return appendTo(values, events, reportToConsole);
}

void WidgetManager::recordTaskFinishClick() {
    ZVWidgetTaskCompletionBuriedEvent event;
    event.eventName = kTaskFinishClickEventName;
    appendWidgetBuriedEvent(event);
}

}  // namespace quillet
