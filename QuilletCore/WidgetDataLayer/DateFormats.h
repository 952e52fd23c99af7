#pragma once

// Dates shown the way the user chose ("currentDateFormat", "currentFristWeekType") in the app language, and the
// calendar steps the widgets lay out days with. Every call reads the settings and the app language anew.
//
// "In the app language" means the language's own month names, digits and calendar: a Persian app language shows
// Persian years and months, a Thai one Buddhist years; texts shown with a month grid keep the words and digits but
// count in the grid's Gregorian calendar (ShownCalendar). The calendar steps count in the device's Gregorian
// calendar.
//
// Three pattern rules hold for every operation here:
// - operations marked "substitutes" treat the pattern "yyyy/MM/dd" as the user's date pattern;
// - day and month keys ("yyyyMMdd", "yyyyMM") are machine texts: always "en_US_POSIX" digits and the Gregorian
//   calendar in the device time zone, whatever the app language;
// - day texts, the days the widgets store, compare and link in the user's pattern, are written and read by
//   WidgetDayText (Gregorian, "en_US_POSIX" digits) in every language.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"

namespace quillet {

// A day of a week row: "day" (the date in the user's pattern) and "week" (the weekday's name).
using WeekItem = std::map<std::string, std::string>;

// The calendar a shown date counts in; both write the app language's words and digits.
enum class ShownCalendar {
    // The app language's own calendar: Persian years and months for "fa", Buddhist years for "th".
    appLanguage,
    // The device's Gregorian calendar, which the month grids lay their days out in: a text shown with a grid names
    // the grid's month and day ("۲۰۲۶-۰۳" over the March 2026 grid in Persian, not Esfand 1404).
    monthGrid,
};

// "yyyy/MM/dd" for setting 0 (or none), "dd/MM/yyyy" for 1, "MM/dd/yyyy" for any other value.
std::string userDatePattern();

// The time formatted with the pattern as given, in the app language; "" for the timestamps 0 and -1.
std::string widgetDateString(int64_t fromTimestamp, const std::string& format);
// The time formatted in the app language (substitutes).
std::string localizedDateString(int64_t timestamp, const std::string& format);
// Now formatted in the app language (substitutes).
std::string todayString(const std::string& format, ShownCalendar calendar = ShownCalendar::appLanguage);
// The day a day text names formatted with the format in the app language (substitutes); now when the text names
// no day.
std::string reformatDateString(const std::string& text, const std::string& format,
                               ShownCalendar calendar = ShownCalendar::appLanguage);
// The start of the day a day text names (WidgetDayText::day); none when it names none.
std::optional<Platform::Date> parseUserDateString(const std::string& text);
// A day text as a widget shows it: its day in the user's pattern in the app language, or the text itself when it
// names no day.
std::string shownDayText(const std::string& dayText);
// Whether a month-and-day text ("dd/MM" for setting 1, else "MM/dd", in the app language's calendar) names today;
// false, after a console line, when it names no day of that calendar.
bool isToday(const std::string& monthDayString);
// isToday of a day text that formatting a time in the pattern gave, in the app language. In the pattern isToday
// reads with, such a text reads back as its own month and day: it names today exactly when it is today's text, and
// is compared so, without ICU's date parser (whose first use costs a process milliseconds). Any other is read.
bool isTodayDayText(const std::string& dayText, const std::string& pattern);
// The local start of the day a day text names; none, after a console line, when it names none.
std::optional<double> startOfDayTimestamp(const std::string& fromDateString);

Platform::Date startOfMonth(Platform::Date forDate);
Platform::Date startOfToday();
// The date moved by calendar months; a day missing from the target month becomes its last day. Now when the
// calendar has no answer.
Platform::Date addingMonths(int64_t months, Platform::Date to);
// Empty cells (0 ... 6) before the 1st of the date's month in a week row starting on the first weekday.
int leadingDaysOfMonth(Platform::Date forDate);
// The seven days of the week containing the date, from the first weekday, as day texts; empty when the calendar
// cannot form them. Weekday names are the fixed Chinese ones.
std::vector<WeekItem> weekDayItems(Platform::Date containing);

}  // namespace quillet

// Date texts in the user's pattern and the app language that belong to WidgetManager.
namespace quillet::WidgetManager {

// The text read as a day text in the input pattern and formatted with the output pattern in the app language; the
// locale identifier is not used. None, after a console line, when the text does not read.
std::optional<std::string> weekdayName(const std::string& from, const std::string& inputFormat,
                                       const std::string& outputFormat, const std::string& localeIdentifier);
// The month and day of the day a day text names, in the app language ("dd/MM" for setting 1, else "MM/dd"); none
// when it names none.
std::optional<std::string> removeYear(const std::string& from, ShownCalendar calendar = ShownCalendar::appLanguage);

}  // namespace quillet::WidgetManager
