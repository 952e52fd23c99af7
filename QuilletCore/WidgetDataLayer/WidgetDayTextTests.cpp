#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/RequestScope.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

const char* const kDayTextLanguages[] = {"en", "zh-Hans", "ja", "ko", "th", "fa", "ar", "ar-SA", "he", "hi"};

// Sunday 15 March 2026, 10:00 in Berlin.
class WidgetDayTexts : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 10:00:00");
    }
    static Date local(const std::string& text) {
        return *Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Europe/Berlin");
    }
    testing::TestEnvironment test;
};

// Every app language writes a day in the user's pattern with Gregorian years and ASCII digits, and reads it back as
// the start of that day.
TEST_F(WidgetDayTexts, OneStyleInEveryLanguage) {
    const std::pair<int64_t, const char*> settings[] = {{0, "2026/03/18"}, {1, "18/03/2026"}, {2, "03/18/2026"}};
    for (const char* language : kDayTextLanguages) {
        Platform::Localization::setCurrentLanguage(language);
        for (const auto& [setting, text] : settings) {
            appGroupDefaults().set("currentDateFormat", setting);
            const auto dayText = WidgetDayText::current();
            EXPECT_EQ(dayText.text(local("2026-03-18 23:59:59")), text) << language;
            EXPECT_EQ(dayText.day(text), local("2026-03-18 00:00:00")) << language << " " << text;
            EXPECT_EQ(dayText.text(*dayText.day(dayText.today())), dayText.today()) << language;
        }
    }
}

// Texts that earlier versions stored in the app language's calendar and digits read as their day; a new text that
// also reads in that calendar (Thai years are ASCII) still reads as the Gregorian day.
TEST_F(WidgetDayTexts, TextsOfEarlierVersionsReadAsTheirDay) {
    const Date wednesday = local("2026-03-18 00:00:00");
    for (const char* language : kDayTextLanguages) {
        Platform::Localization::setCurrentLanguage(language);
        const auto earlier = Platform::DateFormat::format(wednesday, "yyyy/MM/dd", language, "Europe/Berlin",
                                                          Platform::Calendar::Identifier::ofLocale);
        const auto dayText = WidgetDayText::current();
        EXPECT_EQ(dayText.day(earlier), wednesday) << language << " " << earlier;
        EXPECT_EQ(dayText.day("2026/03/18"), wednesday) << language;
        // Rewritten, both are the one day text of that day.
        EXPECT_EQ(dayText.rewritten(earlier), "2026/03/18") << language << " " << earlier;
        EXPECT_EQ(dayText.rewritten("2026/03/18"), "2026/03/18") << language;
        EXPECT_FALSE(dayText.rewritten(" " + earlier)) << language;
    }
}

TEST_F(WidgetDayTexts, OnlyAWholeDayTextNamesADay) {
    Platform::Localization::setCurrentLanguage("fa");
    const auto dayText = WidgetDayText::current();
    for (const char* text : {"", " ", " 2026/03/18", "2026/03/18 ", "\t2026/03/18", "2026/03/18\n", "2026/03/18x",
                             "2026/03/32", "18/03/2026", "2026-03-18"}) {
        EXPECT_FALSE(dayText.day(text)) << '"' << text << '"';
    }
}

// A day whose midnight a daylight-saving change skips starts at its first valid instant.
TEST_F(WidgetDayTexts, ADayWithoutAMidnightStartsAtItsFirstInstant) {
    test.env().timeZone = "America/Santiago";
    auto day = WidgetDayText::current().day("2026/09/06");
    ASSERT_TRUE(day);
    EXPECT_EQ(Platform::DateFormat::format(*day, "yyyy-MM-dd HH:mm", "en_US_POSIX", "America/Santiago"),
              "2026-09-06 01:00");
}

// Within a request the style still follows the settings: a changed pattern or language is a style of its own.
TEST_F(WidgetDayTexts, ARequestFollowsChangedSettings) {
    Platform::RequestScope request;
    const Date day = local("2026-03-18 12:00:00");
    EXPECT_EQ(WidgetDayText::current().text(day), "2026/03/18");
    appGroupDefaults().set("currentDateFormat", int64_t{1});
    EXPECT_EQ(WidgetDayText::current().text(day), "18/03/2026");
    EXPECT_EQ(WidgetDayText::inPattern("yyyy/MM/dd").text(day), "2026/03/18");
    Platform::Localization::setCurrentLanguage("th");
    EXPECT_EQ(WidgetDayText::current().day("18/03/2569"), local("2026-03-18 00:00:00"));
}

}  // namespace
}  // namespace quillet
