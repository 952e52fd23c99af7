/*
 * Checks the medium week view by resolving it to a view tree and reading frames, offsets, colours,
 * fonts and links from the nodes. The tests share a fixture whose selected day is Sunday,
 * 2026/03/15, so strip index 0 is the selected day and index 1 is Monday. Tests change the device
 * or system version through `test.env()` before rendering, as the view reads these while it is
 * being built. Several expectations are design figures that hold because the scale is 1 at 329 by
 * 155.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoMediumWeek22001View.h"

#include <gtest/gtest.h>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/Foundation/Console.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::hexColor;

class ZuvoMediumWeek22001ViewTest : public testing::WeekViewTest<ZuvoMediumWeek22001View> {
protected:
    ZuvoMediumWeek22001ViewTest() : WeekViewTest({329, 155}) {}
    // Takes its values from the current test environment, so call it after setting the system
    // version.
    UI::EnvironmentValues environment() { return UI::EnvironmentValues::fromEnvironment(); }
};

TEST_F(ZuvoMediumWeek22001ViewTest, RowGridMetricsOnAnIPad) {
    // On an iPad the device-relative length of 15 stays 15, which gives the round heights of 30
    // and 45 below.
    test.env().idiom = Platform::DeviceIdiom::pad;
    struct Case {
        int tasks;
        size_t drawn;
        double height, offsetY, galaxyOffsetY;
    } cases[] = {{1, 1, 0, 4, -6}, {2, 2, 30, 2, -8}, {3, 3, 45, 8, -2}, {7, 3, 45, 8, -2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tasks);
        auto grid = *rowGrid(render(view("blue", today(c.tasks))));
        EXPECT_EQ(grid.children().size(), c.drawn);
        EXPECT_EQ(UI::frameOf(grid)->height, c.height);
        // The horizontal shift depends on decoration, -5 for "blue" and -8 for "Galaxy", while the
        // vertical one depends on the row count.
        EXPECT_EQ(UI::offsetOf(grid), (UI::Point{-5, c.offsetY}));
        auto galaxy = *rowGrid(render(view("Galaxy", today(c.tasks))));
        EXPECT_EQ(UI::offsetOf(galaxy), (UI::Point{-8, c.galaxyOffsetY}));
    }
    // On iOS 16 one "Galaxy" row gets the ordinary 4 and not -6.
    test.env().systemVersion = {16, 0};
    EXPECT_EQ(view("Galaxy", {}).rowsOffsetY(environment(), 1), 4) << "Galaxy's own offsets start with iOS 17";
    EXPECT_EQ(ZuvoMediumWeek22001View::rowsHeight(0), 0);
}

TEST_F(ZuvoMediumWeek22001ViewTest, LayoutMetricsAt329x155) {
    // "caisehuaxian" is a decorated skin: the content offset is 12 + 2 = 14 and the strip is
    // raised by 3. The "blue" render further down shows the plain values, 12 and 0.
    auto tree = render(view("caisehuaxian", today(2)));
    auto content = testing::findView(tree, UI::byKind(UI::ViewKind::VStack));
    EXPECT_EQ(content.as<UI::VStackOptions>()->spacing, 12.0);
    EXPECT_EQ(UI::offsetOf(content), (UI::Point{0, 14}));
    EXPECT_EQ(UI::frameOf(content), (UI::Size{299, 155}));
    EXPECT_EQ(UI::frameOf(strip(tree))->width, 329);
    EXPECT_EQ(UI::offsetOf(strip(tree)), (UI::Point{0, -3}));
    auto rows = *rowGrid(tree);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(299));
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->spacing, 12.0);
    EXPECT_EQ(UI::frameOf(testing::findView(rows, UI::byViewType("QuilletTodayMedium2001Cell"))), (UI::Size{299, 15}));

    tree = render(view("blue", today(2)));
    content = testing::findView(tree, UI::byKind(UI::ViewKind::VStack));
    EXPECT_EQ(UI::offsetOf(content), (UI::Point{0, 12}));
    EXPECT_EQ(UI::offsetOf(strip(tree)), (UI::Point{0, 0}));
}

TEST_F(ZuvoMediumWeek22001ViewTest, DecoratedSkins) {
    auto tasks = today(1);
    // This task on Monday gives an unselected day a dot, so the dot's colour can be checked apart
    // from the selected day's square.
    tasks.push_back({.title = "tomorrow", .triggerTime = testing::localTime("2026-03-16 12:00:00")});
    struct Case {
        const char* skin;
        UI::Color title, date, square, initial, dot;
        double backgroundOffset;
    } cases[] = {
        {"Galaxy", hexColor("#FFFFFF"), hexColor("#FFFFFF", 0.48), hexColor("#FFF0A4"), hexColor("#000000"),
         hexColor("#FFF0A4"), 0},
        {"caisehuaxian", hexColor("#121212"), hexColor("#121212", 0.48), hexColor("#031B38"), UI::Color::white(),
         hexColor("#031B38"), -55},
        {"plainnotes", hexColor("#031B38"), hexColor("#031B38", 0.48), hexColor("#031B38"), UI::Color::white(),
         hexColor("#031B38"), -55},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        auto v = view(c.skin, tasks);
        auto tree = render(v);
        EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "Today")), c.title);
        EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "(2026/03/15)")), c.date);
        auto sunday = strip(tree).children()[0];
        // Sunday holds two rounded rectangles, the square and the dot. The square comes first in
        // the tree, so it is the one compared here.
        EXPECT_EQ(testing::fillOf(testing::findView(sunday, UI::byKind(UI::ViewKind::RoundedRectangle))), c.square);
        EXPECT_EQ(testing::foregroundOf(testing::textView(sunday, "S")), c.initial);
        auto monday = strip(tree).children()[1];
        auto dots = testing::allOfKind(monday, UI::ViewKind::RoundedRectangle);
        ASSERT_EQ(dots.size(), 1u) << "an unselected day has its dot only";
        EXPECT_EQ(testing::fillOf(dots[0]), c.dot);
        EXPECT_EQ(testing::foregroundOf(testing::textView(monday, "M")), hexColor("#445566"));
        EXPECT_EQ(v.backgroundOffsetY(), c.backgroundOffset);
        // The lookup has to match a whole text, because the header's "(2026/03/15)" also contains
        // 15.
        EXPECT_FALSE(UI::findFirst(tree, UI::byText("15"))) << "no day numbers";
    }
}

TEST_F(ZuvoMediumWeek22001ViewTest, StandardLayoutAndBackgroundOffsets) {
    auto tree = render(view("blue", today(1)));
    EXPECT_TRUE(UI::findFirst(tree, UI::byViewType<WidgetSolidColorBackground>()));
    auto sunday = strip(tree).children()[0];
    EXPECT_EQ(testing::allOfKind(sunday, UI::ViewKind::RoundedRectangle).size(), 1u) << "no square, only the dot";
    EXPECT_EQ(testing::foregroundOf(testing::textView(sunday, "S")), hexColor("#112233"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "Today")), hexColor("#112233"));

    // On iOS 15 the solid colours appear as plain rectangles, so their fills and stacking order
    // can be read directly: the background colour first, then the white layer at 16%. A view
    // without a skin has neither.
    test.env().systemVersion = {15, 0};
    tree = render(view("white", {}));
    std::vector<UI::Color> fills;
    for (const auto& r : testing::allOfKind(tree, UI::ViewKind::Rectangle)) fills.push_back(*testing::fillOf(r));
    EXPECT_EQ(fills, (std::vector<UI::Color>{hexColor("#778899"), hexColor("#FFFFFF", 0.16)}));
    EXPECT_TRUE(testing::allOfKind(render(view(std::nullopt, {})), UI::ViewKind::Rectangle).empty());

    struct Case {
        std::optional<std::string> skin, image;
        double offset;
    } cases[] = {
        {std::nullopt, std::nullopt, -55},           {"tennis", "skin_widget_medium_tennis", 0},
        {"tennis", "skin_widget_large_tennis", -75}, {"tennis", std::nullopt, 0},
        {"blue", "skin_widget_large_blue", -55},
    };
    for (const auto& c : cases) {
        auto v = view(c.skin, {});
        // The picture name is replaced after the view is made; this works because
        // `backgroundOffsetY` reads the style model on each call.
        v.widgetStyleModel->widgetThemeBgImage = c.image;
        EXPECT_EQ(v.backgroundOffsetY(), c.offset) << c.skin.value_or("(none)") << " " << c.image.value_or("");
    }
}

TEST_F(ZuvoMediumWeek22001ViewTest, FontsFollowTheFontSizeChoice) {
    struct Case {
        int64_t fontSizeType, sizeType;
        double title, date, empty, row;
    } cases[] = {{2, 3, 20, 18, 18, 21}, {3, 1, 16, 14, 14, 14}, {0, 1, 16, 14, 14, 16}, {1, 2, 18, 16, 16, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSizeType);
        auto v = view("blue", today(1));
        v.widgetStyleModel->fontSizeType = c.fontSizeType;
        v.widgetStyleModel->widgeSizeType = c.sizeType;
        auto tree = render(v);
        EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "Today")), c.title);
        EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "(2026/03/15)")), c.date);
        EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "task 0")), c.row);
        // Emptying the rows and rendering the same view again brings up the "No tasks" text under
        // the same font choice.
        v.widgetModelArrModel = std::vector<ZVWidgetModel>{};
        EXPECT_EQ(testing::fontSizeOf(testing::textView(render(v), "No tasks")), c.empty);
    }
}

TEST_F(ZuvoMediumWeek22001ViewTest, IconSizesOnPhoneAndPad) {
    // A phone 390 points wide scales by 1.04, so 18 becomes 18.72 and 16 becomes 16.64; the iPad
    // keeps the base sizes. The comparison allows a tolerance because the scaled values are not
    // exact in floating point.
    for (auto [idiom, width, emptyIcon, checkBox] : {std::tuple{Platform::DeviceIdiom::pad, 834.0, 18.0, 16.0},
                                                     {Platform::DeviceIdiom::phone, 390.0, 18.72, 16.64}}) {
        test.env().idiom = idiom;
        test.env().screenWidth = width;
        auto tree = render(view("blue", today(1)));
        EXPECT_TRUE(testing::near(UI::frameOf(testing::findView(tree, UI::byImageName("empty")))->width, emptyIcon));
        EXPECT_TRUE(testing::near(UI::frameOf(testing::findView(tree, UI::byImageName("widgetundone")))->width, checkBox));
    }
}

TEST_F(ZuvoMediumWeek22001ViewTest, EmptyTextsAndTheDayOnlyAllDoneRule) {
    auto done = today(2);
    // With every task finished and finished tasks hidden, the row list is empty and the all-done
    // text takes its place.
    for (auto& t : done) t.isFinish = true;
    auto tree = render(view("blue", done));
    auto text = testing::textView(tree, "All tasks done. Well done!");
    EXPECT_EQ(testing::foregroundOf(text), hexColor("#445566", 0.48));

    auto shown = view("blue", done);
    shown.widgetStyleModel->showCompletedTask = true;
    EXPECT_EQ(rowGrid(render(shown))->children().size(), 2u) << "done tasks are rows when shown";

    // The only finished task lies two days after the selected one, so the selected day counts as
    // having no tasks and not as completed.
    auto elsewhere = testing::tasksAt(1, testing::localTime("2026-03-17 12:00:00"));
    elsewhere[0].isFinish = true;
    EXPECT_TRUE(UI::findFirst(render(view("blue", elsewhere)), UI::byText("No tasks")))
        << "done tasks on other days are not this day's all-done state";
}

TEST_F(ZuvoMediumWeek22001ViewTest, LinksAndDayButtons) {
    auto tree = render(view("blue", today(3)));
    // Three row links and one header link make four. The two add-task links below come from the
    // two header icons.
    EXPECT_EQ(UI::findAll(tree, UI::byLink("quillet://godetail22001O2026/03/15")).size(), 4u) << "header and rows";
    EXPECT_EQ(UI::findAll(tree, UI::byLink("quillet://homeaddtask/22001")).size(), 2u);
    auto buttons = UI::findAll(tree, UI::byIntent("WeekMediumTodayIntent"));
    ASSERT_EQ(buttons.size(), 7u);
    // Button 4 is Thursday, four days after Sunday the 15th, so its intent carries the 19th. The
    // selected day is a button as well, hence seven in total.
    EXPECT_EQ(Platform::AppIntents::parameter<std::string>(
                  buttons[4].as<Platform::AppIntents::IntentInvocation>()->parameters, "dateTimeString"),
              "2026/03/19");

    // Before iOS 17 the letters are plain text in a frame 5 points high, with accent tinting for
    // decorated skins alone.
    test.env().systemVersion = {16, 0};
    tree = render(view("caisehuaxian", {}));
    EXPECT_TRUE(UI::findAll(tree, UI::byKind(UI::ViewKind::Button)).empty());
    auto initial = testing::textView(strip(tree).children()[0], "S");
    EXPECT_EQ(UI::frameOf(initial)->height, 5);
    EXPECT_TRUE(initial.modifier<UI::Modifiers::WidgetAccentable>()) << "decorated initials are accentable on 16";
    initial = testing::textView(strip(render(view("blue", {}))).children()[0], "S");
    EXPECT_FALSE(initial.modifier<UI::Modifiers::WidgetAccentable>()) << "standard initials never are";
}

TEST_F(ZuvoMediumWeek22001ViewTest, BackgroundFromIOS18CarriesItsOffset) {
    test.env().systemVersion = {18, 0};
    auto env = environment();
    // The rendering mode has to be set on the environment passed to `resolve`, so this test
    // resolves the view itself instead of using the fixture's `render`.
    env.set<Platform::WidgetKit::WidgetRenderingModeKey>(Platform::WidgetKit::WidgetRenderingMode::accented);
    auto tree = UI::resolve(UI::Embed(view(std::nullopt, {})), {329, 155}, env);
    auto background = testing::findView(tree, UI::byViewType<WidgetRenderingModeView22001>());
    auto image = testing::findView(background, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(UI::offsetOf(image), (UI::Point{0, -55}));
    EXPECT_EQ(image.modifier<UI::Modifiers::Opacity>()->value, 0.3);
}

}  // namespace
}  // namespace quillet
