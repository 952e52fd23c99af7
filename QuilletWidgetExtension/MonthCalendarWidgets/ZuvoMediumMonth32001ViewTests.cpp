/*
 * Renders the medium month view at one fixed size and checks the resulting view tree: layout
 * figures, links, header text, empty-day texts and the offset of the skin picture. The fixture
 * pins time zone, screen width, clock and stored defaults, so that "today" is 2026/03/15 in each
 * test unless a test stores another day. Tests build a view with view(), adjust its style or tasks
 * where needed, and pass it to render(), whose tree they then search. Stored defaults and the
 * environment must be set before render(), because drawing reloads its state.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoMediumMonth32001View.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthTestSupport.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthViewBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace Modifiers = Platform::UI::Modifiers;
using testing::localTime;
using testing::monthDocument;
using testing::monthTask;

// GoogleTest makes a new fixture object for each test, so what one test stores through this
// environment is set up again for the next.
class ZuvoMediumMonth32001ViewTest : public ::testing::Test {
protected:
    // The time zone comes before the clock, since the time given to setNow has no zone of its own.
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.env().screenWidth = 375;
        test.setNow("2026-03-15 09:30:00");
        appGroupDefaults().set("currentFristWeekType", 1);
        appGroupDefaults().set("32001", true);
    }
    // Builds the view with the given number of tasks on the fifteenth, which is the fixed today.
    // The style object is new on each call, so a test can change it through the pointer without
    // touching another view. Passing nullopt as the skin gives a style without one.
    ZuvoMediumMonth32001View view(int tasksToday, const std::optional<std::string>& skin = "blue") {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->chPrimary = "#1479FF";
        style->chText = "#243952";
        return {.widgetStyleModel = style,
                .widgetModelArrModel = monthDocument(testing::monthTasksOnTheFifteenth(tasksToday)),
                .state = MonthViewState::initial()};
    }
    UI::View render(const ZuvoMediumMonth32001View& v) { return testing::resolveAt(UI::Embed(v), {329, 155}); }
    // Collects only the links that hold a task cell, which leaves the link around the month column
    // out of the count.
    static std::vector<UI::View> rowLinks(const UI::View& tree) {
        return testing::linksWithRow<QuilletTodayMedium2001Cell>(tree);
    }

    testing::TestEnvironment test;
};

TEST_F(ZuvoMediumMonth32001ViewTest, LayoutFiguresAt329x155) {
    auto tree = render(view(4));
    auto row = testing::findView(tree, UI::byKind(UI::ViewKind::HStack));
    // At 329 by 155 the row takes 25 less in width (304) and 20 less in height (135).
    EXPECT_EQ(UI::frameOf(row), (UI::Size{304, 135}));
    EXPECT_EQ(UI::offsetOf(row), (UI::Point{16, -2}));
    EXPECT_EQ(row.as<UI::HStackOptions>()->spacing, 10.0);
    // The column is told from other vertical stacks by its width of 120. A stack may have no
    // frame, so that is tested before the width is read.
    auto column = testing::findView(tree, [](const UI::View& v) {
        return v.kind() == UI::ViewKind::VStack && UI::frameOf(v) && UI::frameOf(v)->width == 120;
    });
    EXPECT_EQ(UI::offsetOf(column), (UI::Point{-8, 0}));
    auto grids = UI::findAll(tree, UI::byKind(UI::ViewKind::LazyVGrid));
    // Exactly two grids are required because both are read by index: first the month with its
    // seven flexible columns, then the task list with one fixed column of 160, the same width as a
    // task cell.
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(grids[0].as<UI::LazyVGridOptions>()->columns,
              std::vector<UI::GridItem>(7, UI::GridItem::flexible(10, -1, 10)));
    EXPECT_EQ(grids[0].as<UI::LazyVGridOptions>()->spacing, 5.0);
    EXPECT_EQ(grids[1].as<UI::LazyVGridOptions>()->columns, std::vector<UI::GridItem>{UI::GridItem::fixed(160)});
    EXPECT_EQ(grids[1].as<UI::LazyVGridOptions>()->spacing, 10.0);
    EXPECT_EQ(UI::offsetOf(grids[1]), (UI::Point{-12, 10}));
    EXPECT_EQ(UI::frameOf(testing::findView(tree, UI::byViewType<QuilletTodayMedium2001Cell>())), (UI::Size{160, 15}));
    // The month column opens the selected day; the whole widget's link is the entry view's.
    auto columnLink = UI::findFirst(tree, UI::byLink("quillet://godetail32001O2026/03/15"));
    ASSERT_TRUE(columnLink);
    // The search starts at the link itself, so it passes only when the month grid lies inside the
    // tappable column.
    EXPECT_TRUE(UI::findFirst(*columnLink, UI::byKind(UI::ViewKind::LazyVGrid)));
}

TEST_F(ZuvoMediumMonth32001ViewTest, AtMostFiveRowsOpeningTheDayDetailOfTheWeekWidget) {
    // The counts lie below, at and above kMaximumRows: 4 tasks give 4 rows, 5 give 5, and 10 are
    // cut to 5.
    for (auto [tasks, rows] : {std::pair{4, 4u}, std::pair{5, 5u}, std::pair{10, 5u}}) {
        auto links = rowLinks(render(view(tasks)));
        // Stops the test on a wrong count, as front() needs at least one link.
        ASSERT_EQ(links.size(), rows);
        EXPECT_EQ(links.front().as<UI::LinkOptions>()->destination, "quillet://godetail22001O2026/03/15");
    }
}

TEST_F(ZuvoMediumMonth32001ViewTest, HeaderTitlesTheSelectedDayWithoutItsYear) {
    // The year is dropped from whichever end the format puts it: "2025/05/14" and "05/14/2025"
    // both become 05/14, while "14/05/2025" becomes 14/05. A text that is no date is shown whole,
    // with the word used for today.
    const struct {
        int64_t dateFormat;
        std::optional<std::string> selected;
        const char* header;
    } cases[] = {
        {0, std::nullopt, "Today(03/15)"},     {1, "14/05/2025", "Wednesday(14/05)"},
        {0, "2025/05/14", "Wednesday(05/14)"}, {2, "05/14/2025", "Wednesday(05/14)"},
        {0, "someday", "Today(someday)"},
    };
    for (const auto& c : cases) {
        appGroupDefaults().set("currentDateFormat", c.dateFormat);
        // A stored day stays in the defaults for the later cases. The case without a day therefore
        // has to come first, or it would draw the day of the case before it.
        if (c.selected) appGroupDefaults().set("dateTimeString", *c.selected);
        Platform::Console::Capture quiet;
        auto header = UI::findFirst(render(view(0)), UI::byText(c.header));
        ASSERT_TRUE(header) << c.header;
        EXPECT_EQ(header->modifier<Modifiers::FontModifier>()->font, UI::Font::system(12, UI::Weight::medium));
        EXPECT_EQ(UI::offsetOf(*header), (UI::Point{-3, 0}));
    }
}

TEST_F(ZuvoMediumMonth32001ViewTest, EmptyTextSizeFollowsTheFontSizeClass) {
    // Classes 0, 1 and 2 step the size by two points from 14; the value 5 is drawn like class 0.
    for (auto [fontSizeType, size] : {std::pair{0, 14.0}, std::pair{1, 16.0}, std::pair{2, 18.0}, std::pair{5, 14.0}}) {
        auto v = view(0);
        v.widgetStyleModel->fontSizeType = fontSizeType;
        auto text = UI::findFirst(render(v), UI::byText("No tasks"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->modifier<Modifiers::FontModifier>()->font.size, size);
    }
    auto v = view(0);
    // The only task falls on the fixed today and is finished, so no row is left to draw, yet the
    // text differs from that of a day without tasks.
    v.widgetModelArrModel = monthDocument({monthTask("done", localTime("2026-03-15 10:00:00"), true)});
    EXPECT_TRUE(UI::findFirst(render(v), UI::byText("All tasks done. Well done!")));
}

TEST_F(ZuvoMediumMonth32001ViewTest, BackgroundOffsetBySkinAndPicture) {
    // "sky" shows the three outcomes of a medium-image skin: no picture and a medium picture stay
    // at 0, a large one moves by -75. "sunflower" stays at -85 even with a medium picture, so the
    // picture's name alone does not decide.
    const struct {
        std::optional<std::string> skin;
        std::optional<std::string> image;
        double offset;
    } cases[] = {
        {std::nullopt, std::nullopt, -85},
        {"Galaxy", "x", 0},
        {"sky", std::nullopt, 0},
        {"sky", "skin_widget_medium_sky", 0},
        {"sky", "skin_widget_large_sky", -75},
        {"sunflower", "skin_widget_medium_sunflower", -85},
    };
    for (const auto& c : cases) {
        auto v = view(0, c.skin);
        v.widgetStyleModel->widgetThemeBgImage = c.image;
        EXPECT_EQ(v.backgroundImageOffset(), c.offset) << c.skin.value_or("none") << " " << c.image.value_or("none");
    }
    // The version is set before rendering. "sky" without a picture has offset 0, which the image
    // in the drawn layer must carry as well.
    test.env().systemVersion = {18, 0};
    auto tree = render(view(0, "sky"));
    auto layer = UI::findFirst(tree, UI::byViewType<WidgetRenderingModeView32001>());
    ASSERT_TRUE(layer);
    EXPECT_EQ(UI::offsetOf(testing::findView(*layer, UI::byKind(UI::ViewKind::Image))), (UI::Point{0, 0}));
    EXPECT_EQ(UI::offsetOf(testing::findView(UI::resolve(UI::Embed(WidgetRenderingModeView32001{UI::Image(), {1, 1}}),
                                                      {1, 1}, UI::EnvironmentValues::fromEnvironment()),
                                          UI::byKind(UI::ViewKind::Image))),
              (UI::Point{0, -85}))
        << "an absent offset is -85";
}

TEST_F(ZuvoMediumMonth32001ViewTest, MediumMonthIntentOnlyPrintsItsText) {
    ZuvoMediumMonth32001View::MediumMonthIntent intent;
    intent.monthDateString = "2026/03";
    // Capturing has to start before perform(), or the printed line would be missed.
    Platform::Console::Capture console;
    EXPECT_EQ(intent.perform(), Platform::AppIntents::IntentResult{});
    EXPECT_EQ(console.lines(), std::vector<std::string>{"===========2026/03"});
    // The view takes its selected day from this key, so its absence shows that the intent selects
    // no day.
    EXPECT_FALSE(appGroupDefaults().object("dateTimeString"));
}

}  // namespace
}  // namespace quillet
