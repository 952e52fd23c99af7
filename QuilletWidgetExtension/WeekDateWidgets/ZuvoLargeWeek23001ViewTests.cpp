/*
 * Renders the large week view and inspects the resolved tree for row limits, scaled measures,
 * colours, texts, links, buttons and the background. Most tests build a view from a skin id and a
 * task list, render it through the shared fixture, and then find nodes by kind, text, link or
 * image name. A tree is a snapshot, so the environment, stored defaults and style have to be set
 * before the render that should show them. Unless a test passes another day, the selected one is
 * Sunday 2026/03/15, the first cell of the strip. In the expected colours #112233 is the style's
 * chPrimary and #445566 its chText.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoLargeWeek23001View.h"

#include <gtest/gtest.h>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/Foundation/Console.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetModifiers.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::hexColor;

class ZuvoLargeWeek23001ViewTest : public testing::WeekViewTest<ZuvoLargeWeek23001View> {
protected:
    // The same figures that body passes as its design size, so the two have to change together.
    ZuvoLargeWeek23001ViewTest() : WeekViewTest({329, 345}) {}
};

// The counts lie above, at and below the limit of seven. With no tasks there is no grid at all,
// because layout puts a text in its place.
TEST_F(ZuvoLargeWeek23001ViewTest, DrawsAtMostSevenRows) {
    for (auto [count, drawn] : {std::pair{9, 7}, {7, 7}, {6, 6}, {1, 1}}) {
        auto grid = rowGrid(render(view("blue", today(count))));
        ASSERT_TRUE(grid) << count;
        EXPECT_EQ(grid->children().size(), size_t(drawn)) << count;
    }
    EXPECT_FALSE(rowGrid(render(view("blue", {}))));
}

TEST_F(ZuvoLargeWeek23001ViewTest, ContentMetricsFollowTheWidgetSize) {
    // At the first size both factors are 1, so a forgotten factor shows up only at the second,
    // where the content is 364 - 25 * 1.106, or about 336.3, wide.
    for (auto size : {UI::Size{329, 345}, UI::Size{364, 382}}) {
        const double sW = size.width / 329, sH = size.height / 345;
        auto tree = render(view("blue", today(2)), size);
        auto column = testing::findView(tree, UI::byKind(UI::ViewKind::VStack));
        EXPECT_TRUE(testing::near(*column.as<UI::VStackOptions>()->spacing, 12 * sH));
        EXPECT_TRUE(testing::near(UI::offsetOf(column).y, 15 * sH));
        EXPECT_TRUE(testing::near(UI::frameOf(column)->width, size.width - 25 * sW));
        EXPECT_EQ(UI::frameOf(column)->height, size.height);
        EXPECT_EQ(strip(tree).as<UI::LazyVGridOptions>()->columns,
                  std::vector<UI::GridItem>(7, UI::GridItem::flexible(10)));
        EXPECT_TRUE(testing::near(*strip(tree).as<UI::LazyVGridOptions>()->spacing, 10 * sW));
        auto rows = *rowGrid(tree);
        EXPECT_TRUE(testing::near(rows.as<UI::LazyVGridOptions>()->columns.at(0).size, size.width - 25 * sW));
        EXPECT_TRUE(testing::near(*rows.as<UI::LazyVGridOptions>()->spacing, 19 * sH));
        // The horizontal shift stays at -5 for both sizes, while the vertical one below grows with
        // the height.
        EXPECT_TRUE(testing::near(UI::offsetOf(rows).x, -5));
        EXPECT_TRUE(testing::near(UI::offsetOf(rows).y, -2 * sH));
        auto row = testing::findView(rows.children()[0], UI::byViewType("ZuvoLargeToday2001Cell"));
        EXPECT_TRUE(testing::near(UI::frameOf(row)->height, 15 * sW));
    }
}

// A decorated skin takes its header and selection colours from the code, but the other days' text
// and the task mark still come from the style model.
TEST_F(ZuvoLargeWeek23001ViewTest, GalaxyDrawsTheDecoratedColours) {
    auto tasks = today(1);
    // Gives Monday a task of its own. The selected Sunday has one too, so its clear mark shows
    // that selection hides the mark rather than that the day is empty.
    tasks.push_back({.title = "tomorrow", .triggerTime = testing::localTime("2026-03-16 12:00:00")});
    auto v = view("Galaxy", tasks);
    // Set before rendering and unlike the fixture's usual text colour, so the Monday checks prove
    // that chText is read from the style.
    v.widgetStyleModel->chText = "#ABCDEF";
    auto tree = render(v);
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "Today")), hexColor("#FFFFFF"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "(2026/03/15)")), hexColor("#FFFFFF", 0.48));
    EXPECT_FALSE(UI::findFirst(tree, UI::byViewType<WidgetSolidColorBackground>()));

    auto selected = strip(tree).children()[0];
    EXPECT_EQ(testing::foregroundOf(testing::textView(selected, "S")), hexColor("#FFF0A4"));
    // A cell's children are letter, number stack and mark, in that order. The stack's first child
    // is the fill behind the number.
    EXPECT_EQ(testing::fillOf(selected.children()[1].children()[0]), hexColor("#FFF0A4"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(selected, "15")), hexColor("#000000"));
    EXPECT_EQ(testing::fillOf(selected.children()[2]), UI::Color::clear()) << "the selected day shows no task mark";

    auto monday = strip(tree).children()[1];
    EXPECT_EQ(testing::foregroundOf(testing::textView(monday, "M")), hexColor("#ABCDEF"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(monday, "16")), hexColor("#ABCDEF", 0.38));
    EXPECT_EQ(testing::fillOf(monday.children()[1].children()[0]), UI::Color::clear());
    EXPECT_EQ(testing::fillOf(monday.children()[2]), hexColor("#112233")) << "Monday has a task";
}

// Calls the static colour functions directly, without rendering. The date is the title at 48%
// opacity except for jianyuebiji, which keeps it full, and plainnotes covers the fallback for ids
// the functions don't name.
TEST_F(ZuvoLargeWeek23001ViewTest, DecoratedHeaderColours) {
    struct Case {
        const char* skin;
        UI::Color title, date, icon;
    } cases[] = {
        {"caisehuaxian", hexColor("#121212"), hexColor("#121212", 0.48), hexColor("#FF5368")},
        {"jianyuebiji", hexColor("#FF8E09"), hexColor("#FF8E09"), hexColor("#FF8E09")},
        {"yekongxingqiu", hexColor("#FFFFFF"), hexColor("#FFFFFF", 0.48), hexColor("#FFFFFF")},
        {"plainnotes", hexColor("#031B38"), hexColor("#031B38", 0.48), hexColor("#031B38")},
    };
    for (const auto& c : cases) {
        auto style = testing::styleWithSkin(c.skin);
        EXPECT_EQ(ZuvoLargeWeek23001View::headerTitleColor(*style), c.title) << c.skin;
        EXPECT_EQ(ZuvoLargeWeek23001View::headerDateColor(*style), c.date) << c.skin;
        EXPECT_EQ(ZuvoLargeWeek23001View::addIconColor(*style), c.icon) << c.skin;
    }
}

// The blue skin gets a solid background view on system 16 but two rectangles on 15: a base colour
// and a 16% tint over it. The white skin tints with white instead, and no skin or sky gets
// neither.
TEST_F(ZuvoLargeWeek23001ViewTest, StandardLayoutColourLayers) {
    struct Case {
        std::optional<std::string> skin;
        int system;
        std::vector<UI::Color> rectangles;
        bool solidBackground;
    } cases[] = {
        {"blue", 16, {}, true},
        {"blue", 15, {hexColor("#778899"), hexColor("#112233", 0.16)}, false},
        {"white", 15, {hexColor("#778899"), hexColor("#FFFFFF", 0.16)}, false},
        {std::nullopt, 15, {}, false},
        {"sky", 17, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " " + std::to_string(c.system));
        test.env().systemVersion = {c.system, 0};
        auto tree = render(view(c.skin, {}));
        EXPECT_EQ(UI::findFirst(tree, UI::byViewType<WidgetSolidColorBackground>()).has_value(), c.solidBackground);
        // The rectangle list is compared only for cases without the solid background view.
        if (c.solidBackground) continue;
        std::vector<UI::Color> fills;
        // Fills are gathered in tree order, so the comparison also fixes which rectangle lies
        // underneath.
        for (const auto& r : testing::allOfKind(tree, UI::ViewKind::Rectangle)) fills.push_back(*testing::fillOf(r));
        EXPECT_EQ(fills, c.rectangles);
    }
    // The loop's last case leaves the system version at 17, and this render runs with it.
    auto tree = render(view("blue", today(1)));
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "Today")), hexColor("#112233"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "(2026/03/15)")), hexColor("#112233", 0.48));
    auto selected = strip(tree).children()[0];
    EXPECT_EQ(testing::foregroundOf(testing::textView(selected, "S")), hexColor("#112233"));
    EXPECT_EQ(testing::foregroundOf(testing::textView(selected, "15")), UI::Color::white());
}

// Covers the three texts an empty list can lead to: all tasks done, no tasks, and a day that is
// not cached.
TEST_F(ZuvoLargeWeek23001ViewTest, EmptyDayTexts) {
    auto& defaults = appGroupDefaults();
    auto done = today(1);
    // Finishing the day's only task leaves no row to draw and selects the all-done text.
    done[0].isFinish = true;
    EXPECT_TRUE(UI::findFirst(render(view("blue", done)), UI::byText("All tasks done. Well done!")));
    auto tree = render(view("blue", {}));
    auto text = testing::textView(tree, "No tasks");
    EXPECT_EQ(testing::fontSizeOf(text), 16);
    EXPECT_EQ(testing::foregroundOf(text), hexColor("#445566", 0.48));

    defaults.set("dateTimeString", std::string("2026/05/01"));
    // The cached range runs from 15 March to 13 April, so 1 May lies past its end and the text
    // says so even though three tasks are passed in.
    defaults.set("cachebeginTime", testing::localTime("2026-03-15 00:00:00"));
    defaults.set("cacheendTime", testing::localTime("2026-04-13 23:59:59"));
    tree = render(view("blue", today(3), "2026/05/01"));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Not cached yet")));
    // The first text in a cell is its letter, which has the primary colour only when the day is
    // selected.
    for (const auto& cell : strip(tree).children()) {
        EXPECT_NE(testing::foregroundOf(testing::findView(cell, UI::byKind(UI::ViewKind::Text))), hexColor("#112233"))
            << "a day outside the week highlights no cell";
    }
}

TEST_F(ZuvoLargeWeek23001ViewTest, StripDaysSelectADayFromIOS17) {
    auto tree = render(view("blue", {}));
    auto buttons = UI::findAll(tree, UI::byIntent("WeekMediumTodayIntent"));
    ASSERT_EQ(buttons.size(), 14u) << "the letter and the number of each day";
    // Buttons come as letter then number for each day, so index 2 is the second day's letter,
    // Monday the 16th.
    auto invocation = buttons[2].as<Platform::AppIntents::IntentInvocation>();
    EXPECT_EQ(Platform::AppIntents::parameter<std::string>(invocation->parameters, "dateTimeString"), "2026/03/16");
    EXPECT_EQ(UI::unwrapped(buttons[0]).modifier<UI::Modifiers::ButtonStyleModifier>()->style, UI::ButtonStyle::plain);

    test.env().systemVersion = {16, 0};
    // Looks for buttons of every kind, not just the day intent, so on system 16 the strip must be
    // plain text.
    EXPECT_TRUE(UI::findAll(render(view("blue", {})), UI::byKind(UI::ViewKind::Button)).empty());
}

// Despite its name, the local called style is a whole view. It is rendered again after each
// change, since an earlier tree does not follow later changes to the model or the environment.
TEST_F(ZuvoLargeWeek23001ViewTest, RowLinksAndRowFigures) {
    auto tasks = today(1);
    test.env().screenWidth = 390;
    auto style = view("blue", tasks);
    style.widgetStyleModel->widgeSizeType = 3;
    style.widgetStyleModel->fontSizeType = 1;
    auto tree = render(style);
    // One link comes from the header and one from each drawn row, so the count of two depends on
    // the single task.
    EXPECT_EQ(UI::findAll(tree, UI::byLink("quillet://godetail23001O2026/03/15")).size(), 2u) << "header and row";
    EXPECT_EQ(UI::findAll(tree, UI::byLink("quillet://homeaddtask/23001")).size(), 2u);
    EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "task 0")), 19);
    auto checkBox = testing::findView(tree, UI::byImageName("widgetundone"));
    // The 16-point check box grows to 16.64 at a screen width of 390, while on a pad it stays at
    // exactly 16, as checked below.
    EXPECT_TRUE(testing::near(UI::frameOf(checkBox)->width, 16.64));

    style.widgetStyleModel->fontSizeType = 5;
    EXPECT_EQ(testing::fontSizeOf(testing::textView(render(style), "task 0")), 14);
    test.env().idiom = Platform::DeviceIdiom::pad;
    checkBox = testing::findView(render(style), UI::byImageName("widgetundone"));
    EXPECT_EQ(UI::frameOf(checkBox)->width, 16);

    // When prefix and day text do not form a valid URL, the link falls back to the bare scheme.
    auto odd = view("blue", tasks, "15 March");
    EXPECT_TRUE(UI::findFirst(render(odd), UI::byLink("quillet://"))) << "a day text that makes no URL";
}

TEST_F(ZuvoLargeWeek23001ViewTest, BackgroundIsDesaturatedInTheAccentedModeFromIOS18) {
    test.env().systemVersion = {18, 0};
    auto env = UI::EnvironmentValues::fromEnvironment();
    env.set<Platform::WidgetKit::WidgetRenderingModeKey>(Platform::WidgetKit::WidgetRenderingMode::accented);
    // Resolved directly so that an environment with the accented mode can be passed in. The
    // version is set first, because layout embeds the separate background view only from system
    // 18.
    auto tree = UI::resolve(UI::Embed(view("sky", {})), {329, 345}, env);
    auto background = UI::findFirst(tree, UI::byViewType<WidgetRenderingModeView23001>());
    ASSERT_TRUE(background);
    auto image = testing::findView(*background, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(image.modifier<UI::Modifiers::WidgetAccentedRenderingMode>()->mode,
              Platform::WidgetKit::AccentedRenderingMode::desaturated);

    // On 17 the picture is filled in directly, so the tree must not contain the embedded view
    // type.
    test.env().systemVersion = {17, 0};
    EXPECT_FALSE(UI::findFirst(render(view("sky", {})), UI::byViewType<WidgetRenderingModeView23001>()));
}

}  // namespace
}  // namespace quillet
