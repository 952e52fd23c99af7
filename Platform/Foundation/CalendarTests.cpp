/*
 * Checks calendar arithmetic and the conversion between dates and text against fixed wall-clock
 * times in real zones and locales. Two small helpers turn readable text into instants, so the
 * calendar tests also depend on date parsing working. The cases sit where plain arithmetic goes
 * wrong: days of 23 or 25 hours, a skipped midnight, years that are not Gregorian, and numbers too
 * large for a date. Two later tests go through one table of zones, locales and calendars twice, to
 * show that reused objects carry nothing over from earlier use.
 */
#include "Platform/Foundation/Calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillet::Platform {
namespace {

// The instant at which clocks in the zone show the text. The result is dereferenced unchecked, so
// the text must match the pattern in full.
Date local(const std::string& text, const std::string& zone) {
    return *DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone);
}

TEST(Calendar, StartOfDayAndNextDayOnDstChangeDays) {
    struct Case {
        const char* zone;
        const char* instant;
        const char* start;
        // Real hours from this day's start to the next one's: 23 when clocks go forward during the
        // day, 25 when they go back.
        double dayLengthHours;
    };
    const Case cases[] = {
        {"Europe/Berlin", "2026-03-29 23:59:59", "2026-03-29 00:00:00", 23},
        {"Europe/Berlin", "2026-10-25 12:00:00", "2026-10-25 00:00:00", 25},
        {"America/New_York", "2026-03-08 05:00:00", "2026-03-08 00:00:00", 23},
        {"America/New_York", "2026-11-01 00:30:00", "2026-11-01 00:00:00", 25},
        // Midnight does not exist on this day: the day starts at 01:00.
        {"America/Santiago", "2026-09-06 12:00:00", "2026-09-06 01:00:00", 23},
    };
    for (const auto& c : cases) {
        Calendar calendar(Calendar::Identifier::gregorian, c.zone);
        Date start = calendar.startOfDay(local(c.instant, c.zone));
        EXPECT_EQ(DateFormat::format(start, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", c.zone), c.start) << c.zone;
        // The second startOfDay matters where a day starts late. In Santiago the start is 01:00,
        // one day added gives 01:00 on 7 September, and only going back to 00:00 gives the 23
        // hours expected; without it the result would be 24.
        Date next = calendar.startOfDay(*calendar.dateByAdding(CalendarUnit::day, 1, start));
        EXPECT_DOUBLE_EQ((next.timeIntervalSince1970 - start.timeIntervalSince1970) / 3600, c.dayLengthHours)
            << c.zone << " " << c.instant;
    }
}

TEST(Calendar, ComponentsAndDateFromComponents) {
    Calendar calendar(Calendar::Identifier::gregorian, "Europe/Berlin");
    auto c = calendar.components(local("2026-02-28 13:45:10", "Europe/Berlin"));
    EXPECT_EQ(c.year, 2026);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 28);
    EXPECT_EQ(c.hour, 13);
    EXPECT_EQ(c.weekday, 7);  // Saturday
    EXPECT_EQ(calendar.daysInMonth(local("2026-02-10 00:00:00", "Europe/Berlin")), 28);
    // Minute and second stay unset and must count as zero, which is why the text below ends in
    // 08:00. 2024 is a leap year, so 29 February must not roll over into March.
    DateComponents wanted{.year = 2024, .month = 2, .day = 29, .hour = 8};
    EXPECT_EQ(DateFormat::format(*calendar.date(wanted), "yyyy-MM-dd HH:mm", "en_US_POSIX", "Europe/Berlin"),
              "2024-02-29 08:00");
}

TEST(Calendar, ChineseCalendarYearNumbering) {
    Calendar chinese(Calendar::Identifier::chinese, "Asia/Shanghai");
    // This day is the Chinese New Year, hence month 1 and day 1. The era counts cycles of sixty
    // years and the year is the place within the cycle: era 78, year 41 is 77 * 60 + 41 = 4661 in
    // a continuous count.
    auto c = chinese.components(local("2024-02-10 12:00:00", "Asia/Shanghai"));
    EXPECT_EQ(c.era, 78);
    EXPECT_EQ(c.year, 41);
    EXPECT_EQ(c.month, 1);
    EXPECT_EQ(c.day, 1);
    // A leap month repeats the number of the month before it, so the month number alone would not
    // tell the two apart.
    EXPECT_EQ(c.isLeapMonth, false);
}

TEST(Calendar, FarDatesAndHugeStepsGiveNoAnswer) {
    Calendar calendar(Calendar::Identifier::gregorian, "UTC");
    // Cut down to 32 bits, 2^40 would become 0 and the step would quietly return the starting
    // date. No date at all is expected instead.
    EXPECT_FALSE(calendar.dateByAdding(CalendarUnit::day, int64_t{1} << 40, Date{0}));
    EXPECT_FALSE(calendar.dateByAdding(CalendarUnit::day, 1, Date{1e300}));
    // startOfDay returns a plain Date and has no way to say that it failed, so a date out of range
    // comes back unchanged.
    EXPECT_EQ(calendar.startOfDay(Date{1e300}).timeIntervalSince1970, 1e300);
}

// Only the whole text in the pattern is a date: nothing before it, nothing after it, nothing for no text.
TEST(DateFormat, StrictParseRejectsAnythingButTheWholeText) {
    const struct {
        const char* text;
        const char* pattern;
        bool parses;
    } cases[] = {
        {"2026/03/15", "yyyy/MM/dd", true},
        {"20260315", "yyyyMMdd", true},
        {"2026/03/15x", "yyyy/MM/dd", false},
        {"2026/13/15", "yyyy/MM/dd", false},
        {"", "yyyy/MM/dd", false},
        {"", "yyyyMMdd", false},
        {" 2026/03/15", "yyyy/MM/dd", false},
        {"\t20260315", "yyyyMMdd", false},
        {"2026/03/15 ", "yyyy/MM/dd", false},
        {"20260315\n", "yyyyMMdd", false},
        {"\u00A02026/03/15", "yyyy/MM/dd", false},
        {" ", "yyyyMMdd", false},
    };
    for (const auto& c : cases) {
        // The static function and a formatter of one's own are separate ways in, and both must be
        // equally strict. A lenient reading would take month 13 as January of the next year.
        EXPECT_EQ(DateFormat::parse(c.text, c.pattern, "en_US_POSIX", "UTC").has_value(), c.parses)
            << "\"" << c.text << "\" " << c.pattern;
        EXPECT_EQ(DateFormatter(c.pattern, "en_US_POSIX", "UTC").parse(c.text).has_value(), c.parses) << c.text;
    }
}

// One formatter serves many dates, and its texts read back as their days.
TEST(DateFormat, FormatterReadsBackWhatItWrites) {
    const DateFormatter formatter("dd/MM/yyyy", "en_US_POSIX", "America/New_York");
    // The first two days are clock changes in New York and the third is a leap day. A parse that
    // used the wrong offset could land an hour before midnight and read back as the day before.
    for (const char* day : {"08/03/2026", "01/11/2026", "29/02/2028"}) {
        auto date = formatter.parse(day);
        ASSERT_TRUE(date) << day;
        EXPECT_EQ(formatter.format(*date), day);
    }
}

// Same as local, with the text read as UTC and the same need for a full match.
Date utc(const std::string& text) {
    return *DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC");
}

// Asked for the locale's own calendar, a format counts its years, months and digits; Gregorian stays the default.
TEST(DateFormat, LocaleCalendarFormatsAndParses) {
    const Date noon = utc("2026-03-15 12:00:00");
    const auto ofLocale = Calendar::Identifier::ofLocale;
    EXPECT_EQ(DateFormat::format(noon, "yyyy/MM/dd", "th", "UTC"), "2026/03/15");
    // The Thai locale's own calendar is the Buddhist one, whose years run 543 ahead: 2026 + 543 =
    // 2569. Month and day stay as they are.
    EXPECT_EQ(DateFormat::format(noon, "yyyy/MM/dd", "th", "UTC", ofLocale), "2569/03/15");
    EXPECT_EQ(DateFormat::format(noon, "yyyy MMMM d", "fa", "UTC", ofLocale), "۱۴۰۴ اسفند ۲۴");
    EXPECT_EQ(DateFormat::format(noon, "yyyy/MM/dd", "en", "UTC", ofLocale), "2026/03/15");
    EXPECT_EQ(DateFormat::parse("2569/03/15", "yyyy/MM/dd", "th", "UTC", ofLocale), utc("2026-03-15 00:00:00"));
    // Esfand, the twelfth month, has 29 days in the common year 1404. Day 30 must be refused, not
    // moved to the first day of 1405.
    EXPECT_FALSE(DateFormat::parse("1404/12/30", "yyyy/MM/dd", "fa", "UTC", ofLocale));
    EXPECT_EQ(Calendar(ofLocale, "UTC", "fa").components(noon).month, 12);
    // Tehran's clocks went from 00:00 to 01:00 on 2 Farvardin 1401 (22 March 2022): the day starts at 01:00.
    auto start = DateFormat::parse("1401/01/02", "yyyy/MM/dd", "fa", "Asia/Tehran", ofLocale);
    ASSERT_TRUE(start);
    // Written with the Gregorian calendar, so the check does not lean on the Persian one that read
    // the text.
    EXPECT_EQ(DateFormat::format(*start, "yyyy-MM-dd HH:mm", "en_US_POSIX", "Asia/Tehran"), "2022-03-22 01:00");
}

// Templates name fields; each locale orders and spells them its own way.
TEST(DateFormat, PatternsFromTemplatesAndWeekdaySymbols) {
    const Date december = utc("2026-12-15 12:00:00");
    const struct {
        const char* locale;
        const char* month;
        const char* sunday;
        const char* monday;
    } cases[] = {
        {"en", "Dec 2026", "Sun", "Mon"},
        {"ru", "\u0434\u0435\u043A. 2026\u202F\u0433.", "\u0432\u0441", "\u043F\u043D"},
        {"zh-Hans", "2026\u5E7412\u6708", "\u5468\u65E5", "\u5468\u4E00"},
    };
    for (const auto& c : cases) {
        // The template only says which fields are wanted. The pattern may put them in another
        // order and add text, as Chinese does with the year first and a sign after each number.
        auto pattern = DateFormat::patternFromTemplate("MMM yyyy", c.locale);
        EXPECT_EQ(DateFormat::format(december, pattern, c.locale, "UTC"), c.month) << c.locale << " " << pattern;
        auto symbols = DateFormat::shortStandaloneWeekdaySymbols(c.locale);
        // Stops the test here if the count is wrong, since the lines below index into the list.
        ASSERT_EQ(symbols.size(), 7u) << c.locale;
        // Index 0 is Sunday in every locale of the table, also in Russian, where the week starts
        // on Monday. Callers have to rotate the list themselves.
        EXPECT_EQ(symbols[0], c.sunday) << c.locale;
        EXPECT_EQ(symbols[1], c.monday) << c.locale;
    }
    // S and T each stand for two days, so only the position tells them apart.
    EXPECT_EQ(DateFormat::veryShortStandaloneWeekdaySymbols("en"),
              (std::vector<std::string>{"S", "M", "T", "W", "T", "F", "S"}));
    EXPECT_EQ(DateFormat::veryShortStandaloneWeekdaySymbols("zh-Hans").front(), "\u65E5");
}

TEST(Calendar, OffsetsAndTransitionsOfTheZone) {
    Calendar berlin(Calendar::Identifier::gregorian, "Europe/Berlin");
    // Berlin changes its clocks at 01:00 UTC. One second earlier the offset is still one hour, and
    // at the instant itself it is already two.
    EXPECT_EQ(berlin.secondsFromGMT(utc("2024-03-31 00:59:59")), 3600);
    EXPECT_EQ(berlin.secondsFromGMT(utc("2024-03-31 01:00:00")), 7200);
    EXPECT_EQ(berlin.nextDaylightSavingTransition(utc("2024-01-10 00:00:00")), utc("2024-03-31 01:00:00"));
    // Strictly after: from the transition itself the next one is the autumn change.
    EXPECT_EQ(berlin.nextDaylightSavingTransition(utc("2024-03-31 01:00:00")), utc("2024-10-27 01:00:00"));

    Calendar utcCalendar(Calendar::Identifier::gregorian, "UTC");
    EXPECT_EQ(utcCalendar.secondsFromGMT(utc("2024-03-31 01:00:00")), 0);
    // A zone without clock changes has no next transition, and neither does a date too far away to
    // compute with.
    EXPECT_EQ(utcCalendar.nextDaylightSavingTransition(utc("2024-01-10 00:00:00")), std::nullopt);
    EXPECT_EQ(berlin.nextDaylightSavingTransition(Date{1e300}), std::nullopt);
}

TEST(Calendar, WeekdayOrdinalCountsTheWeekdayInItsMonth) {
    Calendar calendar(Calendar::Identifier::gregorian, "America/New_York");
    auto c = calendar.components(*calendar.date({.year = 2024, .month = 1, .day = 17, .hour = 12}));
    // Weekdays count from Sunday as 1, so Wednesday is 4. The Wednesdays of this month fall on 3,
    // 10 and 17, which makes the 17th the third: (17 - 1) / 7 + 1 = 3 in whole numbers.
    EXPECT_EQ(c.weekday, 4);
    EXPECT_EQ(c.weekdayOrdinal, 3);
}

// Weeks count from the calendar's first weekday: 1 January 2027 is a Friday, so Sunday 3 January starts week 2
// of a Sunday-first year and still lies in week 1 of a Monday-first one.
TEST(Calendar, WeekOfYearFollowsTheFirstWeekday) {
    Calendar calendar(Calendar::Identifier::gregorian, "UTC", "en");
    auto sunday = *calendar.date({.year = 2027, .month = 1, .day = 3});
    // Week 1 has to be allowed to hold just two days of the new year, Friday and Saturday. If a
    // first week needed four days, this Sunday would not be in week 2.
    EXPECT_EQ(calendar.components(sunday).weekOfYear, 2);
    calendar.setFirstWeekday(2);
    EXPECT_EQ(calendar.components(sunday).weekOfYear, 1);
}

TEST(Calendar, IslamicCalendarsDifferByIdentifier) {
    auto noon = utc("2024-03-11 12:00:00");
    EXPECT_EQ(Calendar(Calendar::Identifier::islamicUmmAlQura, "UTC").components(noon).day, 1);
    EXPECT_EQ(Calendar(Calendar::Identifier::islamicCivil, "UTC").components(noon).day, 1);
    // Variants of the Islamic calendar can start a month a day apart, so this one is checked by
    // year and month only.
    auto islamic = Calendar(Calendar::Identifier::islamic, "UTC").components(noon);
    EXPECT_EQ(islamic.year, 1445);
    EXPECT_EQ(islamic.month, 9);
}

// Calendars and formatters of a kind are made once per thread and copied or reused: whatever was made or used
// before, each must answer as a new one of its own zone, locale and calendar does. The kinds are more than are
// kept, so that some are dropped and made again.
struct Kind {
    const char* zone;
    const char* locale;
    Calendar::Identifier calendar;
};
// Some rows differ in a single part: Berlin in its locale, Shanghai and Bangkok in their calendar.
// Looking up a kept object without regard to that part would hand one row the other's answers.
const Kind kKinds[] = {
    {"Europe/Berlin", "en", Calendar::Identifier::gregorian},
    {"Europe/Berlin", "de_DE", Calendar::Identifier::gregorian},
    {"America/New_York", "en_US", Calendar::Identifier::gregorian},
    {"America/New_York", "zh-Hans", Calendar::Identifier::ofLocale},
    {"Asia/Shanghai", "zh-Hans", Calendar::Identifier::gregorian},
    {"Asia/Shanghai", "zh-Hans", Calendar::Identifier::chinese},
    {"Asia/Tehran", "fa", Calendar::Identifier::ofLocale},
    {"Asia/Bangkok", "th", Calendar::Identifier::ofLocale},
    {"Asia/Bangkok", "th", Calendar::Identifier::gregorian},
    {"Asia/Riyadh", "ar-SA", Calendar::Identifier::ofLocale},
    {"UTC", "en_US_POSIX", Calendar::Identifier::gregorian},
};

TEST(Calendar, KeptCalendarsAnswerAsNewOnes) {
    // The second instant is still 10 February in New York but already 11 February in Shanghai, so
    // an answer from the wrong zone shows up in the day.
    const Date instants[] = {local("2026-03-29 01:30:00", "Europe/Berlin"), local("2024-02-10 23:59:59", "UTC")};
    std::vector<std::string> firstPass;
    // The first pass records the answers and the second must repeat them, after each calendar has
    // been changed and others have been made in between.
    for (int pass = 0; pass < 2; ++pass) {
        size_t index = 0;
        for (const auto& kind : kKinds) {
            Calendar calendar(kind.calendar, kind.zone, kind.locale);
            std::string answers = calendar.timeZone() + " " + std::to_string(calendar.firstWeekday());
            for (Date instant : instants) {
                auto c = calendar.components(instant);
                answers += " " + std::to_string(*c.era) + "/" + std::to_string(*c.year) + "/" +
                           std::to_string(*c.month) + "/" + std::to_string(*c.day) + " " + std::to_string(*c.hour) +
                           " " + std::to_string(calendar.startOfDay(instant).timeIntervalSince1970);
            }
            // Changes to one calendar stay in it.
            calendar.setFirstWeekday(calendar.firstWeekday() % 7 + 1);
            // The result is dropped. Building a date from fields beyond their usual range must
            // leave nothing behind that the second pass could see.
            calendar.date({.year = 2000, .month = 14, .day = 40});
            if (pass == 0) {
                firstPass.push_back(answers);
            } else {
                // Had the changed first weekday leaked, a calendar that began with 1 would now
                // report 2 and the texts would differ.
                EXPECT_EQ(answers, firstPass[index]) << kind.zone << " " << kind.locale;
            }
            ++index;
        }
    }
    // Asked again after all the changes above: Monday is 2 for Germany and Sunday is 1 for the
    // United States.
    EXPECT_EQ(Calendar(Calendar::Identifier::gregorian, "Europe/Berlin", "de_DE").firstWeekday(), 2);
    EXPECT_EQ(Calendar(Calendar::Identifier::gregorian, "America/New_York", "en_US").firstWeekday(), 1);
    EXPECT_EQ(Calendar(Calendar::Identifier::gregorian, "America/New_York", "en_US").timeZone(), "America/New_York");
}

TEST(DateFormat, KeptFormattersWriteAndReadAsNewOnes) {
    const char* const patterns[] = {"HH:mm", "hh:mm aa", "MM/dd", "dd/MM", "yyyy/MM/dd", "yyyyMMdd", "HH:mm MM/dd"};
    // The last two instants fall on different days by zone: 23:59:59 UTC on 31 December is already
    // 2026 in Berlin and still 2025 in New York.
    const Date instants[] = {local("2026-03-29 01:30:00", "Europe/Berlin"), local("2026-11-01 01:30:00", "UTC"),
                             local("2025-12-31 23:59:59", "UTC")};
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* pattern : patterns) {
            for (const auto& kind : kKinds) {
                // Made anew for each of the 77 pairs of pattern and kind, as the measure for the
                // static functions called below.
                const DateFormatter fresh(pattern, kind.locale, kind.zone, kind.calendar);
                for (Date instant : instants) {
                    auto text = DateFormat::format(instant, pattern, kind.locale, kind.zone, kind.calendar);
                    EXPECT_EQ(text, fresh.format(instant)) << pattern << " " << kind.zone << " " << kind.locale;
                    // Compared with the new formatter and not with the instant, because a pattern
                    // such as HH:mm drops the date and cannot give the instant back.
                    EXPECT_EQ(DateFormat::parse(text, pattern, kind.locale, kind.zone, kind.calendar),
                              fresh.parse(text))
                        << text;
                }
            }
        }
    }
}

TEST(Calendar, FieldsOutsideTheSupportedRangeBuildNoDate) {
    Calendar calendar(Calendar::Identifier::gregorian, "UTC");
    EXPECT_EQ(calendar.date({.year = 2000000000, .month = 1, .day = 1}), std::nullopt);
    EXPECT_EQ(calendar.date({.year = 2024, .month = 1, .day = -2000000000}), std::nullopt);
    // This many hours is about 114 years and would end in 1909, an ordinary date. So the limit is
    // on the field itself, not only on the date it leads to.
    EXPECT_EQ(calendar.date({.year = 2024, .month = 1, .day = 1, .hour = -1000001}), std::nullopt);
    EXPECT_TRUE(calendar.date({.year = 9999, .month = 12, .day = 31}));
}

}  // namespace
}  // namespace quillet::Platform
