#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Date.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Calendar;
class SimpleDateFormat;
U_NAMESPACE_END

namespace quillet::Platform {

enum class CalendarUnit { era, year, month, day, hour, minute, second, weekday, weekOfYear };

// Calendar fields of a date. weekday is 1 (Sunday) to 7 (Saturday); isLeapMonth is for lunisolar calendars;
// weekdayOrdinal counts the date's weekday within its month (1 = the first such weekday); weekOfYear counts
// weeks by the calendar's first weekday and its locale's rule for the first week. date() ignores weekday,
// weekdayOrdinal and weekOfYear.
struct DateComponents {
    std::optional<int> era, year, month, day, hour, minute, second, nanosecond, weekday;
    std::optional<bool> isLeapMonth;
    std::optional<int> weekdayOrdinal;
    std::optional<int> weekOfYear;
};

// A calendar (Gregorian, Chinese, Islamic, or the one a locale counts in) in a time zone, on ICU. Copyable value.
// islamic is ICU's "islamic" (astronomical), islamicCivil the tabular civil one, islamicTabular the tabular one
// with the astronomical epoch; ofLocale is the locale's own calendar (Persian for "fa", Buddhist for "th",
// Umm al-Qura for "ar-SA", Gregorian for most).
class Calendar {
public:
    enum class Identifier { gregorian, chinese, islamicUmmAlQura, islamicCivil, islamicTabular, islamic, ofLocale };

    Calendar(Identifier identifier, const std::string& timeZone, const std::string& locale = "en_US_POSIX");
    Calendar(const Calendar& other);
    Calendar& operator=(const Calendar& other);
    ~Calendar();

    // The device's Gregorian calendar: the environment's time zone and locale (first weekday from the locale).
    static Calendar current();

    Identifier identifier() const { return identifier_; }
    std::string timeZone() const;
    int firstWeekday() const;  // 1 = Sunday
    void setFirstWeekday(int weekday);

    Date startOfDay(Date date) const;
    // Calendar arithmetic (days keep the wall-clock time across DST); none when the result is out of range.
    std::optional<Date> dateByAdding(CalendarUnit unit, int64_t value, Date date) const;
    DateComponents components(Date date) const;
    // The date of the given fields (missing fields take their lowest value); none when ICU rejects them or when a
    // field lies beyond a million (years, days ...).
    std::optional<Date> date(const DateComponents& components) const;
    bool isDate(Date a, Date inSameDayAs) const;
    // Days in the month of the date.
    int daysInMonth(Date date) const;

    // The time zone's offset from GMT at the date, in seconds (daylight saving included).
    int secondsFromGMT(Date date) const;
    // The time zone's next offset change strictly after the date; none when the zone has no further change.
    std::optional<Date> nextDaylightSavingTransition(Date after) const;

    icu::Calendar& icu() const { return *calendar_; }

private:
    Identifier identifier_;
    std::unique_ptr<icu::Calendar> calendar_;
};

// Dates as text with one ICU pattern, in a locale, time zone and calendar (Gregorian unless asked; with ofLocale
// the locale's own calendar, whose years and months the pattern's fields then count). Made once and used for many
// dates; one thread at a time. An unusable pattern formats "" and parses nothing.
class DateFormatter {
public:
    DateFormatter(const std::string& pattern, const std::string& locale, const std::string& timeZone,
                  Calendar::Identifier calendar = Calendar::Identifier::gregorian);
    DateFormatter(DateFormatter&&) noexcept;
    DateFormatter& operator=(DateFormatter&&) noexcept;
    ~DateFormatter();

    std::string format(Date date) const;
    // Strict parse of the whole text: none when it is empty, begins or ends with white space, does not match the
    // pattern or leaves text over. A wall time that a daylight-saving change skips (a day whose midnight does not
    // exist) gives the first valid instant at its fields.
    std::optional<Date> parse(const std::string& text) const;

private:
    std::string pattern_, locale_, timeZone_;
    Calendar::Identifier calendar_;
    std::unique_ptr<icu::SimpleDateFormat> format_;
};

// One-off formatting and parsing with a DateFormatter of the same arguments.
namespace DateFormat {
std::string format(Date date, const std::string& pattern, const std::string& locale, const std::string& timeZone,
                   Calendar::Identifier calendar = Calendar::Identifier::gregorian);
std::optional<Date> parse(const std::string& text, const std::string& pattern, const std::string& locale,
                          const std::string& timeZone, Calendar::Identifier calendar = Calendar::Identifier::gregorian);
// The locale's own pattern for the fields of a template in the calendar ("MMM yyyy" gives "MMM y" in English,
// "LLL y" in Russian); the template itself when the locale has no generator.
std::string patternFromTemplate(const std::string& dateTemplate, const std::string& locale,
                                Calendar::Identifier calendar = Calendar::Identifier::gregorian);
// The locale's short stand-alone weekday names ("Sun" ... "Sat" in English), Sunday first; empty when the
// locale data has none.
std::vector<std::string> shortStandaloneWeekdaySymbols(const std::string& locale);
// The locale's very short stand-alone weekday names ("S", "M" ... "S" in English), Sunday first; empty when the
// locale data has none.
std::vector<std::string> veryShortStandaloneWeekdaySymbols(const std::string& locale);
}  // namespace DateFormat

}  // namespace quillet::Platform
