/*
 * Checks the large month view by resolving it into a view tree at a given size and searching that
 * tree for frames, texts, links and layers. The fixture holds the clock at 15 March 2026, 09:30,
 * and builds views with a fixed style and a chosen number of tasks on that day. The selected day
 * and the date format come from the app group defaults, so a test has to set them before it
 * renders, because rendering is what loads the state. The last test resolves the picture view
 * alone, in an environment it fills in itself.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33001View.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetModifiers.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthGridCells.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthTestSupport.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthViewBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace Modifiers = Platform::UI::Modifiers;
using testing::localTime;
using testing::monthDocument;
using testing::monthTask;

class ZuvoLargeMonth33001ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 09:30:00");
        // Type 1 starts the weeks on Sunday. 1 March 2026 is a Sunday, so the month has no leading
        // days and fits into five rows.
        appGroupDefaults().set("currentFristWeekType", 1);
        appGroupDefaults().set("33001", true);
    }
    // The colours are the same for every skin, so a difference between two rendered trees comes
    // from the skin id alone.
    ZuvoLargeMonth33001View view(const std::string& skin, int tasksToday) {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->chPrimary = "#1479FF";
        style->chText = "#243952";
        style->widgetBgColor = "#DBF2FB";
        return {.widgetStyleModel = style,
                .widgetModelArrModel = monthDocument(testing::monthTasksOnTheFifteenth(tasksToday)),
                .state = MonthViewState::initial()};
    }
    // At the default size both scale factors are 1, so the expected figures are the plain numbers
    // of the layout code.
    UI::View render(const ZuvoLargeMonth33001View& v, UI::Size size = {329, 345}) {
        return testing::resolveAt(UI::Embed(v), size);
    }
    // Picks links by the row cell inside them, so that a link elsewhere in the tree would not be
    // counted as a task row.
    static std::vector<UI::View> rowLinks(const UI::View& tree) {
        return testing::linksWithRow<ZuvoLargeToday2001Cell>(tree);
    }

    // GoogleTest builds a new fixture object for each test, so each one starts with its own
    // environment.
    testing::TestEnvironment test;
};

TEST_F(ZuvoLargeMonth33001ViewTest, LayoutFiguresAt329x345) {
    auto tree = render(view("blue", 4));
    // The first stack in the tree is the outer content stack, as it encloses the header and the
    // list.
    auto content = testing::findView(tree, UI::byKind(UI::ViewKind::VStack));
    EXPECT_EQ(UI::frameOf(content), (UI::Size{304, 315}));
    EXPECT_EQ(content.as<UI::VStackOptions>()->spacing, 10.0);
    // Several vertical stacks lie inside the content, so the header is told apart by its frame.
    auto header = testing::findView(content, [](const UI::View& v) {
        return v.kind() == UI::ViewKind::VStack && UI::frameOf(v) == UI::Size{88, 100};
    });
    EXPECT_EQ(header.as<UI::VStackOptions>()->spacing, 7.0);
    // The grids come in tree order, the month before the task rows. The count is asserted, not
    // just expected, because the indexing below would otherwise run past the end.
    auto grids = UI::findAll(tree, UI::byKind(UI::ViewKind::LazyVGrid));
    ASSERT_EQ(grids.size(), 2u);
    const auto& month = *grids[0].as<UI::LazyVGridOptions>();
    EXPECT_EQ(month.columns, std::vector<UI::GridItem>(7, UI::GridItem::flexible(10, -1, 15)));
    EXPECT_EQ(month.spacing, 10.0);
    EXPECT_EQ(UI::offsetOf(grids[0]), (UI::Point{10, 5}));
    EXPECT_EQ(grids[0].children().size(), 7u + 35u) << "weekday letters, then the days of March 2026";
    EXPECT_EQ(grids[1].as<UI::LazyVGridOptions>()->columns, std::vector<UI::GridItem>{UI::GridItem::fixed(304)});
    EXPECT_EQ(grids[1].as<UI::LazyVGridOptions>()->spacing, 18.0);
    EXPECT_EQ(UI::offsetOf(grids[1]), (UI::Point{-4, 18}));
    auto cell = testing::findView(tree, UI::byViewType<ZuvoLargeToday2001Cell>());
    EXPECT_EQ(UI::frameOf(cell), (UI::Size{304, 20}));
    EXPECT_TRUE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Divider)));
}

TEST_F(ZuvoLargeMonth33001ViewTest, HeaderNamesThisMonthAndTheSelectedDay) {
    // The month column follows the clock and stays in March, while day and weekday follow the
    // selection: 18 April 2026 is a Saturday and shows under "03-2026". A text that is no day ends
    // up as today, Sunday the 15th.
    const struct {
        std::optional<int64_t> dateFormat;
        const char* selected;
        const char* month;
        const char* day;
        const char* weekday;
    } cases[] = {
        {std::nullopt, nullptr, "2026-03", "15", "Sun"}, {0, "2026/03/18", "2026-03", "18", "Wed"},
        {1, "18/04/2026", "03-2026", "18", "Sat"},       {2, "04/18/2026", "03-2026", "18", "Sat"},
        {0, "not a day", "2026-03", "15", "Sun"},
    };
    // Settings carry over from one case to the next, and an empty field leaves the earlier value
    // in place. The case that needs both unset therefore has to come first.
    for (const auto& c : cases) {
        if (c.dateFormat) appGroupDefaults().set("currentDateFormat", *c.dateFormat);
        if (c.selected) appGroupDefaults().set("dateTimeString", std::string(c.selected));
        auto tree = render(view("blue", 0));
        for (const char* text : {c.month, c.day, c.weekday}) {
            // The month grid may hold the same number, such as 15. The header stands before the
            // grid in the row, so the first match is the header's label, which the colour check
            // confirms.
            auto found = UI::findFirst(tree, UI::byText(text));
            ASSERT_TRUE(found) << text;
            EXPECT_EQ(found->modifier<Modifiers::ForegroundColor>()->color, UIColor("#243952").withAlpha(0.92));
            EXPECT_TRUE(found->modifier<Modifiers::WidgetAccentable>());
        }
    }
}

TEST_F(ZuvoLargeMonth33001ViewTest, AtMostFourRowsEachOpeningTheSelectedDay) {
    appGroupDefaults().set("dateTimeString", std::string("2026/03/15"));
    // Three tasks lie below the limit of four, four reach it and ten exceed it.
    for (auto [tasks, rows] : {std::pair{3, 3u}, std::pair{4, 4u}, std::pair{10, 4u}}) {
        auto links = rowLinks(render(view("blue", tasks)));
        ASSERT_EQ(links.size(), rows) << tasks;
        for (const auto& link : links) {
            EXPECT_EQ(link.as<UI::LinkOptions>()->destination, "quillet://godetail32001O2026/03/15");
        }
    }
    // This text does not have the form of the date setting. The task still gets its row, but the
    // link shrinks to the bare scheme without a day.
    appGroupDefaults().set("dateTimeString", std::string("15 03 2026"));
    EXPECT_EQ(rowLinks(render(view("blue", 1))).front().as<UI::LinkOptions>()->destination, "quillet://");
}

TEST_F(ZuvoLargeMonth33001ViewTest, EmptyDayShowsTheEmptyOrAllDoneText) {
    auto empty = render(view("blue", 0));
    auto text = UI::findFirst(empty, UI::byText("No tasks"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->modifier<Modifiers::FontModifier>()->font, UI::Font::system(16, UI::Weight::regular));
    EXPECT_EQ(text->modifier<Modifiers::ForegroundColor>()->color, UIColor("#243952").withAlpha(0.48));

    auto v = view("blue", 0);
    // The only task of the day is finished. It gives no row, so the list is as empty as before,
    // and the all-done flag alone changes the text.
    v.widgetModelArrModel = monthDocument({monthTask("done", localTime("2026-03-15 10:00:00"), true)});
    auto done = render(v);
    EXPECT_TRUE(UI::findFirst(done, UI::byText("All tasks done. Well done!")));
    EXPECT_FALSE(UI::findFirst(done, UI::byText("No tasks")));
}

TEST_F(ZuvoLargeMonth33001ViewTest, LayersBySkinAndSystemVersion) {
    // Renders anew on each call, so it also picks up a system version changed in between.
    auto solidLayer = [&](const std::string& skin) {
        return UI::findFirst(render(view(skin, 0)), UI::byViewType<WidgetSolidColorBackground>()).has_value();
    };
    EXPECT_TRUE(solidLayer("blue"));
    EXPECT_FALSE(solidLayer("Galaxy")) << "decorated layout";
    EXPECT_FALSE(solidLayer("plainnotes"));
    EXPECT_FALSE(solidLayer("sky"));

    test.env().systemVersion = {15, 0};
    // The fills are listed from back to front: first the solid background colour, then a wash at
    // 0.16 opacity. The wash is white for the skin "white" and takes the style's primary colour
    // for "blue".
    for (auto [skin, wash] : {std::pair{"white", UIColor("#FFFFFF")}, std::pair{"blue", UIColor("#1479FF")}}) {
        auto fills = UI::findAll(render(view(skin, 0)), UI::byKind(UI::ViewKind::Rectangle));
        ASSERT_GE(fills.size(), 2u);
        EXPECT_EQ(fills[0].modifier<Modifiers::Fill>()->color, UIColor("#DBF2FB"));
        EXPECT_EQ(fills[1].modifier<Modifiers::Fill>()->color, wash.withAlpha(0.16)) << skin;
    }
    EXPECT_FALSE(UI::findFirst(render(view("blue", 0)), UI::byViewType<WidgetRenderingModeView33001>()));

    // The same skin now gets the wrapped picture, which shows that the system version alone makes
    // the choice.
    test.env().systemVersion = {18, 0};
    EXPECT_TRUE(UI::findFirst(render(view("blue", 0)), UI::byViewType<WidgetRenderingModeView33001>()));
}

TEST_F(ZuvoLargeMonth33001ViewTest, AccentedRenderingFadesThePicture) {
    // The rendering mode is read from the environment, so the picture view is resolved on its own
    // with a local copy that has version 18 and the wanted mode. The shared test environment stays
    // unchanged.
    auto picture = [](Platform::WidgetKit::WidgetRenderingMode mode) {
        auto environment = UI::EnvironmentValues::fromEnvironment();
        environment.systemVersion = {18, 0};
        environment.set<Platform::WidgetKit::WidgetRenderingModeKey>(mode);
        auto tree =
            UI::resolve(UI::Embed(WidgetRenderingModeView33001{UI::Image(), {329, 345}}), {329, 345}, environment);
        return testing::findView(tree, UI::byKind(UI::ViewKind::Image));
    };
    auto accented = picture(Platform::WidgetKit::WidgetRenderingMode::accented);
    EXPECT_EQ(accented.modifier<Modifiers::WidgetAccentedRenderingMode>()->mode,
              Platform::WidgetKit::AccentedRenderingMode::desaturated);
    EXPECT_EQ(accented.modifier<Modifiers::Opacity>()->value, 0.3);
    // The modifier has to be present and hold false: the picture stays out of the accent group
    // that the header texts join.
    EXPECT_FALSE(accented.modifier<Modifiers::WidgetAccentable>()->accentable);
    auto full = picture(Platform::WidgetKit::WidgetRenderingMode::fullColor);
    // In full colour there is no opacity modifier at all, not one with the value 1.
    EXPECT_FALSE(full.modifier<Modifiers::Opacity>());
    EXPECT_EQ(UI::frameOf(full), (UI::Size{329, 345}));
}

}  // namespace
}  // namespace quillet
