/*
 * Stores one pending request as five separate values in the app group's defaults and answers
 * questions about it. A day text decides whether it is still current: every query goes through
 * hasCurrentPerfectDayHomeLaunchRequest first, which deletes a request of another day, so asking
 * can also write. Target matching and the identifier are read after that check has passed.
 */
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"

#include <cmath>
#include <string>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/Foundation/UUID.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"

namespace quillet {

namespace {

// These names are the stored format. A request written under an old name is no longer found once a
// key is renamed, and the tests repeat the names as literal text.
constexpr const char* kLaunchDayKey = "widgetPerfectDayHomeLaunchDayV389";
constexpr const char* kLaunchTimestampKey = "widgetPerfectDayHomeLaunchTimestampV389";
constexpr const char* kLaunchRequestIdentifierKey = "widgetPerfectDayHomeLaunchRequestIdentifierV389";
constexpr const char* kLaunchTaskCreateTimeKey = "widgetPerfectDayHomeLaunchTaskCreateTimeV389";
constexpr const char* kLaunchOccurrenceTriggerTimeKey = "widgetPerfectDayHomeLaunchOccurrenceTriggerTimeV389";

std::string todayLocalDayIdentifier() {
    return ZVPerfectDayPolicy::autoupdatingCurrent().localDayIdentifier(Platform::Environment::current().now());
}

// A stored number as a 64-bit integer; none for anything that is not a number.
std::optional<int64_t> storedInteger(const std::optional<Platform::PropertyValue>& value) {
    if (!value) return std::nullopt;
    // Numbers may come back as integers or reals: 1 and 1.0 both give 1, while the text "1" gives
    // none.
    if (const auto* integer = value->get<int64_t>()) return *integer;
    if (const auto* real = value->get<double>()) return Platform::JSON::detail::saturatingInt64(*real);
    return std::nullopt;
}

std::string storedValueText(const std::optional<Platform::PropertyValue>& value) {
    // A missing value and a type not handled below both become "0", so the identifier built from
    // this text always has a last part.
    if (!value) return "0";
    if (const auto* text = value->get<std::string>()) return *text;
    if (const auto* integer = value->get<int64_t>()) return std::to_string(*integer);
    if (const auto* real = value->get<double>()) return Platform::JSON::detail::numberText(*real);
    if (const auto* flag = value->get<bool>()) return *flag ? "1" : "0";
    return "0";
}

}  // namespace

void WidgetManager::requestPerfectDayHomeLaunch(int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    auto& defaults = appGroupDefaults();
    auto now = Platform::Environment::current().now();
    // Rounded down to whole seconds, so 1709659800.75 is stored as 1709659800.
    auto moment = Platform::JSON::detail::saturatingInt64(std::floor(now.timeIntervalSince1970));
    // The day comes from the rounded moment, not from a second reading of the clock, so day and
    // time stamp can't fall on different sides of midnight.
    auto day = ZVPerfectDayPolicy::autoupdatingCurrent().localDayIdentifier(Platform::Date::fromSeconds(moment));
    defaults.set(kLaunchDayKey, day);
    defaults.set(kLaunchTimestampKey, moment);
    // New for each call, which lets a reader tell two requests for the same task and occurrence
    // apart.
    defaults.set(kLaunchRequestIdentifierKey, Platform::UUID::randomString());
    defaults.set(kLaunchTaskCreateTimeKey, taskCreateTime);
    defaults.set(kLaunchOccurrenceTriggerTimeKey, occurrenceTriggerTime);
    defaults.synchronize();
}

void WidgetManager::clearPerfectDayHomeLaunchRequest() {
    auto& defaults = appGroupDefaults();
    // This list must match what requestPerfectDayHomeLaunch sets, or a value would outlive its
    // request.
    for (const char* key : {kLaunchDayKey, kLaunchTimestampKey, kLaunchRequestIdentifierKey, kLaunchTaskCreateTimeKey,
                            kLaunchOccurrenceTriggerTimeKey}) {
        defaults.remove(key);
    }
    defaults.synchronize();
}

bool WidgetManager::hasCurrentPerfectDayHomeLaunchRequest() {
    auto& defaults = appGroupDefaults();
    auto day = defaults.string(kLaunchDayKey);
    // Without a day nothing is cleared, even if other keys are present.
    if (!day) return false;
    // Any difference counts, not just an earlier day, so a change of time zone can end a request
    // too.
    if (*day != todayLocalDayIdentifier()) {
        clearPerfectDayHomeLaunchRequest();
        return false;
    }
    // Presence is enough; the type and value of the time stamp are not examined.
    return defaults.object(kLaunchTimestampKey).has_value();
}

bool WidgetManager::isCurrentPerfectDayHomeLaunchTarget(int64_t taskCreateTime, int64_t occurrenceTriggerTime) {
    if (!hasCurrentPerfectDayHomeLaunchRequest()) return false;
    auto& defaults = appGroupDefaults();
    auto createTime = storedInteger(defaults.object(kLaunchTaskCreateTimeKey));
    auto triggerTime = storedInteger(defaults.object(kLaunchOccurrenceTriggerTimeKey));
    // An empty optional never equals a number, so a missing or non-numeric value matches no task,
    // not even one with time 0.
    return createTime == taskCreateTime && triggerTime == occurrenceTriggerTime;
}

std::optional<std::string> WidgetManager::currentPerfectDayHomeLaunchRequestIdentifier() {
    if (!hasCurrentPerfectDayHomeLaunchRequest()) return std::nullopt;
    auto& defaults = appGroupDefaults();
    if (auto identifier = defaults.string(kLaunchRequestIdentifierKey)) return identifier;
    // Built from stored values alone, so repeated calls give the same identifier while the request
    // stays unchanged.
    return "legacy-" + defaults.string(kLaunchDayKey).value_or("") + "-" +
           storedValueText(defaults.object(kLaunchTimestampKey));
}

}  // namespace quillet
