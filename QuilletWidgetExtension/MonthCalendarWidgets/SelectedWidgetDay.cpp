/*
 * Both functions read the day text stored under "dateTimeString" in the app group defaults and
 * fall back to today when none is stored.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/SelectedWidgetDay.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"

namespace quillet {

std::string selectedWidgetDayString() {
    if (auto stored = appGroupDefaults().string("dateTimeString")) return *stored;
    return todayString(userDatePattern());
}

std::string selectedDayTitle() {
    const auto today = Platform::Localization::localizedString("Home_Today");
    auto stored = appGroupDefaults().string("dateTimeString");
    if (!stored) return today;
    const auto& env = Platform::Environment::current();
    const auto pattern = userDatePattern();
    // Today is recognised by its text, not as a date: on 15 March 2026 a stored "2026/03/15"
    // matches only while the user's pattern writes the day the same way.
    if (*stored == Platform::DateFormat::format(env.now(), pattern, env.locale, env.timeZone)) return today;
    return WidgetManager::weekdayName(*stored, pattern, "EEEE", env.locale).value_or(today);
}

}  // namespace quillet
