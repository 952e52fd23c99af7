/*
 * Tries the setting, then the locale's language, then the calendar, and falls back to 1 so that
 * the result stays within 1 to 7.
 */
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"

#include <exception>

#include "Platform/Foundation/Calendar.h"

namespace quillet {

int resolvedFirstWeekday(int64_t setting, const std::string& locale) {
    if (setting >= 1 && setting <= 7) return static_cast<int>(setting);
    // Only two letters are compared, so "ru-Cyrl-UA" matches too.
    if (locale.size() >= 2 && (locale[0] == 'r' || locale[0] == 'R') && (locale[1] == 'u' || locale[1] == 'U')) {
        return 2;
    }
    try {
        int weekday = Platform::Calendar(Platform::Calendar::Identifier::gregorian, "UTC", locale).firstWeekday();
        return weekday >= 1 && weekday <= 7 ? weekday : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

}  // namespace quillet
