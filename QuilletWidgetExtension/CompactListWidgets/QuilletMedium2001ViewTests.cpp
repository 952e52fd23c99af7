/*
 * Renders the medium list view at fixed sizes and checks the resulting tree: frames, offsets,
 * links, colours, and which cells appear. A fixture builds a view from a skin, a task count and a
 * list type, resolves it at a size, and finds its grid or content column. Tests change the system
 * version or the stored defaults before rendering, because the view reads both while it is being
 * built. Further cases call the styling methods directly, and the last two cover the shared title,
 * length and font-size helpers.
 */
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMedium2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

// The first view with a fixed frame along the first children.
std::optional<UI::View> firstFramed(UI::View view) {
    // Follows just the first child at each level, which is enough to pass through a link or an
    // embedded cell down to the frame that taskRows sets. A frame on a later sibling is not found.
    for (;;) {
        if (UI::frameOf(view)) return view;
        if (view.children().empty()) return std::nullopt;
        view = view.children().front();
    }
}

// Scaled metrics such as 17 * 170 / 155 have no exact short decimal, so they are compared within a
// hundredth of a point.
bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// GoogleTest creates a new fixture for each test, so each one starts with its own test environment
// and its changes do not go through this object to the next.
class QuilletMedium2001ViewTest : public ::testing::Test {
protected:
    // The primary and text colours are given distinct, recognisable values, so a colour check can
    // tell which fallback was reached. List type "1" is the default; tests of the today list pass
    // "0".
    QuilletMedium2001View view(const std::optional<std::string>& skin, int taskCount, std::string listType = "1") {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->listType = std::move(listType);
        style->chPrimary = "#112233";
        style->chText = "#445566";
        return {.widgetStyleModel = style, .widgetModelArrModel = TaskRowSource(testing::tasksAt(taskCount))};
    }
    // The view's body yields a geometry reader, so the tree has no rows or frames until it is
    // resolved at a concrete size.
    UI::View render(const QuilletMedium2001View& v, UI::Size size) { return testing::resolveAt(UI::Embed(v), size); }
    UI::View grid(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::LazyVGrid)); }
    UI::View content(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::VStack)); }

    testing::TestEnvironment test;
};

// At height 155 the vertical scale is 1, so the base figures appear unscaled. The column is 329 -
// 5 - 15 - 15 = 294 wide, and the stack frame is 329 - 20 = 309.
TEST_F(QuilletMedium2001ViewTest, DecoratedLayoutFiguresAt329x155) {
    auto tree = render(view("lansehuaduo", 4), {329, 155});
    auto rows = grid(tree);
    ASSERT_EQ(rows.children().size(), 4u);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->spacing, 10.0);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(294));
    EXPECT_EQ(UI::frameOf(*firstFramed(rows.children()[0])), (UI::Size{294, 17}));
    auto stack = content(tree);
    EXPECT_EQ(stack.as<UI::VStackOptions>()->spacing, 8.0);
    EXPECT_EQ(UI::offsetOf(stack), (UI::Point{5, 15}));
    EXPECT_EQ(UI::frameOf(stack), (UI::Size{309, 155}));
}

// The plain layout takes no skin inset, so the column is 329 - 20 = 309 wide, and the cells are 7
// narrower at 302. The first framed view under a grid child is the cell frame from taskRows.
TEST_F(QuilletMedium2001ViewTest, PlainLayoutFiguresAt329x155) {
    auto tree = render(view("blue", 4), {329, 155});
    auto rows = grid(tree);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(309));
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->spacing, 13.0);
    EXPECT_EQ(UI::offsetOf(rows), (UI::Point{-10, 0}));
    EXPECT_EQ(UI::frameOf(*firstFramed(rows.children()[0])), (UI::Size{302, 16}));
    EXPECT_EQ(content(tree).as<UI::VStackOptions>()->spacing, 7.0);
}

TEST_F(QuilletMedium2001ViewTest, DecoratedLayoutScalesVerticallyAt364x170) {
    auto tree = render(view("lansehuaduo", 2), {364, 170});
    auto rows = grid(tree);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(329));
    auto frame = *UI::frameOf(*firstFramed(rows.children()[0]));
    EXPECT_TRUE(near(frame.height, 18.645)) << frame.height;
    EXPECT_TRUE(near(*rows.as<UI::LazyVGridOptions>()->spacing, 10.968));
    auto offset = UI::offsetOf(content(tree));
    EXPECT_EQ(offset.x, 5);
    EXPECT_TRUE(near(offset.y, 16.452)) << offset.y;
}

TEST_F(QuilletMedium2001ViewTest, AtMostFourRowsLinkedBelowIOS17) {
    // Task links are expected below version 17, so the version is set before rendering. The test
    // tasks are numbered from 40, which makes 43 the fourth and last row shown and 44 the first
    // one cut off.
    test.env().systemVersion = {16, 4};
    auto tree = render(view("blue", 9), {329, 155});
    EXPECT_EQ(grid(tree).children().size(), 4u);
    EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O40")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O43")));
    EXPECT_FALSE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O44")));

    test.env().systemVersion = {17, 0};
    // The same tasks on version 17 must give no row link, which shows that the choice follows the
    // system version and not the data.
    EXPECT_FALSE(UI::findFirst(render(view("blue", 9), {329, 155}), UI::byLink("quillet://goalert12001O40")));
}

TEST_F(QuilletMedium2001ViewTest, EmptyStateTextComesFromThisRendersSelection) {
    // With this flag set the view no longer counts as being in first use, so an empty list shows
    // its text instead of sample rows.
    appGroupDefaults().set("12001", true);
    auto v = view("blue", 0);
    // The single task is finished, so no open row remains and the selection reports that
    // everything is done.
    v.widgetModelArrModel = std::vector<ZVWidgetModel>{{.title = "done", .isFinish = true}};
    // A stale flag from another instance does not decide what this render shows.
    appGroupDefaults().set("isAllTasksCompete12001", false);
    auto tree = render(v, {329, 155});
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("All tasks done. Well done!")));

    // The same view is rendered again with no tasks at all, which must switch the text from the
    // completion message to the one for an empty list.
    v.widgetModelArrModel = std::vector<ZVWidgetModel>{};
    tree = render(v, {329, 155});
    auto text = testing::findView(tree, UI::byText("No tasks"));
    // The plain content width at 329 is 309. The shared shift has a size of
    // deviceRelativeLength(10), and 8 more points come off, as emptyStateText's caller computes
    // it.
    EXPECT_EQ(UI::frameOf(text)->width, 309 - deviceRelativeLength(10) - 8);
    EXPECT_EQ(UI::offsetOf(text).x, sharedNoTaskLabelX());
}

TEST_F(QuilletMedium2001ViewTest, EmptyStateTextIsNeverNarrowerThan80) {
    appGroupDefaults().set("12001", true);
    // At width 60 the decorated content width is 60 - 20 - 15 = 25, and the text would get 25 - 8
    // = 17, so the floor of 80 applies.
    auto tree = render(view("lansehuaduo", 0), {60, 155});
    EXPECT_EQ(UI::frameOf(testing::findView(tree, UI::byText("No tasks")))->width, 80);
}

// The two list types take their count from different places: type "0" counts the selected open
// rows, and type "1" reads the stored number.
TEST_F(QuilletMedium2001ViewTest, CountIsOpenRowsForTodayElseTheStoredTotal) {
    auto v = view("blue", 0, "0");
    EXPECT_EQ(v.taskCountText(v.makeDisplayTasks()), "3") << "the sample rows of a first use count";
    // The total is stored as a 64-bit integer while the view itself has no tasks, so the expected
    // 12 can only come from the defaults.
    appGroupDefaults().set("alltasknumber", int64_t{12});
    auto all = view("blue", 0, "1");
    EXPECT_EQ(all.taskCountText(all.makeDisplayTasks()), "12");
}

TEST_F(QuilletMedium2001ViewTest, FirstUseSampleRowsAreNotInteractive) {
    // Covers both cell types and both ways of interacting: "blue" uses the plain cell and
    // "caisehuaxian" the decorated one, with links expected below version 17 and buttons from it.
    // Sample rows stand for no real task, so neither may appear.
    for (const char* skin : {"blue", "caisehuaxian"}) {
        for (int version : {16, 17}) {
            test.env().systemVersion = {version, 0};
            auto tree = render(view(skin, 0, "0"), {329, 155});
            EXPECT_EQ(grid(tree).children().size(), 3u) << skin;
            EXPECT_FALSE(testing::hasLinkStartingWith(tree, "quillet://goalert"))
                << skin << " on " << version << ": no task link";
            EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Button))) << skin << " on " << version;
            EXPECT_TRUE(UI::findFirst(tree, UI::byText("3"))) << "the count previews the three sample rows";
        }
    }
}

TEST_F(QuilletMedium2001ViewTest, SkinColours) {
    // The faded alpha is written out as 0.48 instead of using the view's constant, so a change to
    // that constant makes this test fail.
    auto faded = [](const char* hex) { return UI::Color(UIColor(hex)).withAlpha(0.48); };
    auto opaque = [](const char* hex) { return UI::Color(UIColor(hex)); };
    // The cases walk through the fallback chain: two table skins, "dark" with its fixed
    // empty-state colour, two scene skins whose title skips the scene colour, "white" with its
    // fixed count colour, and a style with no skin, where just chPrimary and chText are left.
    struct Case {
        std::optional<std::string> skin;
        UI::Color title, count, icon, empty;
    } cases[] = {
        {"caisehuaxian", opaque("#121212"), faded("#121212"), opaque("#FF5368"), faded("#031b38")},
        {"caihongxiangrikui", faded("#031B38"), faded("#031B38"), faded("#031B38"), faded("#031b38")},
        {"dark", opaque("#FFFFFF"), faded("#FFFFFF"), opaque("#FFFFFF"), faded("#FFFFFF")},
        {"santa_claus", opaque("#112233"), faded("#031B38"), opaque("#031B38"), faded("#445566")},
        {"goldengate", opaque("#112233"), faded("#112233"), opaque("#5C8DFF"), faded("#445566")},
        {"white", opaque("#112233"), faded("#031b38"), opaque("#112233"), faded("#445566")},
        {std::nullopt, opaque("#112233"), faded("#112233"), opaque("#112233"), faded("#445566")},
    };
    for (const auto& c : cases) {
        auto v = view(c.skin, 0);
        // Names the skin in any failure inside the loop, since the four checks look the same for
        // each case.
        SCOPED_TRACE(c.skin.value_or("(none)"));
        EXPECT_EQ(v.titleColor(), c.title);
        EXPECT_EQ(v.countColor(), c.count);
        EXPECT_EQ(v.addTaskButtonColor(), c.icon);
        EXPECT_EQ(v.emptyStateTextColor(), c.empty);
    }
}

TEST_F(QuilletMedium2001ViewTest, RowMetricsBySkinAndSystem) {
    test.env().systemVersion = {16, 0};
    // Each snapshot keeps the version in force when it was taken, so env16 still answers as
    // version 16 after the next line raises the version.
    UI::EnvironmentValues env16 = UI::EnvironmentValues::fromEnvironment();
    test.env().systemVersion = {17, 0};
    UI::EnvironmentValues env17 = UI::EnvironmentValues::fromEnvironment();
    // "Galaxy" is expected to give the same offset on both systems, while "NeonBorder" belongs to
    // the group that moves further left from version 17.
    EXPECT_EQ(view("Galaxy", 0).rowsOffsetX(env16), -8);
    EXPECT_EQ(view("Galaxy", 0).rowsOffsetX(env17), -8);
    EXPECT_EQ(view("NeonBorder", 0).rowsOffsetX(env16), -8);
    EXPECT_EQ(view("NeonBorder", 0).rowsOffsetX(env17), -15);
    EXPECT_EQ(view(std::nullopt, 0).rowsOffsetX(env17), -5);
    EXPECT_EQ(view("plainnotes", 0).rowsWidthInset(), 25);

    auto tennis = view("tennis", 0);
    EXPECT_EQ(tennis.backgroundOffsetY(), 0) << "no image name";
    // The style is held by a shared pointer, so changing it here affects the same view, and the
    // next call sees the new image name because nothing is cached.
    tennis.widgetStyleModel->widgetThemeBgImage = "tennis_medium";
    EXPECT_EQ(tennis.backgroundOffsetY(), 0);
    tennis.widgetStyleModel->widgetThemeBgImage = "tennis_large";
    EXPECT_EQ(tennis.backgroundOffsetY(), -75);
    EXPECT_EQ(view(std::nullopt, 0).backgroundOffsetY(), -55);
}

TEST_F(QuilletMedium2001ViewTest, LayoutChoice) {
    EXPECT_TRUE(view("lansehuaduo", 0).usesDecoratedLayout());
    // This id is absent from the fixed list, so the true result has to come from the special-style
    // lookup.
    EXPECT_TRUE(view("TextureGrid", 0).usesDecoratedLayout()) << "a special style draws decorated";
    EXPECT_FALSE(view("blue", 0).usesDecoratedLayout());
    // Differs from the first case by its capital letter alone, which pins down exact,
    // case-sensitive matching.
    EXPECT_FALSE(view("Lansehuaduo", 0).usesDecoratedLayout());
    auto tree = render(view(std::nullopt, 1), {329, 155});
    // A style without a skin must get past the solid-colour test without reading the missing id.
    EXPECT_FALSE(UI::findFirst(tree, UI::byViewType<WidgetSolidColorBackground>())) << "no skin, no solid layer";
}

TEST_F(QuilletMedium2001ViewTest, DecoratedHeaderOffsetsAndButtons) {
    auto env = UI::EnvironmentValues::fromEnvironment();
    // An empty selection is enough here, because the header's positions depend on the skin and the
    // scale, not on the rows. Scale 2 separates the two kinds of offset: the count's {45, -5}
    // doubles to {90, -10} and the title's stays put.
    auto header = view("caihongxiangrikui", 1).decoratedHeader(env, 2, {});
    EXPECT_EQ(UI::offsetOf(header[0]), (UI::Point{50, -5}));
    EXPECT_EQ(UI::offsetOf(header[1]), (UI::Point{90, -10}));

    // The scale of 1.2 would show up if it were applied, but this skin's count offset is fixed at
    // {50, -4}.
    header = view("yekongxingqiu", 1).decoratedHeader(env, 1.2, {});
    EXPECT_EQ(UI::offsetOf(header[1]), (UI::Point{50, -4}));

    header = view("merrychrismas", 1).decoratedHeader(env, 1, {});
    EXPECT_EQ(header[2].kind(), UI::ViewKind::Link) << "the button right after the count";
    EXPECT_EQ(header[3].kind(), UI::ViewKind::Spacer);
    // The link wraps the icon, so the offset and the tint are found on its first child and not on
    // the link itself.
    auto icon = header[2].children()[0];
    EXPECT_EQ(UI::offsetOf(icon), (UI::Point{-8, -7}));
    EXPECT_EQ(icon.modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color::white());

    header = view("NeonBorder", 1).decoratedHeader(env, 1, {});
    // The button is at index 3 here, after the spacer, where "merrychrismas" has it at index 2.
    icon = header[3].children()[0];
    EXPECT_EQ(icon.as<UI::Image>()->name(), "NeonBorderAddTask");
    EXPECT_FALSE(icon.modifier<UI::Modifiers::RenderingMode>()) << "drawn in its own colours";
    EXPECT_EQ(UI::frameOf(icon), (UI::Size{20, 20}));
}

TEST_F(QuilletMedium2001ViewTest, NeonBorderPlateIsBlackAndAccentableFromIOS26) {
    test.env().systemVersion = {26, 0};
    auto tree = render(view("NeonBorder", 1), {329, 155});
    // A clip shape together with the rectangle kind singles out the panel from other rectangles in
    // the tree.
    auto plate = testing::findView(tree, [](const UI::View& v) {
        return v.kind() == UI::ViewKind::Rectangle && v.modifier<UI::Modifiers::ClipShape>().has_value();
    });
    EXPECT_EQ(plate.modifier<UI::Modifiers::Fill>()->color, UI::Color::black());
    // The panel is 8 points smaller than the 329 by 155 widget in both directions.
    EXPECT_EQ(UI::frameOf(plate), (UI::Size{321, 147}));
    EXPECT_EQ(plate.modifier<UI::Modifiers::Opacity>()->value, 0.6);
    EXPECT_EQ(plate.modifier<UI::Modifiers::ClipShape>()->shape.cornerRadius, deviceRelativeLength(18));
}

TEST_F(QuilletMedium2001ViewTest, RowsAreTheSkinsCellsWithTheirHighlightsAndCheckBoxes) {
    // A colour may be set as a fill, as a foreground colour, or inside a view's background.
    // Background content hangs on a modifier, so it is searched separately, and this helper looks
    // in all three places.
    auto hasFill = [](const UI::View& tree, const UI::Color& color) {
        return UI::findFirst(tree,
                             [&](const UI::View& v) {
                                 auto fill = v.modifier<UI::Modifiers::Fill>();
                                 auto fore = v.modifier<UI::Modifiers::ForegroundColor>();
                                 auto background = v.modifier<UI::Modifiers::Background>();
                                 return (fill && fill->color == color) || (fore && fore->color == color) ||
                                        (background && UI::findFirst(background->content, [&](const UI::View& b) {
                                             auto f = b.modifier<UI::Modifiers::Fill>();
                                             return f && f->color == color;
                                         }));
                             })
            .has_value();
    };
    const auto highlights = QuilletMedium2001View::rowHighlightColors();
    auto decorated = render(view("caisehuaxian", 4), {329, 155});
    EXPECT_EQ(UI::findAll(decorated, UI::byViewType<QuilletMediumCaiSeHuaXian2001Cell>()).size(), 4u);
    // Row i must use colour i, so the four rows show the first four highlights. The fifth colour
    // exists but must not appear, because no fifth row is drawn.
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(hasFill(decorated, highlights[i])) << i;
    EXPECT_FALSE(hasFill(decorated, highlights[4]));
    // Uses the same cell type with a different skin, so the missing highlight is down to the skin
    // and not to the cell.
    auto other = render(view("lansehuaduo", 4), {329, 155});
    EXPECT_FALSE(hasFill(other, highlights[0])) << "other decorated skins get a clear highlight";

    auto plain = render(view("blue", 2), {329, 155});
    EXPECT_EQ(UI::findAll(plain, UI::byViewType<QuilletMedium2001Cell>()).size(), 2u);
    EXPECT_EQ(UI::findAll(plain, UI::byKind(UI::ViewKind::Button)).size(), 2u)
        << "from iOS 17 the check boxes run intents";

    // A special style's check-box size replaces the device size.
    auto chill = render(view("ChillTime", 1), {329, 155});
    // Searching inside the cell keeps the header's icon out of the match, so the 25-point image
    // found is the row's check box.
    auto cell = testing::findView(chill, UI::byViewType<QuilletMediumCaiSeHuaXian2001Cell>());
    EXPECT_TRUE(UI::findFirst(cell, [](const UI::View& v) {
        return v.kind() == UI::ViewKind::Image && UI::frameOf(v) == UI::Size{25, 25};
    }));
}

TEST(ListViewHelpers, TitlesAndDeviceLengths) {
    testing::TestEnvironment test;
    ZVWidgetStyleModel style;
    EXPECT_EQ(listTitleText(style), "Today");
    style.selTaskCategoryName = "12345678901234567890";
    // A name of exactly 20 characters is kept whole; it is the longest that is not shortened.
    EXPECT_EQ(listTitleText(style), "Today 12345678901234567890");
    style.listType = "1";
    // This name has 21 characters, so the last one gives way to three dots. Each of them takes
    // three bytes in UTF-8, so the limit of 20 has to count characters and not bytes. List type
    // "1" also drops the "Today" prefix.
    style.selTaskCategoryName = "一二三四五六七八九十一二三四五六七八九十一";
    EXPECT_EQ(listTitleText(style), "一二三四五六七八九十一二三四五六七八九十...");
    style.selTaskCategoryName = "";
    EXPECT_EQ(listTitleText(style), "All tasks");

    // Phone lengths grow with the screen width relative to 375: 414 / 375 is 1.104, which turns 16
    // into 17.664 and 18 into 19.872. Floating-point rounding is why these two are compared with a
    // tolerance.
    test.env().screenWidth = 414;
    EXPECT_NEAR(deviceRelativeLength(16), 17.664, 1e-9);
    EXPECT_NEAR(deviceRelativeLength(18), 19.872, 1e-9);
    // The width is still 414, so the unchanged 16 shows that the tablet idiom switches scaling off
    // altogether.
    test.env().idiom = Platform::DeviceIdiom::pad;
    EXPECT_EQ(deviceRelativeLength(16), 16);
}

// The day lists of the week and month views (base 14): size class 3 starts from 15; other choices keep the base.
TEST(ListViewHelpers, ChoiceRowFontSizes) {
    // Choices 0, 1 and 2 add 2, 4 and 6 to the starting size, so class 3 with choice 1 gives 15 +
    // 4 = 19 and class 2 with choice 2 gives 14 + 6 = 20. The values 5 and -1 lie outside those
    // choices and give 14, even for class 3.
    const struct {
        int64_t sizeType;
        int64_t fontSizeType;
        double size;
    } cases[] = {{1, 0, 16}, {3, 0, 17}, {3, 1, 19}, {2, 2, 20}, {3, 2, 21}, {3, 5, 14}, {1, -1, 14}};
    for (const auto& c : cases) {
        ZVWidgetStyleModel style;
        style.widgeSizeType = c.sizeType;
        style.fontSizeType = c.fontSizeType;
        EXPECT_EQ(choiceRowFontSize(style), c.size) << c.sizeType << " " << c.fontSizeType;
    }
}

}  // namespace
}  // namespace quillet
