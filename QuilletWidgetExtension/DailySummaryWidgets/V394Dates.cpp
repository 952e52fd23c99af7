/*
 * Supplies the calendar, day keys and date texts of the summary widgets, reading the environment,
 * the app language and the stored weekday setting anew on each call. Calendars follow the app
 * language, whereas localizedDateText, and with it the task time text, follows the device locale.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394Dates.h"

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"

namespace quillet {

using Platform::Calendar;
using Platform::Date;

std::string v394AppLanguageLocale() {
    auto language = Platform::Localization::currentLanguage();
    return language.empty() ? Platform::Environment::current().locale : language;
}

Calendar v394Calendar() {
    auto locale = v394AppLanguageLocale();
    Calendar calendar(Calendar::Identifier::gregorian, Platform::Environment::current().timeZone, locale);
    calendar.setFirstWeekday(resolvedFirstWeekday(appGroupDefaults().integer("currentFristWeekType"), locale));
    return calendar;
}

std::optional<int64_t> monthsFromCurrentMonth(Date to, const Calendar& calendar) {
    auto now = calendar.components(Platform::Environment::current().now());
    auto then = calendar.components(to);
    if (!now.year || !now.month || !then.year || !then.month) return std::nullopt;
    // Both first days are built just to prove that the calendar can form them; the result comes
    // from the year and month fields alone.
    auto first = calendar.date({.year = now.year, .month = now.month, .day = 1});
    auto last = calendar.date({.year = then.year, .month = then.month, .day = 1});
    if (!first || !last) return std::nullopt;
    // From February 2026 to March 2027 this is 1 * 12 + 1 = 13. Widening the year first keeps the
    // arithmetic in 64 bits.
    return (int64_t{*then.year} - *now.year) * 12 + (*then.month - *now.month);
}

std::string V394DayKeyFormatter::string(Date from) const {
    // The fixed locale keeps keys independent of the user's language, so they can be compared as
    // plain strings.
    return Platform::DateFormat::format(from, "yyyyMMdd", "en_US_POSIX", timeZone);
}

V394DayKeyFormatter makeV394DayKeyFormatter(const Calendar& calendar) {
    return {calendar.timeZone()};
}

std::string localizedDateText(Date date, const std::string& dateTemplate) {
    const auto& env = Platform::Environment::current();
    return Platform::DateFormat::format(date, Platform::DateFormat::patternFromTemplate(dateTemplate, env.locale),
                                        env.locale, env.timeZone);
}

std::string v394TaskTimeText(int64_t triggerTime, bool isOnlyDay) {
    // This comes before the all-day test, so an all-day task without a time also reads "Today"
    // rather than a day in 1970.
    if (triggerTime < 1) return Platform::Localization::localizedString("Home_Today");
    auto date = Date::fromSeconds(static_cast<double>(triggerTime));
    if (isOnlyDay) return localizedDateText(date, "MMM d");
    // "j" is the locale's preferred hour cycle: the fields of its short time style.
    return localizedDateText(date, "jmm");
}

}  // namespace quillet
