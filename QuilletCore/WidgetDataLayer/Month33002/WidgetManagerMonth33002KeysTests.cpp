/*
 * Checks the grid ranges, month keys, style keys and data versions against values worked out for a
 * clock fixed at 15 March 2026 in Berlin. That month suits the purpose: it starts on a Sunday,
 * follows a February of exactly 28 days and contains a clock change. The tests write settings into
 * the shared app group defaults and then call the key functions, which read them back.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Keys.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// Formats in a fixed zone, independent of the environment's, so a grid edge computed in the wrong
// zone would show up as a time other than midnight.
std::string berlin(Platform::Date date) {
    return Platform::DateFormat::format(date, "yyyy-MM-dd HH:mm", "en_US_POSIX", "Europe/Berlin");
}

class WidgetManagerMonth33002Keys : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 10:00:00");
    }
    testing::TestEnvironment test;
};

// One row of the table: a month offset and first-weekday setting (1 for Sunday, 2 for Monday),
// with the range key and the month keys expected from them.
struct GridCase {
    int64_t offset;
    int64_t firstWeekType;
    std::string rangeKey;
    std::vector<std::string> monthKeys;
};

TEST_F(WidgetManagerMonth33002Keys, GridRangesOfFebruaryAndMarch2026) {
    const std::vector<GridCase> cases = {
        // February 2026 starts on a Sunday and has 28 days: four rows of days, still a 35-cell grid.
        {-1, 1, "20260201_20260308", {"202602", "202603"}},
        {-1, 2, "20260126_20260302", {"202601", "202602", "202603"}},
        // March 2026 starts on a Sunday: five rows from Sunday, six from Monday.
        {0, 1, "20260301_20260405", {"202603", "202604"}},
        {0, 2, "20260223_20260406", {"202602", "202603", "202604"}},
    };
    for (const auto& c : cases) {
        appGroupDefaults().set("currentFristWeekType", c.firstWeekType);
        auto grid = WidgetManager::month33002GridRange(c.offset);
        EXPECT_EQ(grid.rangeKey, c.rangeKey) << c.offset << " " << c.firstWeekType;
        // The exclusive gridEnd is passed as the inclusive last date, so the month holding the day
        // after the last cell is listed too.
        EXPECT_EQ(WidgetManager::month33002MonthKeys(grid.gridStart, grid.gridEnd), c.monthKeys) << c.rangeKey;
        // Position 11 is where the time begins in "yyyy-MM-dd HH:mm".
        EXPECT_EQ(berlin(grid.gridStart).substr(11), "00:00");
        EXPECT_EQ(berlin(grid.gridEnd).substr(11), "00:00");
    }
    // March's grid crosses the change to summer time on 29 March: 35 days are 35 * 86400 - 3600 seconds.
    appGroupDefaults().set("currentFristWeekType", 1);
    auto march = WidgetManager::month33002GridRange(0);
    EXPECT_EQ(march.gridEnd.seconds() - march.gridStart.seconds(), 35 * 86400 - 3600);
}

// With no stored first weekday, "en" starts March's grid on Sunday the 1st and "zh-Hans" on Monday
// 23 February, which also adds a sixth row.
TEST_F(WidgetManagerMonth33002Keys, FirstWeekdayFromTheLanguageWhenNotSet) {
    Platform::Localization::setCurrentLanguage("en");
    EXPECT_EQ(WidgetManager::month33002GridRange(0).rangeKey, "20260301_20260405");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(WidgetManager::month33002GridRange(0).rangeKey, "20260223_20260406");
}

TEST_F(WidgetManagerMonth33002Keys, MonthKeysAndStyleKeys) {
    EXPECT_EQ(WidgetManager::month33002MonthKey(0), "202603");
    // Three months back and ten months ahead each cross a year boundary.
    EXPECT_EQ(WidgetManager::month33002MonthKey(-3), "202512");
    EXPECT_EQ(WidgetManager::month33002MonthKey(10), "202701");
    // An offset the calendar cannot add stays on the current month.
    EXPECT_EQ(WidgetManager::month33002MonthKey(int64_t{1} << 40), "202603");
    // Only the month of the first cell is compared. It is March because the grid starts on Sunday
    // 1 March here; weeks from Monday would begin in February.
    EXPECT_EQ(WidgetManager::month33002GridRange(int64_t{1} << 40).rangeKey.substr(0, 6), "202603");

    EXPECT_EQ(WidgetManager::month33002StyleCacheKey(nullptr), "all");
    auto style = std::make_shared<ZVWidgetStyleModel>();
    // A default style is not the same as no style: the key is "0_" with an empty category, not
    // "all".
    EXPECT_EQ(WidgetManager::month33002StyleCacheKey(style), "0_");
    style->showCompletedTask = true;
    style->selTaskCategoryName = "Work/Home";
    EXPECT_EQ(WidgetManager::month33002StyleCacheKey(style), "1_Work/Home");
}

TEST_F(WidgetManagerMonth33002Keys, SourceVersionPrefersTheMacRevisionOnAMac) {
    EXPECT_EQ(WidgetManager::month33002SourceCacheVersion(), 0);
    appGroupDefaults().set("widgetMonth33002UpdateTime", 500);
    appGroupDefaults().set("macWidgetMonth33002SourceRevision", 9);
    appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 77);
    EXPECT_EQ(WidgetManager::month33002SourceCacheVersion(), 500);
    test.env().isiOSAppOnMac = true;
    EXPECT_EQ(WidgetManager::month33002SourceCacheVersion(), 9);
    // Still on a Mac, but without a stored revision the update time is used again.
    appGroupDefaults().remove("macWidgetMonth33002SourceRevision");
    EXPECT_EQ(WidgetManager::month33002SourceCacheVersion(), 500);
    EXPECT_EQ(WidgetManager::month33002LocalCalendarCacheVersion(), 77);
}

}  // namespace
}  // namespace quillet
