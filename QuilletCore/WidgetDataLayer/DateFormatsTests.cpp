#include "QuilletCore/WidgetDataLayer/DateFormats.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

// Sunday 15 March 2026 in Berlin, app language English, settings absent unless a test sets them.
class DateFormats : public ::testing::Test {
protected:
    void SetUp() override { use("Europe/Berlin"); }
    void use(const std::string& zone) {
        test.env().timeZone = zone;
        zone_ = zone;
    }
    Date at(const std::string& text) const {
        return *Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone_);
    }
    int64_t seconds(const std::string& text) const { return at(text).seconds(); }
    std::string text(Date date) const {
        return Platform::DateFormat::format(date, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone_);
    }
    void setting(const std::string& key, std::optional<int64_t> value) {
        if (value) {
            appGroupDefaults().set(key, *value);
        } else {
            appGroupDefaults().remove(key);
        }
    }
    static std::vector<std::string> days(const std::vector<WeekItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.at("day"));
        return out;
    }
    static std::vector<std::string> names(const std::vector<WeekItem>& items) {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item.at("week"));
        return out;
    }

    testing::TestEnvironment test;
    std::string zone_;
};

TEST_F(DateFormats, UserPatternFollowsTheSetting) {
    const std::pair<std::optional<int64_t>, std::string> cases[] = {
        {std::nullopt, "yyyy/MM/dd"}, {0, "yyyy/MM/dd"}, {1, "dd/MM/yyyy"}, {2, "MM/dd/yyyy"}, {9, "MM/dd/yyyy"},
        {-1, "MM/dd/yyyy"},
    };
    for (const auto& [value, pattern] : cases) {
        setting("currentDateFormat", value);
        EXPECT_EQ(userDatePattern(), pattern);
        // Every operation that asks for the user pattern uses it.
        EXPECT_EQ(localizedDateString(seconds("2026-03-15 10:00:00"), "yyyy/MM/dd"),
                  Platform::DateFormat::format(at("2026-03-15 10:00:00"), pattern, "en", zone_));
        EXPECT_EQ(todayString("yyyy/MM/dd"), localizedDateString(seconds("2026-03-15 10:00:00"), "yyyy/MM/dd"));
    }
}

TEST_F(DateFormats, OnlyTheExactUserPatternRequestIsSubstituted) {
    setting("currentDateFormat", 1);
    EXPECT_EQ(todayString("yyyy-MM"), "2026-03");
    EXPECT_EQ(todayString("yyyy/MM/dd"), "15/03/2026");
    EXPECT_EQ(todayString("yyyy/MM/dd "), "2026/03/15 ");
    // The widget variant never substitutes, and has no text for 0 and -1.
    EXPECT_EQ(widgetDateString(seconds("2026-03-15 10:00:00"), "yyyy/MM/dd"), "2026/03/15");
    EXPECT_EQ(widgetDateString(0, "yyyy/MM/dd"), "");
    EXPECT_EQ(widgetDateString(-1, "HH:mm"), "");
    EXPECT_EQ(widgetDateString(1, "yyyy"), "1970");
}

TEST_F(DateFormats, TimestampZeroIsTheFirstSecondOf1970InTheDeviceZone) {
    use("America/New_York");
    EXPECT_EQ(localizedDateString(0, "yyyy-MM-dd HH:mm:ss"), "1969-12-31 19:00:00");
    EXPECT_EQ(localizedDateString(-1, "yyyy-MM-dd HH:mm:ss"), "1969-12-31 18:59:59");
}

// Shown texts are in the app language; day and month keys are machine texts whatever the language.
TEST_F(DateFormats, ShownTextsUseTheAppLanguageAndKeysStayMachineTexts) {
    const int64_t t = seconds("2026-03-15 10:00:00");
    EXPECT_EQ(localizedDateString(t, "MMMM EEEE"), "March Sunday");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(localizedDateString(t, "MMMM EEEE"), "三月 星期日");
    for (const char* language : {"zh-Hans", "ar", "fa", "th", "hi-Deva"}) {
        Platform::Localization::setCurrentLanguage(language);
        EXPECT_EQ(localizedDateString(t, "yyyyMMdd"), "20260315") << language;
        EXPECT_EQ(widgetDateString(t, "yyyyMM"), "202603") << language;
        EXPECT_EQ(todayString("yyyyMMdd"), "20260315") << language;
    }
}

// Shown dates count in the app language's own calendar, with its digits; day keys stay Gregorian machine texts.
TEST_F(DateFormats, ShownDatesUseTheAppLanguagesCalendarAndDigits) {
    const struct {
        const char* language;
        const char* shown;     // "yyyy/MM/dd" of Sunday 15 March 2026
        const char* monthDay;  // "MM/dd" of the same day
    } cases[] = {
        {"en", "2026/03/15", "03/15"},    {"zh-Hans", "2026/03/15", "03/15"},
        {"fa", "۱۴۰۴/۱۲/۲۴", "۱۲/۲۴"},     // Persian: 24 Esfand 1404
        {"th", "2569/03/15", "03/15"},     // Buddhist era
        {"ar", "٢٠٢٦/٠٣/١٥", "٠٣/١٥"},     // Gregorian, Arabic-Indic digits
        {"ar-SA", "١٤٤٧/٠٩/٢٦", "٠٩/٢٦"},  // Umm al-Qura: 26 Ramadan 1447
    };
    const int64_t t = seconds("2026-03-15 10:00:00");
    for (const auto& c : cases) {
        Platform::Localization::setCurrentLanguage(c.language);
        EXPECT_EQ(localizedDateString(t, "yyyy/MM/dd"), c.shown) << c.language;
        EXPECT_EQ(widgetDateString(t, "MM/dd"), c.monthDay) << c.language;
        EXPECT_EQ(localizedDateString(t, "yyyyMMdd"), "20260315") << c.language;
        // Day texts are Gregorian in every language; a shown date (as earlier versions stored it) reads as its day
        // too. Month and day name today in the app language's calendar.
        for (const char* day : {"2026/03/15", c.shown}) {
            ASSERT_TRUE(parseUserDateString(day)) << c.language << " " << day;
            EXPECT_EQ(text(*parseUserDateString(day)), "2026-03-15 00:00:00") << c.language << " " << day;
            EXPECT_EQ(WidgetManager::removeYear(day), c.monthDay) << c.language << " " << day;
            EXPECT_EQ(shownDayText(day), c.shown) << c.language << " " << day;
            EXPECT_EQ(reformatDateString(day, "yyyy/MM/dd"), c.shown) << c.language << " " << day;
        }
        EXPECT_TRUE(isToday(c.monthDay)) << c.language;
        EXPECT_FALSE(isToday(widgetDateString(seconds("2026-03-16 10:00:00"), "MM/dd"))) << c.language;
    }
    EXPECT_EQ(shownDayText("no day"), "no day");
    // Texts counted in the device's Gregorian calendar stay Gregorian.
    Platform::Localization::setCurrentLanguage("fa");
    EXPECT_EQ(startOfDayTimestamp("2026/03/15"), double(seconds("2026-03-15 00:00:00")));
    EXPECT_EQ(days(weekDayItems(at("2026-03-15 10:00:00"))).front(), "2026/03/14");  // a Persian week: Saturday
}

// Texts shown with a month grid name its Gregorian month and days, in the app language's words and digits.
TEST_F(DateFormats, MonthGridTextsCountInTheGregorianCalendar) {
    const struct {
        const char* language;
        const char* month;      // "yyyy-MM" of today, Sunday 15 March 2026
        const char* monthName;  // "MMMM" of today
        const char* day;        // "dd" of the day text 2026/03/18
        const char* monthDay;   // "MM/dd" of the same day
    } cases[] = {
        {"en", "2026-03", "March", "18", "03/18"}, {"fa", "۲۰۲۶-۰۳", "مارس", "۱۸", "۰۳/۱۸"},
        {"th", "2026-03", "มีนาคม", "18", "03/18"}, {"ar-SA", "٢٠٢٦-٠٣", "مارس", "١٨", "٠٣/١٨"},
        {"ja", "2026-03", "3月", "18", "03/18"},   {"he", "2026-03", "מרץ", "18", "03/18"},
    };
    test.setNow("2026-03-15 10:00:00");
    const auto grid = ShownCalendar::monthGrid;
    for (const auto& c : cases) {
        Platform::Localization::setCurrentLanguage(c.language);
        EXPECT_EQ(todayString("yyyy-MM", grid), c.month) << c.language;
        EXPECT_EQ(todayString("MMMM", grid), c.monthName) << c.language;
        EXPECT_EQ(reformatDateString("2026/03/18", "dd", grid), c.day) << c.language;
        EXPECT_EQ(reformatDateString("not a day", "yyyy-MM", grid), c.month) << c.language << ": today";
        EXPECT_EQ(WidgetManager::removeYear("2026/03/18", grid), c.monthDay) << c.language;
        EXPECT_FALSE(WidgetManager::removeYear("not a day", grid)) << c.language;
        EXPECT_EQ(todayString("yyyyMMdd", grid), "20260315") << c.language;
    }
}

// A day only some years of the app language's calendar have is a day, not today, and not a parse failure.
TEST_F(DateFormats, IsTodayKnowsDaysOfOtherYears) {
    Platform::Console::Capture console;
    test.setNow("2026-03-15 10:00:00");
    EXPECT_FALSE(isToday("02/29"));
    Platform::Localization::setCurrentLanguage("fa");
    EXPECT_FALSE(isToday("۱۲/۳۰"));  // 30 Esfand: only in Persian leap years, 1404 is not one
    EXPECT_TRUE(console.lines().empty());
    EXPECT_FALSE(isToday("۱۲/۳۲"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Invalid date format: ۱۲/۳۲"}));
}

// A row's day text is compared with today's text rather than read back: the answer must be isToday's, in every
// calendar and either day order, for today, days around it, the same day of other years and leap days, and for a
// text in the other order (read back as isToday reads it).
TEST_F(DateFormats, DayTextsOfTimesNameTodayAsIsTodayReadsThem) {
    Platform::Console::Capture console;
    test.setNow("2028-02-29 10:00:00");
    const char* times[] = {"2028-02-29 08:00:00", "2028-02-28 23:59:00", "2028-03-01 00:00:00", "2027-02-28 12:00:00",
                           "2024-02-29 12:00:00", "2029-03-01 12:00:00", "2028-12-02 12:00:00", "2028-02-12 12:00:00"};
    for (const char* language : {"en", "fa", "ar-SA", "th", "ja", "he"}) {
        Platform::Localization::setCurrentLanguage(language);
        for (int64_t order : {0, 1}) {
            setting("currentDateFormat", order);
            for (const std::string pattern : {"MM/dd", "dd/MM"}) {
                for (const char* time : times) {
                    const auto dayText = widgetDateString(seconds(time), pattern);
                    EXPECT_EQ(isTodayDayText(dayText, pattern), isToday(dayText))
                        << language << " " << pattern << " (setting " << order << ") " << time << ": " << dayText;
                }
            }
        }
    }
    Platform::Localization::setCurrentLanguage("en");
    setting("currentDateFormat", 0);
    EXPECT_TRUE(isTodayDayText(widgetDateString(seconds("2028-02-29 23:00:00"), "MM/dd"), "MM/dd"));
}

TEST_F(DateFormats, ReformatParsesTheUserPatternOrFallsBackToNow) {
    setting("currentDateFormat", 2);
    EXPECT_EQ(reformatDateString("12/31/2026", "yyyy-MM-dd"), "2026-12-31");
    EXPECT_EQ(reformatDateString("31/12/2026", "yyyy-MM-dd"), "2026-03-15");
    EXPECT_EQ(reformatDateString("", "yyyy-MM-dd"), "2026-03-15");
    EXPECT_EQ(reformatDateString("12/31/2026", "yyyy/MM/dd"), "12/31/2026");
    ASSERT_TRUE(parseUserDateString("12/31/2026"));
    EXPECT_EQ(text(*parseUserDateString("12/31/2026")), "2026-12-31 00:00:00");
    EXPECT_FALSE(parseUserDateString("2026/12/31"));
    EXPECT_FALSE(parseUserDateString("12/31/2026 junk"));
    EXPECT_FALSE(parseUserDateString(" 12/31/2026"));
    EXPECT_EQ(reformatDateString(" 12/31/2026", "yyyy-MM-dd"), "2026-03-15");
}

TEST_F(DateFormats, IsTodayComparesMonthAndDayOnly) {
    setting("currentDateFormat", 1);
    EXPECT_TRUE(isToday("15/03"));
    EXPECT_FALSE(isToday("03/15"));
    setting("currentDateFormat", 0);
    EXPECT_TRUE(isToday("03/15"));
    EXPECT_FALSE(isToday("03/16"));
    test.setNow("2026-12-14 23:59:59");
    EXPECT_TRUE(isToday("12/14"));
    test.setNow("2028-02-29 08:00:00");
    EXPECT_TRUE(isToday("02/29"));

    Platform::Console::Capture console;
    EXPECT_FALSE(isToday("ab/cd"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Invalid date format: ab/cd"}));
}

TEST_F(DateFormats, StartOfDayTimestampOfADayText) {
    EXPECT_EQ(startOfDayTimestamp("2026/03/29"), double(seconds("2026-03-29 00:00:00")));
    use("America/Santiago");
    EXPECT_EQ(startOfDayTimestamp("2026/09/06"), double(seconds("2026-09-06 01:00:00")));
    setting("currentDateFormat", 1);
    EXPECT_EQ(startOfDayTimestamp("06/09/2026"), double(seconds("2026-09-06 01:00:00")));

    Platform::Console::Capture console;
    EXPECT_FALSE(startOfDayTimestamp("2026/09/06"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Invalid date format"}));
}

TEST_F(DateFormats, CalendarSteps) {
    EXPECT_EQ(text(startOfMonth(at("2026-03-29 12:00:00"))), "2026-03-01 00:00:00");
    EXPECT_EQ(text(startOfMonth(at("2026-03-01 00:00:00"))), "2026-03-01 00:00:00");
    EXPECT_EQ(text(startOfToday()), "2026-03-15 00:00:00");
    test.setNow("2026-03-29 23:00:00");
    EXPECT_EQ(text(startOfToday()), "2026-03-29 00:00:00");

    EXPECT_EQ(text(addingMonths(1, at("2026-01-31 09:30:00"))), "2026-02-28 09:30:00");
    EXPECT_EQ(text(addingMonths(1, at("2028-01-31 09:30:00"))), "2028-02-29 09:30:00");
    EXPECT_EQ(text(addingMonths(-1, at("2026-03-31 09:30:00"))), "2026-02-28 09:30:00");
    EXPECT_EQ(text(addingMonths(12, at("2026-03-15 10:00:00"))), "2027-03-15 10:00:00");
    EXPECT_EQ(text(addingMonths(1, at("2026-03-15 10:00:00"))), "2026-04-15 10:00:00");
    EXPECT_EQ(addingMonths(INT64_MAX, at("2026-03-15 10:00:00")), test.env().now());
}

TEST_F(DateFormats, LeadingDaysBeforeTheFirstOfTheMonth) {
    // March 2026 starts on a Sunday, April 2026 on a Wednesday.
    const std::tuple<int64_t, const char*, int> cases[] = {
        {1, "2026-03-20 12:00:00", 0}, {2, "2026-03-20 12:00:00", 6}, {7, "2026-03-20 12:00:00", 1},
        {1, "2026-04-30 23:59:59", 3}, {2, "2026-04-01 00:00:00", 2}, {4, "2026-04-10 00:00:00", 0},
        {5, "2026-04-10 00:00:00", 6},
    };
    for (const auto& [first, date, expected] : cases) {
        setting("currentFristWeekType", first);
        EXPECT_EQ(leadingDaysOfMonth(at(date)), expected) << first << " " << date;
    }
    // Without a setting the app language decides: Monday for German, Sunday for English.
    setting("currentFristWeekType", std::nullopt);
    EXPECT_EQ(leadingDaysOfMonth(at("2026-03-20 12:00:00")), 0);
    Platform::Localization::setCurrentLanguage("de");
    EXPECT_EQ(leadingDaysOfMonth(at("2026-03-20 12:00:00")), 6);
}

TEST_F(DateFormats, WeekItemsFromTheFirstWeekday) {
    setting("currentFristWeekType", 2);
    auto items = weekDayItems(at("2026-03-15 10:00:00"));
    EXPECT_EQ(days(items), (std::vector<std::string>{"2026/03/09", "2026/03/10", "2026/03/11", "2026/03/12",
                                                     "2026/03/13", "2026/03/14", "2026/03/15"}));
    EXPECT_EQ(names(items),
              (std::vector<std::string>{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}));
    for (const auto& item : items) EXPECT_EQ(item.size(), 2u);

    setting("currentFristWeekType", 1);
    items = weekDayItems(at("2026-03-15 10:00:00"));
    EXPECT_EQ(items.front().at("day"), "2026/03/15");
    EXPECT_EQ(items.front().at("week"), "星期日");

    // A week that starts in the previous month, in the user's pattern.
    setting("currentFristWeekType", 2);
    setting("currentDateFormat", 1);
    EXPECT_EQ(days(weekDayItems(at("2026-04-01 00:00:00"))).front(), "30/03/2026");
}

// Each day of a week holding a 25-hour day is its own day: the week steps by calendar days.
TEST_F(DateFormats, WeekItemsAcrossADaylightSavingChange) {
    setting("currentFristWeekType", 1);
    for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
        use(zone);
        auto sunday = std::string(zone) == "Europe/Berlin" ? "2026-10-25 12:00:00" : "2026-11-01 12:00:00";
        auto items = days(weekDayItems(at(sunday)));
        ASSERT_EQ(items.size(), 7u);
        for (size_t i = 1; i < items.size(); ++i) EXPECT_NE(items[i], items[i - 1]) << zone;
        EXPECT_EQ(items.back().substr(8), std::string(sunday).substr(8, 2) == "25" ? "31" : "07") << zone;
    }
}

TEST_F(DateFormats, RemoveYearKeepsMonthAndDay) {
    Platform::Console::Capture console;
    setting("currentDateFormat", 0);
    EXPECT_EQ(WidgetManager::removeYear("2026/12/14"), "12/14");
    EXPECT_FALSE(WidgetManager::removeYear("14/12/2026"));
    setting("currentDateFormat", 1);
    EXPECT_EQ(WidgetManager::removeYear("14/12/2026"), "14/12");
    setting("currentDateFormat", 2);
    EXPECT_EQ(WidgetManager::removeYear("12/14/2026"), "12/14");
    EXPECT_FALSE(WidgetManager::removeYear("2026/12/14"));
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(DateFormats, WeekdayNameIsInTheAppLanguageWhateverLocaleIsPassed) {
    EXPECT_EQ(WidgetManager::weekdayName("20260315", "yyyyMMdd", "EEEE", "fr_FR"), "Sunday");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(WidgetManager::weekdayName("2026/03/16", "yyyy/MM/dd", "EEEE", "en"), "星期一");

    Platform::Console::Capture console;
    EXPECT_FALSE(WidgetManager::weekdayName("16.03.2026", "yyyy/MM/dd", "EEEE", "en"));
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"Invalid date format"}));
}

}  // namespace
}  // namespace quillet
