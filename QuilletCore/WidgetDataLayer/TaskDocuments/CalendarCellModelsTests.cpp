/*
 * Checks the month and week calendar cell models: their default state, their mapping from and to
 * JSON by field name, and the letter and number derived from a Chinese weekday name.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVMonthWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"

namespace quillet {
namespace {

TEST(CalendarCellModels, FreshModelsHaveTheDefaults) {
    ZVMonthWidgetModel month;
    EXPECT_EQ(month.monthDay, 0);
    EXPECT_FALSE(month.monthDateString || month.weekString || month.textMainColor);
    EXPECT_FALSE(month.isHasTask || month.isToday || month.isOtherMonth);

    ZVWeekWidgetModel week;
    // These are tested for presence, so a default of an empty string would fail here.
    EXPECT_FALSE(week.weekTimeString || week.weekText || week.weekDayText || week.textMainColor);
    EXPECT_EQ(week.weekTextNumber, std::nullopt);
    EXPECT_FALSE(week.isHasTask || week.isToday);
}

TEST(CalendarCellModels, MappedByFieldName) {
    // The mapper coding is lenient: the text "31" becomes a number, 1 becomes true, null leaves
    // the field absent and the unknown key is ignored.
    auto month = Platform::JSON::decode<ZVMonthWidgetModel>(
        std::string(R"({"monthDay": "31", "isOtherMonth": 1, "monthDateString": null, "extra": 1})"),
        Platform::JSON::Coding::mapper);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->monthDay, 31);
    EXPECT_TRUE(month->isOtherMonth);
    EXPECT_EQ(month->monthDateString, std::nullopt);

    // Two fields stay unset so that the round trip covers absent values too.
    ZVWeekWidgetModel week{.weekTimeString = "2026/03/15", .weekText = "S", .weekTextNumber = 1, .isToday = true};
    auto decoded =
        Platform::JSON::decode<ZVWeekWidgetModel>(Platform::JSON::encodeString(week), Platform::JSON::Coding::mapper);
    EXPECT_EQ(decoded, week);
}

TEST(CalendarCellModels, WeekValuesGiveLettersAndNumbers) {
    struct Case {
        std::optional<std::string_view> week;
        const char* text;
        int64_t number;
    };
    // Letters repeat (T for 3 and 5, S for 1 and 7), so only the number tells those days apart.
    // Unrecognised names also get 1, with an empty letter.
    const Case cases[] = {
        {"星期日", "S", 1}, {"星期一", "M", 2}, {"星期二", "T", 3},    {"星期三", "W", 4},
        {"星期四", "T", 5}, {"星期五", "F", 6}, {"星期六", "S", 7},    {"Sunday", "", 1},
        {"", "", 1},        {"星期", "", 1},    {std::nullopt, "", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZVWeekWidgetModel::weekTextFor(c.week), c.text) << c.week.value_or("(missing)");
        EXPECT_EQ(ZVWeekWidgetModel::weekTextNumberFor(c.week), c.number) << c.week.value_or("(missing)");
    }
}

}  // namespace
}  // namespace quillet
