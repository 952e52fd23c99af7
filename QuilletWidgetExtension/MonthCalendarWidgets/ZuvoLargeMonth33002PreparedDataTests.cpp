/*
 * Checks the prepared month data against grids worked out by hand, with the clock, the time zone
 * and the first weekday set by the fixture. Each test calls makeMonth33002PreparedData and
 * compares the title, the weekday names or the cells at known places. A cell's index is its row
 * times 7 plus its column, so index 9 is the third cell of the second row. The app language is
 * shared state, so a test that changes it sets it back to "en".
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002PreparedData.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

class ZuvoLargeMonth33002PreparedDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-02-10 09:30:00");  // a Tuesday
        appGroupDefaults().set("currentFristWeekType", 1);
    }
    testing::TestEnvironment test;
};

TEST_F(ZuvoLargeMonth33002PreparedDataTest, WorkedGridsFromTuesdayTenthOfFebruary) {
    // With rows from Sunday 1 February, the 10th has index 9 and column 2. With rows from Monday
    // 26 January, six leading days move it to index 15 and column 1. February would fit into four
    // weeks here but still gets five rows. August starts on a Saturday, and its six leading days
    // plus 31 exceed 35 cells, so it needs six.
    const struct {
        int64_t offset;
        int firstWeekType;
        const char* title;
        int rowCount;
        int64_t firstDay;
        int64_t lastDay;
        std::optional<int> todayColumn;
        int todayIndex;  // -1: no cell is today
    } cases[] = {
        {0, 1, "FEB 2026", 5, 1, 7, 2, 9},                // 1 February to 7 March
        {0, 2, "FEB 2026", 5, 26, 1, 1, 15},              // 26 January to 1 March
        {6, 1, "AUG 2026", 6, 26, 5, std::nullopt, -1},   // 26 July to 5 September
        {10, 1, "DEC 2026", 5, 29, 2, std::nullopt, -1},  // 29 November to 2 January 2027
    };
    for (const auto& c : cases) {
        appGroupDefaults().set("currentFristWeekType", c.firstWeekType);
        auto month = makeMonth33002PreparedData(c.offset, {});
        std::string label = std::to_string(c.offset) + "/" + std::to_string(c.firstWeekType);
        EXPECT_EQ(month.monthTitle, c.title) << label;
        EXPECT_EQ(month.rowCount, c.rowCount) << label;
        // Asserted before the first and last cells are read, as an empty list has neither.
        ASSERT_EQ(month.days.size(), static_cast<size_t>(c.rowCount) * 7) << label;
        EXPECT_EQ(month.days.front().day, c.firstDay) << label;
        EXPECT_EQ(month.days.back().day, c.lastDay) << label;
        EXPECT_TRUE(month.days.back().isOtherMonth) << label;
        EXPECT_EQ(month.todayWeekColumn, c.todayColumn) << label;
        for (size_t i = 0; i < month.days.size(); ++i) {
            // An expected index of -1 equals no cell's index, so in those cases every cell must
            // say it is not today.
            EXPECT_EQ(month.days[i].isToday, static_cast<int>(i) == c.todayIndex) << label << " cell " << i;
        }
        if (c.todayColumn) {
            // Checks the table itself: the index and the column given for today must name the same
            // place.
            EXPECT_EQ(c.todayIndex % 7, *c.todayColumn);
        }
    }
}

TEST_F(ZuvoLargeMonth33002PreparedDataTest, TargetDayClampsToTheMonthsLastDay) {
    // February has no day 31, so both month ends must land on its last day and not run over into
    // March. The third case crosses a year boundary, and 600 months are exactly 50 years.
    const struct {
        const char* now;
        int64_t offset;
        const char* title;
    } cases[] = {
        {"2026-03-31 12:00:00", -1, "FEB 2026"},
        {"2026-01-31 12:00:00", 1, "FEB 2026"},
        {"2026-01-15 12:00:00", -1, "DEC 2025"},
        {"2026-02-10 12:00:00", 600, "FEB 2076"},
    };
    for (const auto& c : cases) {
        test.setNow(c.now);
        auto month = makeMonth33002PreparedData(c.offset, {});
        EXPECT_EQ(month.monthTitle, c.title) << c.now << " " << c.offset;
        // No target lies in the present month. February 2076 shares just the month number with the
        // clock's February 2026, so it shows that the year counts too.
        EXPECT_FALSE(month.todayWeekColumn) << c.now;
    }
}

TEST_F(ZuvoLargeMonth33002PreparedDataTest, RussianWeeksStartOnMondayWhenTheSettingIsZero) {
    // Zero leaves the first weekday to the language, which is Monday for Russian.
    appGroupDefaults().set("currentFristWeekType", 0);
    Platform::Localization::setCurrentLanguage("ru");
    auto month = makeMonth33002PreparedData(0, {});
    // Set back right after the call: the month already holds its finished texts, so the checks
    // below do not depend on the language.
    Platform::Localization::setCurrentLanguage("en");
    EXPECT_EQ(month.weekSymbols, (std::vector<std::string>{"пн", "вт", "ср", "чт", "пт", "сб", "вс"}));
    EXPECT_EQ(month.days.front().day, 26) << "rows start on Monday 26 January";
    EXPECT_EQ(month.todayWeekColumn, 1);
    // The escape is a narrow no-break space between the year and its abbreviation. An ordinary
    // space looks alike but would not match.
    EXPECT_EQ(month.monthTitle, "ФЕВР. 2026\u202FГ.");

    appGroupDefaults().set("currentFristWeekType", 1);
    // An explicit 1 brings Sunday to the front.
    EXPECT_EQ(makeMonth33002PreparedData(0, {}).weekSymbols,
              (std::vector<std::string>{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
}

// The title names the grid's Gregorian month in the app language's words and digits, never the month of the
// language's own calendar (Esfand 1404, Ramadan 1447, the Buddhist year 2569).
TEST_F(ZuvoLargeMonth33002PreparedDataTest, TitleNamesTheGridsMonthInEveryLanguage) {
    test.setNow("2026-03-15 12:00:00");
    // A "-" marks languages with no second year to rule out. It is searched for like the others,
    // and the check passes because the title holds no hyphen.
    const struct {
        const char* language;
        const char* year;     // 2026 in the language's digits
        const char* ownYear;  // the year of the language's own calendar, which must not show
    } cases[] = {
        {"en", "2026", "-"},    {"zh-Hans", "2026", "-"}, {"ja", "2026", "-"}, {"ko", "2026", "-"},
        {"th", "2026", "2569"}, {"fa", "۲۰۲۶", "۱۴۰۴"},   {"ar", "٢٠٢٦", "-"}, {"ar-SA", "٢٠٢٦", "١٤٤٧"},
        {"he", "2026", "-"},    {"hi", "2026", "-"},
    };
    for (const auto& c : cases) {
        Platform::Localization::setCurrentLanguage(c.language);
        const auto month = makeMonth33002PreparedData(0, {});
        // Some languages write a month name differently within a date and on its own, so either
        // form counts. The title is in upper case, so the name is converted by the same language's
        // rules before the search. Noon on 15 March in Berlin is the same day in UTC, so the zone
        // cannot shift the month.
        auto named = [&](const char* field) {
            auto march = Platform::DateFormat::format(test.env().now(), field, c.language, "UTC");
            return month.monthTitle.find(Platform::Text::uppercased(march, c.language)) != std::string::npos;
        };
        EXPECT_NE(month.monthTitle.find(c.year), std::string::npos) << c.language << " " << month.monthTitle;
        EXPECT_EQ(month.monthTitle.find(c.ownYear), std::string::npos) << c.language << " " << month.monthTitle;
        EXPECT_TRUE(named("MMM") || named("LLL")) << c.language << " " << month.monthTitle;
    }
    Platform::Localization::setCurrentLanguage("en");
}

TEST_F(ZuvoLargeMonth33002PreparedDataTest, CellsTakeTheirRenderDaysAlsoForNeighbouringMonths) {
    WidgetManager::Month33002RenderDayMap days;
    // The total of 4 is larger than the three tasks held, which shows that it is taken over as
    // given and not counted from the tasks.
    days["20260301"] = {
        .dayKey = "20260301", .totalCount = 4, .tasks = {{.title = "a"}, {.title = "b"}, {.title = "c"}}};
    days["20260210"] = {.dayKey = "20260210", .totalCount = 1, .tasks = {{.title = "today"}}};
    days["20260315"] = {.dayKey = "20260315", .totalCount = 2, .tasks = {{.title = "outside"}}};
    auto month = makeMonth33002PreparedData(0, days);
    // The grid starts on 1 February, so 28 days later is 1 March, the first cell of the last row.
    const auto& march = month.days[28];
    EXPECT_EQ(march.day, 1);
    EXPECT_TRUE(march.isOtherMonth);
    EXPECT_EQ(march.totalTaskCount, 4);
    EXPECT_EQ(march.tasks.size(), 3u);
    EXPECT_EQ(month.days[9].tasks.front().title, "today");
    int64_t total = 0;
    for (const auto& day : month.days) total += day.totalTaskCount;
    EXPECT_EQ(total, 5) << "a day outside the grid is ignored";
}

// A grid across a change of the clocks still holds one cell per calendar day.
TEST_F(ZuvoLargeMonth33002PreparedDataTest, GridsAcrossDaylightSavingChangesKeepTheirDays) {
    // Berlin puts its clocks forward on 29 March 2026. Santiago does so on 6 September, where
    // midnight is skipped and the day begins at 01:00, so a day cannot be assumed to start at
    // 00:00.
    for (const char* zone : {"Europe/Berlin", "America/Santiago"}) {
        test.env().timeZone = zone;
        test.setNow("2026-09-10 12:00:00");
        auto september = makeMonth33002PreparedData(0, {{"20260906", {.dayKey = "20260906", .totalCount = 1}}});
        // The rows start on Sunday 30 August, so the second row begins on 6 September, the day of
        // the change in Santiago.
        EXPECT_EQ(september.days[7].day, 6) << zone;  // September 2026 starts on a Tuesday
        EXPECT_EQ(september.days[7].totalTaskCount, 1) << zone;
        test.setNow("2026-03-10 12:00:00");
        auto march = makeMonth33002PreparedData(0, {{"20260330", {.dayKey = "20260330", .totalCount = 2}}});
        // Counted from Sunday 1 March, index 29 is the 30th, the day after the change in Berlin.
        EXPECT_EQ(march.days[29].day, 30) << zone;
        EXPECT_EQ(march.days[29].totalTaskCount, 2) << zone;
        EXPECT_EQ(march.days.back().day, 4) << zone;
    }
}

}  // namespace
}  // namespace quillet
