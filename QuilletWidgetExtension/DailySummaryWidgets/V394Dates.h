#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"

// The calendars and date texts of the summary widgets. Every call builds its own calendar.
namespace quillet {

// The device's Gregorian calendar in the device time zone with the app language's locale (the device locale when
// the app language is empty) and the first weekday that "currentFristWeekType" and that locale decide.
Platform::Calendar v394Calendar();
// The locale the summary views write texts in: the app language, or the device locale when it is empty.
std::string v394AppLanguageLocale();

// Whole months from the first day of the current month to the first day of the date's month (negative for
// earlier months); none when the calendar cannot form either first day.
std::optional<int64_t> monthsFromCurrentMonth(Platform::Date to, const Platform::Calendar& calendar);

// Writes day keys: "yyyyMMdd" in the locale "en_US_POSIX" and the calendar's time zone.
struct V394DayKeyFormatter {
    std::string timeZone;
    std::string string(Platform::Date from) const;
};
V394DayKeyFormatter makeV394DayKeyFormatter(const Platform::Calendar& calendar);

// The date in the device locale, with the locale's own pattern for the template's fields ("EEE", "MMM d").
std::string localizedDateText(Platform::Date date, const std::string& dateTemplate);

// The time line of a task: the localised "Home_Today" for a time below 1; for an all-day task its day ("MMM d");
// otherwise its time in the device locale's short time style.
std::string v394TaskTimeText(int64_t triggerTime, bool isOnlyDay);

}  // namespace quillet
