/*
 * Performs one step of the paging arrows as a single update: perform() passes the settings suite a
 * function that reads the stored offset, has switchedOffset() add and limit it, and returns the
 * value to store. The parameter methods use the same key for the step, so a button's invocation
 * can carry it.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002SwitchIntent.h"

#include <algorithm>
#include <limits>

#include "Platform/Foundation/UserDefaults.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"

namespace quillet {

namespace AppIntents = Platform::AppIntents;

AppIntents::Parameters ZuvoLargeMonth33002SwitchIntent::parameters() const {
    if (!delta) return {};
    return {{kDelta, *delta}};
}

std::vector<AppIntents::ParameterDescription> ZuvoLargeMonth33002SwitchIntent::parameterDescriptions() const {
    return {{.name = kDelta, .title = "Widget_33002_SwitchMonthDelta", .type = AppIntents::ParameterType::integer}};
}

int64_t ZuvoLargeMonth33002SwitchIntent::switchedOffset(int64_t offset, int64_t delta) {
    int64_t sum = 0;
    if (__builtin_add_overflow(offset, delta, &sum)) {
        // Overflow needs two operands of the same sign, so delta's sign tells which end was
        // passed: max + 1 gives max here and 600 after the clamp.
        sum = delta > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return std::clamp(sum, -kMaximumOffset, kMaximumOffset);
}

AppIntents::IntentResult ZuvoLargeMonth33002SwitchIntent::perform() {
    const int64_t step = delta.value_or(0);
    updateAppGroupSetting(kMonthOffsetKey, [step](const std::optional<Platform::PropertyValue>& stored) {
        return Platform::PropertyValue(switchedOffset(Platform::UserDefaults::integerValue(stored), step));
    });
    WidgetManager::reloadWidgetWithKind(kWidgetKind);  // only once the offset is stored: a failed write throws
    return {};
}

}  // namespace quillet
