/*
 * Checks the cells of the month grids (day numbers, weekday letters and task dots) by resolving
 * each view at 20 by 20 and reading colours, frames and button intents back from the resulting
 * tree. Small helpers build the style row and the day model, and each test then varies the skin,
 * the system version, the screen width or the device idiom. The system version and screen belong
 * to the fixture's environment and take effect while a view is resolved, so a test sets them
 * before it calls render.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace Modifiers = Platform::UI::Modifiers;

std::shared_ptr<ZVWidgetStyleModel> style(const std::string& skin) {
    auto row = std::make_shared<ZVWidgetStyleModel>();
    row->skinId = skin;
    row->chPrimary = "#1479FF";
    row->chText = "#243952";
    return row;
}

// A day of the month gets a zero-padded date, so 5 becomes "2026/03/05". A neighbouring month's
// day keeps monthDateString unset, which is the state the empty day button is tested with. The
// selected flag travels in isToday.
ZVMonthWidgetModel day(int64_t number, bool selected, bool hasTask, bool otherMonth = false) {
    ZVMonthWidgetModel model{.monthDay = number, .isHasTask = hasTask, .isToday = selected, .isOtherMonth = otherMonth};
    if (!otherMonth) model.monthDateString = "2026/03/" + std::string(number < 10 ? "0" : "") + std::to_string(number);
    return model;
}

UI::View render(const UI::View& view) {
    return testing::resolveAt(view, {20, 20});
}

// The view must carry a Fill itself, because the modifier is dereferenced directly.
UI::Color fillOf(const UI::View& view) {
    return view.modifier<Modifiers::Fill>()->color;
}

UI::Color textColor(const UI::View& tree) {
    auto text = testing::findView(tree, UI::byKind(UI::ViewKind::Text));
    return text.modifier<Modifiers::ForegroundColor>()->color;
}

class MonthGridCells : public ::testing::Test {
protected:
    testing::TestEnvironment test;
};

TEST_F(MonthGridCells, SelectedDayWeekdayAndDotColoursByStyle) {
    // Both rows store the same chPrimary, "#1479FF". The blue skin takes its accent from it, while
    // Galaxy is expected to draw its own pale accent with a dark number on top.
    const struct {
        const char* skin;
        UI::Color accent;
        UI::Color selectedNumber;
    } cases[] = {{"blue", UIColor("#1479FF"), UI::Color::white()}, {"Galaxy", UIColor("#FFF0A4"), UIColor("#031B38")}};
    for (const auto& c : cases) {
        auto row = style(c.skin);
        auto selected = render(UI::Embed(DateView33001{day(5, true, true), row}));
        auto squares = UI::findAll(selected, UI::byKind(UI::ViewKind::RoundedRectangle));
        // Must stop the test on failure, since the checks below index both shapes: the square
        // comes first in the tree and the dot second.
        ASSERT_EQ(squares.size(), 2u) << "the day's square and the dot";
        EXPECT_EQ(fillOf(squares[0]), c.accent) << c.skin;
        EXPECT_EQ(textColor(selected), c.selectedNumber) << c.skin;
        EXPECT_EQ(fillOf(squares[1]), UI::Color::clear()) << "the selected day never shows a dot";

        auto other = render(UI::Embed(DateView{day(6, false, true), row}));
        auto otherSquares = UI::findAll(other, UI::byKind(UI::ViewKind::RoundedRectangle));
        // The roles swap for a day that is not selected: its square is clear and the dot takes the
        // accent. Both shapes stay in the tree, so their positions hold for either state.
        EXPECT_EQ(fillOf(otherSquares[0]), UI::Color::clear());
        EXPECT_EQ(fillOf(otherSquares[1]), c.accent) << c.skin;
        EXPECT_EQ(textColor(other), UIColor("#243952"));

        ZVWeekWidgetModel weekday{.weekText = "W", .isToday = true};
        EXPECT_EQ(textColor(render(UI::Embed(WeekView{weekday, row}))), c.accent);
        weekday.isToday = false;
        EXPECT_EQ(textColor(render(UI::Embed(WeekView33001{weekday, row}))), UIColor("#243952"));
    }
}

TEST_F(MonthGridCells, DayNumbersBecomeDayButtonsFromIOS18) {
    auto row = style("blue");
    test.env().systemVersion = {17, 0};
    EXPECT_FALSE(
        UI::findFirst(render(UI::Embed(DateView{day(5, false, false), row})), UI::byKind(UI::ViewKind::Button)));

    test.env().systemVersion = {18, 0};
    // The button must carry the day whether or not the cell is selected; only the accentable flag
    // of its label differs.
    for (bool selected : {true, false}) {
        auto tree = render(UI::Embed(DateView{day(5, selected, false), row}));
        auto button = UI::findFirst(tree, UI::byIntent("MonthMediumTodayIntent"));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->as<Platform::AppIntents::IntentInvocation>()->parameters.at("dateTimeString"),
                  Platform::AppIntents::ParameterValue(std::string("2026/03/05")));
        EXPECT_EQ(button->modifier<Modifiers::ButtonStyleModifier>()->style, UI::ButtonStyle::plain);
        auto label = button->children().front();
        EXPECT_EQ(UI::frameOf(label), (UI::Size{20, 20}));
        EXPECT_EQ(label.modifier<Modifiers::WidgetAccentable>()->accentable, !selected);
    }
    // A neighbouring month's day keeps its place invisibly; a tap on it sends no day, so it selects nothing.
    auto other = render(UI::Embed(DateView33001{day(30, false, false, true), row}));
    EXPECT_TRUE(UI::findFirst(other, UI::byViewType<EmptyDateButton>()));
    // The number is still laid out, at alpha 0, so the grid keeps its columns.
    EXPECT_EQ(textColor(other).alpha, 0);
    auto button = UI::findFirst(other, UI::byIntent("MonthMediumTodayIntent"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->as<Platform::AppIntents::IntentInvocation>()->parameters.at("dateTimeString"),
              Platform::AppIntents::ParameterValue(std::string()));
    EXPECT_FALSE(UI::findFirst(other, UI::byViewType<TaskMarker33001>()));
}

TEST_F(MonthGridCells, SelectedFillFadesFromIOS26) {
    auto row = style("blue");
    for (auto [version, alpha] :
         {std::pair{Platform::SystemVersion{18, 0}, 1.0}, std::pair{Platform::SystemVersion{26, 0}, 0.6}}) {
        test.env().systemVersion = version;
        auto tree = render(UI::Embed(DateView{day(5, true, false), row}));
        // Only the fill's alpha is compared: 1.0 on version 18 and 0.6 on version 26.
        EXPECT_DOUBLE_EQ(fillOf(testing::findView(tree, UI::byKind(UI::ViewKind::RoundedRectangle))).alpha, alpha);
    }
}

TEST_F(MonthGridCells, DayCellSides) {
    test.env().screenWidth = 390;
    auto side = [](const UI::View& tree) {
        return UI::frameOf(testing::findView(tree, UI::byKind(UI::ViewKind::VStack)))->width;
    };
    auto row = style("blue");
    // 12.48 is 0.032 of the screen width of 390. The DateView cell measures 12 at the same width,
    // and on a pad the 33001 cell measures 12 as well.
    EXPECT_DOUBLE_EQ(side(render(UI::Embed(DateView33001{day(1, false, false), row}))), 12.48);
    EXPECT_DOUBLE_EQ(side(render(UI::Embed(DateView{day(1, false, false), row}))), 12);
    test.env().idiom = Platform::DeviceIdiom::pad;
    EXPECT_DOUBLE_EQ(side(render(UI::Embed(DateView33001{day(1, false, false), row}))), 12);
}

}  // namespace
}  // namespace quillet
