/*
 * Writes and reads dates in the user's date order and the app language, and computes the day,
 * month and week steps that widgets lay out. Shown texts pass through formatInAppLanguage, which
 * picks language and calendar, and then formatDate, which overrides both for a machine key. Stored
 * day texts are read by parseUserDateString through WidgetDayText. The layout steps count with
 * Calendar::current() instead, so their months and days can differ from those of a shown text.
 */
#include "QuilletCore/WidgetDataLayer/DateFormats.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/TaskRulesCore/FirstWeekday.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

namespace quillet {

namespace {

using Platform::Calendar;
using Platform::CalendarUnit;
using Platform::Date;

// Only this exact spelling is replaced: with setting 1 it becomes "dd/MM/yyyy", while "yyyy/MM/dd
// " with a trailing space is formatted as it stands.
constexpr const char* kUserPatternRequest = "yyyy/MM/dd";

// The match is exact: "yyyyMM" is a machine key, but "yyyy-MM" follows the app language.
// Formatting and parsing both ask here through forPattern, so a key is read by the rule it was
// written with.
bool isMachineKeyPattern(const std::string& pattern) {
    return pattern == "yyyyMMdd" || pattern == "yyyyMM";
}

// The locale and calendar a text is written in.
struct TextLocale {
    std::string locale;
    Calendar::Identifier calendar = Calendar::Identifier::gregorian;
};

// Shown texts: the app language's words and digits, in its own calendar (Persian years for "fa", Buddhist for
// "th") unless the text names a day of a month grid.
TextLocale appLanguage(ShownCalendar calendar = ShownCalendar::appLanguage) {
    return {Platform::Localization::currentLanguage(),
            calendar == ShownCalendar::monthGrid ? Calendar::Identifier::gregorian : Calendar::Identifier::ofLocale};
}

// Machine keys are "en_US_POSIX" Gregorian texts whatever the language.
TextLocale forPattern(const std::string& pattern, TextLocale locale) {
    return isMachineKeyPattern(pattern) ? TextLocale{"en_US_POSIX", Calendar::Identifier::gregorian} : locale;
}

// Formats in the device time zone.
std::string formatDate(Date date, const std::string& pattern, const TextLocale& in) {
    auto locale = forPattern(pattern, in);
    return Platform::DateFormat::format(date, pattern, locale.locale, Platform::Environment::current().timeZone,
                                        locale.calendar);
}

std::optional<Date> parseDate(const std::string& text, const std::string& pattern, const TextLocale& in) {
    auto locale = forPattern(pattern, in);
    return Platform::DateFormat::parse(text, pattern, locale.locale, Platform::Environment::current().timeZone,
                                       locale.calendar);
}

std::string formatInAppLanguage(Date date, const std::string& pattern,
                                ShownCalendar calendar = ShownCalendar::appLanguage) {
    return formatDate(date, pattern, appLanguage(calendar));
}

std::string substituted(const std::string& format) {
    return format == kUserPatternRequest ? userDatePattern() : format;
}

// Settings 0 and 2 share "MM/dd" because their full patterns differ only in where the year stands.
std::string monthDayPattern() {
    return appGroupDefaults().integer("currentDateFormat") == 1 ? "dd/MM" : "MM/dd";
}

// Counts like the calendar's weekday component, 1 for Sunday to 7 for Saturday, so callers can
// subtract one from the other.
int firstWeekday() {
    return resolvedFirstWeekday(appGroupDefaults().integer("currentFristWeekType"),
                                Platform::Localization::currentLanguage());
}

}  // namespace

std::string userDatePattern() {
    switch (appGroupDefaults().integer("currentDateFormat")) {
        case 0:
            return "yyyy/MM/dd";
        case 1:
            return "dd/MM/yyyy";
        default:
            return "MM/dd/yyyy";
    }
}

std::string widgetDateString(int64_t fromTimestamp, const std::string& format) {
    // These two values mean no time here, whereas localizedDateString formats them as real moments
    // around the start of 1970.
    if (fromTimestamp == 0 || fromTimestamp == -1) return "";
    return formatInAppLanguage(Date{static_cast<double>(fromTimestamp)}, format);
}

std::string localizedDateString(int64_t timestamp, const std::string& format) {
    return formatInAppLanguage(Date{static_cast<double>(timestamp)}, substituted(format));
}

std::string todayString(const std::string& format, ShownCalendar calendar) {
    return formatInAppLanguage(Platform::Environment::current().now(), substituted(format), calendar);
}

std::string reformatDateString(const std::string& text, const std::string& format, ShownCalendar calendar) {
    auto date = parseUserDateString(text).value_or(Platform::Environment::current().now());
    return formatInAppLanguage(date, substituted(format), calendar);
}

std::optional<Date> parseUserDateString(const std::string& text) {
    return WidgetDayText::current().day(text);
}

std::string shownDayText(const std::string& dayText) {
    auto day = parseUserDateString(dayText);
    return day ? formatInAppLanguage(*day, userDatePattern()) : dayText;
}

bool isToday(const std::string& monthDayString) {
    // The text has no year and counts in the app language's calendar: read it in this year of that calendar, or,
    // for a day only some years have (29 February, 30 Esfand), in one of the next eight, where it is not today.
    // The empty text (a row without a time) is read in no year.
    if (!monthDayString.empty()) {
        const auto language = appLanguage();
        const auto& env = Platform::Environment::current();
        const Calendar calendar(language.calendar, env.timeZone, language.locale);
        // Taken once, so the years tried and the final comparison all refer to the same moment.
        const Date now = env.now();
        const std::string pattern = "yyyy/" + monthDayPattern();
        // Gregorian leap days are at most eight years apart, as from 2096 to 2104, so "02/29"
        // finds a year before the loop ends and is not logged as invalid.
        for (int years = 0; years <= 8; ++years) {
            auto inYear = calendar.dateByAdding(CalendarUnit::year, years, now);
            if (!inYear) break;
            // The year is written in the same language and calendar the parser then reads. In
            // English in March 2026, "02/29" fails for 2026 and 2027 and parses for 2028, two
            // years on, so the answer is false.
            auto parsed = parseDate(formatDate(*inYear, "yyyy", language) + "/" + monthDayString, pattern, language);
            if (!parsed) continue;
            if (years > 0) return false;
            auto today = calendar.components(now);
            auto named = calendar.components(*parsed);
            return today.month == named.month && today.day == named.day;
        }
    }
    Platform::Console::log("Invalid date format: " + monthDayString);
    return false;
}

bool isTodayDayText(const std::string& dayText, const std::string& pattern) {
    // A text in the other order must be read, not compared: with setting 1, "02/12" written as
    // "MM/dd" for 12 February is read as 2 December. Empty text also goes to isToday, which logs
    // it.
    if (dayText.empty() || pattern != monthDayPattern()) return isToday(dayText);
    return dayText == formatInAppLanguage(Platform::Environment::current().now(), pattern);
}

std::optional<double> startOfDayTimestamp(const std::string& fromDateString) {
    auto parsed = parseUserDateString(fromDateString);
    if (!parsed) {
        Platform::Console::log("Invalid date format");
        return std::nullopt;
    }
    // Where a clock change skips midnight, the day starts at its first existing moment: 2026/09/06
    // in Santiago gives 01:00.
    return Calendar::current().startOfDay(*parsed).timeIntervalSince1970;
}

Date startOfMonth(Date forDate) {
    auto calendar = Calendar::current();
    auto c = calendar.components(forDate);
    if (!c.year || !c.month) return forDate;
    // The era goes along with the year, since a year number alone does not say which era it counts
    // in.
    auto first = calendar.date({.era = c.era, .year = c.year, .month = c.month, .day = 1});
    return first ? calendar.startOfDay(*first) : forDate;
}

Date startOfToday() {
    return Calendar::current().startOfDay(Platform::Environment::current().now());
}

Date addingMonths(int64_t months, Date to) {
    return Calendar::current()
        .dateByAdding(CalendarUnit::month, months, to)
        .value_or(Platform::Environment::current().now());
}

int leadingDaysOfMonth(Date forDate) {
    auto calendar = Calendar::current();
    int first = firstWeekday();
    auto c = calendar.components(forDate);
    if (!c.year || !c.month) return 1;
    auto firstOfMonth = calendar.date({.era = c.era, .year = c.year, .month = c.month, .day = 1});
    if (!firstOfMonth) return 1;
    auto weekday = calendar.components(*firstOfMonth).weekday;
    if (!weekday) return 1;
    // Adding 7 keeps the remainder from going negative. March 2026 starts on a Sunday (1); with
    // Monday (2) first, (1 - 2 + 7) % 7 leaves 6 empty cells.
    return (*weekday - first + 7) % 7;
}

std::vector<WeekItem> weekDayItems(Date containing) {
    static const char* const kWeekdayNames[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    auto calendar = Calendar::current();
    auto c = calendar.components(containing);
    if (!c.year || !c.month || !c.day || !c.weekday) return {};
    auto mondayBased = [](int weekday) { return weekday == 1 ? 7 : weekday - 1; };
    // Steps back 0 to 6 days to the first weekday. For Sunday 15 March 2026 with Monday first,
    // -((7 - 1 + 7) % 7) is -6, which gives 9 March.
    int offset = -((mondayBased(*c.weekday) - mondayBased(firstWeekday()) + 7) % 7);
    // The day may be zero or negative, and the calendar carries it into the previous month:
    // Wednesday 1 April 2026 with Monday first asks for day -1, which is 30 March.
    auto firstDate = calendar.date({.era = c.era, .year = c.year, .month = c.month, .day = *c.day + offset});
    if (!firstDate) return {};
    // Taken once, so all seven texts use the same pattern.
    const auto dayText = WidgetDayText::current();
    std::vector<WeekItem> items;
    for (int i = 0; i < 7; ++i) {
        // Calendar days, so that a week across a daylight-saving change keeps its seven dates.
        auto day = calendar.dateByAdding(CalendarUnit::day, i, *firstDate);
        if (!day) return {};
        auto weekday = calendar.components(*day).weekday;
        // Guards the index into kWeekdayNames, which starts at Sunday. One bad day empties the
        // whole result, so callers get seven items or none.
        if (!weekday || *weekday < 1 || *weekday > 7) return {};
        items.push_back({{"day", dayText.text(*day)}, {"week", kWeekdayNames[*weekday - 1]}});
    }
    return items;
}

// The two date operations published on the manager.

std::optional<std::string> WidgetManager::weekdayName(const std::string& from, const std::string& inputFormat,
                                                      const std::string& outputFormat, const std::string&) {
    auto parsed = WidgetDayText::inPattern(inputFormat).day(from);
    if (!parsed) {
        Platform::Console::log("Invalid date format");
        return std::nullopt;
    }
    // The output pattern is not substituted, so "yyyy/MM/dd" stays year first whatever the user's
    // setting.
    return formatInAppLanguage(*parsed, outputFormat);
}

std::optional<std::string> WidgetManager::removeYear(const std::string& from, ShownCalendar calendar) {
    auto parsed = parseUserDateString(from);
    // Returns none without a console line, unlike weekdayName.
    if (!parsed) return std::nullopt;
    return formatInAppLanguage(*parsed, monthDayPattern(), calendar);
}

}  // namespace quillet
