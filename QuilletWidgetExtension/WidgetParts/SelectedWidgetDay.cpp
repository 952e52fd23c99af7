#include "QuilletWidgetExtension/WidgetParts/SelectedWidgetDay.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

namespace quillet {

std::string selectedWidgetDayString() {
    const auto dayText = WidgetDayText::current();
    auto stored = appGroupDefaults().string("dateTimeString");
    if (!stored) return dayText.today();
    // A day an earlier version stored in the app language's style is compared and linked as the day text of its
    // day; a text that names no day stays as it is (it selects nothing).
    return dayText.rewritten(*stored).value_or(*stored);
}

std::string selectedDayTitle() {
    const auto today = Platform::Localization::localizedString("Home_Today");
    auto stored = appGroupDefaults().string("dateTimeString");
    if (!stored) return today;
    // Today's text, or a text an earlier version wrote for today in another style.
    const auto dayText = WidgetDayText::current();
    if (*stored == dayText.today() || dayText.day(*stored) == dayText.day(dayText.today())) return today;
    return WidgetManager::weekdayName(*stored, dayText.pattern(), "EEEE", Platform::Environment::current().locale)
        .value_or(today);
}

}  // namespace quillet
