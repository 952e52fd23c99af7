/*
 * Checks the large list view in two ways: by calling its colour, metric, header and selection
 * methods directly, and by resolving the view into a tree and reading frames, offsets, fills and
 * links from it. The fixture builds a view whose style has known colours, so a fallback to the
 * style can be told apart from a skin's own colour. Tests that depend on the system version,
 * device or stored settings set these first, because rendering reads them. Most cases pair
 * "caisehuaxian" with "blue", one skin for the decorated layout and one for the plain layout.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLargeCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletLarge2001Cell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

using testing::near;

class QuilletLarge3001ViewTest : public ::testing::Test {
protected:
    // The four hex values differ from each other, so a test can tell which style field a colour
    // came from. List type "1" shows the tasks handed in; the tests use "0" for first-use samples
    // and for today's tasks read from a document. The style is held by shared pointer and can
    // still be changed through the view after this returns.
    QuilletLarge3001View view(const std::optional<std::string>& skin, int taskCount = 0, std::string listType = "1") {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->widgetid = "13001";
        style->listType = std::move(listType);
        style->chPrimary = "#112233";
        style->chText = "#445566";
        style->widgetBgColor = "#778899";
        return {.widgetStyleModel = style, .widgetModelArrModel = TaskRowSource(testing::tasksAt(taskCount))};
    }
    // The default size is the one the layout scales from, so both scale factors are 1 and lengths
    // come out as written in the layout. Tests of scaling pass another size.
    UI::View render(const QuilletLarge3001View& v, UI::Size size = {329, 345}) {
        return testing::resolveAt(UI::Embed(v), size);
    }
    static UI::View column(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::VStack)); }
    static UI::View grid(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::LazyVGrid)); }
    // Adds up both cell types, so a test can count rows without knowing which layout the skin
    // uses.
    static size_t rows(const UI::View& tree) {
        return UI::findAll(tree, UI::byViewType<QuilletLargeCaiSeHuaXian2001Cell>()).size() +
               UI::findAll(tree, UI::byViewType<QuilletLarge2001Cell>()).size();
    }

    // Part of the fixture, which googletest creates anew for each test. Version, idiom and screen
    // width are set through it before a view is rendered.
    testing::TestEnvironment test;
};

TEST_F(QuilletLarge3001ViewTest, HeaderColoursBySkin) {
    struct Case {
        std::optional<std::string> skin;
        UI::Color title, count, decoratedTint, plainTint, empty;
    };
    // These repeat chPrimary and chText from view(). A case that expects them says that no skin or
    // special style supplied the colour.
    const UI::Color primary = UIColor("#112233"), text = UIColor("#445566");
    // The alpha is written as a number, so a change to the shared constant shows up here.
    auto faded = [](UI::Color c) { return c.withAlpha(0.48); };
    const UI::Color navy = UIColor("#031B38"), white = UIColor("#FFFFFF");
    // The cases cover the different sources: table rows, the scene table with its exceptions for
    // "dark" and "cuteotter", the count of "white", special styles, an unknown skin and no skin at
    // all. The last two must give the same colours.
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", UIColor("#121212"), faded(UIColor("#121212")), UIColor("#FF5368"), UIColor("#121212"),
              faded(navy)},
             {"caihongxiangrikui", faded(navy), faded(navy), navy, navy, faded(navy)},
             {"dark", white, faded(white), primary, primary, faded(white)},
             {"cuteotter", navy, faded(navy), navy, UIColor("#39B2FF"), faded(text)},
             {"plainnotes", navy, faded(navy), navy, navy, faded(navy)},
             {"white", primary, faded(navy), primary, primary, faded(text)},
             {"no-such-skin", primary, faded(primary), primary, primary, faded(text)},
             {std::nullopt, primary, faded(primary), primary, primary, faded(text)},
             {"Blush", UIColor("#20130C"), faded(UIColor("#20130C")), UIColor("#20130C"), UIColor("#20130C"),
              faded(navy)},
             {"TextureGrid", UIColor("#06839C"), faded(UIColor("#06839C")), UIColor("#06839C"), UIColor("#06839C"),
              faded(text)},  // no check-box size: the special empty colour does not apply
         }) {
        auto v = view(c.skin);
        const auto label = c.skin.value_or("none");
        EXPECT_EQ(v.titleColor(), c.title) << label;
        EXPECT_EQ(v.countColor(), c.count) << label;
        EXPECT_EQ(v.decoratedAddTaskButtonColor(), c.decoratedTint) << label;
        EXPECT_EQ(v.plainAddTaskButtonColor(), c.plainTint) << label;
        EXPECT_EQ(v.emptyStateTextColor(), c.empty) << label;
    }
    EXPECT_EQ(largeListTitleFont(), UI::Font::system(16, UI::Weight::semibold));
}

TEST_F(QuilletLarge3001ViewTest, RowMetricsBySkinAndSystem) {
    struct Case {
        std::optional<std::string> skin;
        int version;
        double inset, offsetX, factor;
    };
    // "Galaxy" and "DestressCube" appear on both sides of iOS 17, as their x changes there: -5 to
    // -15 and -5 to -6. "plainnotes" has the widest inset and no shift, and the last case shows
    // the defaults 20, -5 and 9.
    for (const auto& c : std::vector<Case>{{"Galaxy", 16, 15, -5, 1},
                                           {"Galaxy", 17, 15, -15, 1},
                                           {"plainnotes", 17, 30, 0, 9},
                                           {"HalloweenBat", 17, 20, -15, 9},
                                           {"caisehuaxian", 17, 20, -5, 9},
                                           {"DestressCube", 16, 25, -5, 9},
                                           {"DestressCube", 17, 25, -6, 9},
                                           {std::nullopt, 17, 20, -5, 9}}) {
        // The version is put straight into an environment value, since rowsOffsetX takes it as an
        // argument and nothing is rendered.
        UI::EnvironmentValues environment;
        environment.systemVersion = {c.version, 0};
        auto v = view(c.skin);
        EXPECT_EQ(v.rowsWidthInset(), c.inset) << c.skin.value_or("none");
        EXPECT_EQ(v.rowsOffsetX(environment), c.offsetX) << c.skin.value_or("none") << c.version;
        EXPECT_EQ(v.rowsOffsetYFactor(), c.factor) << c.skin.value_or("none");
    }
}

TEST_F(QuilletLarge3001ViewTest, CountTexts) {
    // Has to run before the task document is written further down, because the sample rows stand
    // in for a list of type "0" that has no document yet.
    auto firstUse = view("blue", 0, "0");
    auto selection = firstUse.makeDisplayTasks();
    EXPECT_EQ(selection.rows.size(), 3u) << "the sample rows of a first use";
    EXPECT_EQ(firstUse.taskCountText(selection), "3") << "the sample rows count";

    // A list of type "1" shows the stored total and not the number of rows passed in: two tasks
    // are given and the text is still "12".
    appGroupDefaults().set("alltasknumber", int64_t{12});
    auto all = view("blue", 2, "1");
    EXPECT_EQ(all.taskCountText(all.makeDisplayTasks()), "12");

    // Taken from the current environment, so every task below falls on the day the list regards as
    // today.
    const int64_t noon = Platform::Environment::current().now().seconds();
    std::vector<ZVWidgetModel> today;
    // Twelve open tasks exceed the eight rows that can be drawn, which separates the row count
    // from the text.
    for (int i = 0; i < 12; ++i) today.push_back({.title = "open " + std::to_string(i), .triggerTime = noon});
    today.push_back({.title = "done", .triggerTime = noon, .finishTime = noon, .isFinish = true});
    testing::writeTaskDocument(test, "widgetTaskJson.json", today);
    auto todays = view("blue", 0, "0");
    // With finished tasks allowed into the list, thirteen tasks qualify, yet the text must remain
    // "12".
    todays.widgetStyleModel->showCompletedTask = true;
    auto rowsOfToday = todays.makeDisplayTasks();
    EXPECT_EQ(rowsOfToday.rows.size(), 8u) << "only the rows the view draws are kept";
    EXPECT_EQ(todays.taskCountText(rowsOfToday), "12") << "finished rows do not count, every open one does";
    EXPECT_EQ(rows(render(todays)), 8u);
}

TEST_F(QuilletLarge3001ViewTest, RowCountsAndLinks) {
    // Rows are links before iOS 17, so the version is fixed here for the link checks.
    test.env().systemVersion = {16, 0};
    // Pairs of tasks given and rows drawn. 7 and 8 lie at the limit and 12 lies beyond it.
    for (const auto& [count, drawn] : std::vector<std::pair<int, size_t>>{{0, 0}, {1, 1}, {7, 7}, {8, 8}, {12, 8}}) {
        // Set inside the loop so that each count starts with the flag on, whatever earlier renders
        // have stored.
        appGroupDefaults().set("13001", true);
        // One skin for each layout, as both must obey the same row limit and show the same empty
        // text.
        for (const char* skin : {"caisehuaxian", "blue"}) {
            auto tree = render(view(skin, count));
            EXPECT_EQ(rows(tree), drawn) << skin << " " << count;
            EXPECT_EQ(UI::findFirst(tree, UI::byText("No tasks")).has_value(), count == 0) << skin << " " << count;
            if (count > 0) {
                // The link ends in the creation time of a task, as the zero and negative cases
                // below also show.
                EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O40"))) << skin;
            }
        }
    }
    auto v = view("blue");
    // Creation times of 0 and -5 must pass into the links unchanged; neither may be treated as
    // missing.
    v.widgetModelArrModel =
        std::vector<ZVWidgetModel>{{.title = "zero", .createTime = 0}, {.title = "negative", .createTime = -5}};
    auto tree = render(v);
    EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O0")));
    EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O-5")));
    test.env().systemVersion = {17, 0};
    EXPECT_FALSE(UI::findFirst(render(view("blue", 2)), UI::byLink("quillet://goalert12001O40")))
        << "from iOS 17 rows carry no links";
}

TEST_F(QuilletLarge3001ViewTest, LayoutChoice) {
    // "Blush" is decorated without being in isLargeDecoratedSkin, so that list is not the only way
    // into the layout. "lansehuaduo" has header colours of its own and is still drawn plain.
    for (const auto& [skin, decorated] : std::vector<std::pair<std::optional<std::string>, bool>>{
             {"NeonBorder", true}, {"Galaxy", true}, {"Blush", true}, {"lansehuaduo", false}, {std::nullopt, false}}) {
        EXPECT_EQ(view(skin).usesDecoratedLayout(), decorated) << skin.value_or("none");
    }
    test.env().systemVersion = {17, 0};
    // A size other than the default shows that the panel is 8 smaller than the widget each way:
    // 340 by 360 gives 332 by 352.
    auto neon = render(view("NeonBorder", 1), {340, 360});
    auto panel = testing::findView(neon, UI::byKind(UI::ViewKind::Rectangle));
    EXPECT_EQ(panel.modifier<UI::Modifiers::Fill>()->color, UI::Color::black());
    EXPECT_EQ(UI::frameOf(panel), (UI::Size{332, 352}));
    // The panel is still in the tree for this skin, but its fill is clear, where "NeonBorder" has
    // black.
    auto galaxy = testing::findView(render(view("Galaxy", 1)), UI::byKind(UI::ViewKind::Rectangle));
    EXPECT_EQ(galaxy.modifier<UI::Modifiers::Fill>()->color, UI::Color::clear());

    auto blush = testing::findView(render(view("Blush", 1)), UI::byViewType<QuilletLargeCaiSeHuaXian2001Cell>());
    EXPECT_TRUE(UI::findFirst(blush, [](const UI::View& v) {
        return v.kind() == UI::ViewKind::Image && UI::frameOf(v) == UI::Size{25, 25};
    })) << "the special style's check-box size";
    EXPECT_FALSE(UI::findFirst(render(view(std::nullopt, 1)), UI::byViewType<WidgetSolidColorBackground>()));
}

TEST_F(QuilletLarge3001ViewTest, DecoratedLayoutFigures) {
    test.env().systemVersion = {17, 0};
    // Differs from 329 by 345 on both axes, giving scales of about 1.064 and 1.072. A length that
    // misses its scale, or uses the wrong one, then fails.
    const UI::Size size{350, 370};
    const double sx = 350.0 / 329, sy = 370.0 / 345;
    auto tree = render(view("caisehuaxian", 8), size);
    auto content = column(tree);
    // About 334.04 for the width, as 15 × 1.0638 is 15.96.
    EXPECT_TRUE(near(UI::frameOf(content)->width, 350 - 15 * sx));
    EXPECT_TRUE(near(UI::frameOf(content)->height, 370 - 20 * sy));
    EXPECT_TRUE(near(UI::offsetOf(content).x, 5 * sx));
    EXPECT_TRUE(near(UI::offsetOf(content).y, 10 * sy));
    EXPECT_TRUE(near(*content.as<UI::VStackOptions>()->spacing, 12 * sy));

    // The row inset of 20 is taken off the column's width without scaling, leaving about 314.04.
    const double width = 350 - 15 * sx - 20;
    auto rowsGrid = grid(tree);
    EXPECT_TRUE(near(rowsGrid.as<UI::LazyVGridOptions>()->columns.front().size, width));
    EXPECT_TRUE(near(*rowsGrid.as<UI::LazyVGridOptions>()->spacing, 15 * sy));
    // The x shift is a fixed -5, while the y shift on the next line is the factor 9 times the
    // vertical scale, about 9.65.
    EXPECT_TRUE(near(UI::offsetOf(rowsGrid).x, -5));
    EXPECT_TRUE(near(UI::offsetOf(rowsGrid).y, 9 * sy));

    auto cells = UI::findAll(tree, UI::byViewType<QuilletLargeCaiSeHuaXian2001Cell>());
    // Stops the test on a wrong row count, so the reads of cells[0] below cannot run past the end.
    ASSERT_EQ(cells.size(), 8u);
    EXPECT_TRUE(near(UI::frameOf(cells[0])->width, width));
    EXPECT_TRUE(near(UI::frameOf(cells[0])->height, 20 * sy));
    // Rows 0 to 5 take the six highlights, rows 6 and 7 the first two again.
    const auto palette = QuilletLarge3001View::rowHighlightColors();
    // Eight rows against six colours make the palette wrap: row 6 expects colour 0 and row 7
    // colour 1.
    for (size_t i = 0; i < cells.size(); ++i) {
        // The highlight band is the background of the first text in the cell, so its fill is read
        // from there and not from a separate view.
        auto bandText = UI::findAll(cells[i], [](const UI::View& v) { return UI::textOf(v).has_value(); }).front();
        auto band = bandText.modifier<UI::Modifiers::Background>()->content;
        EXPECT_EQ(band.modifier<UI::Modifiers::Fill>()->color, palette[i % 6]) << i;
    }
    // The rows of this skin keep the band view too, with a clear fill in place of a palette
    // colour.
    auto galaxyCell = testing::findView(render(view("Galaxy", 1)), UI::byViewType<QuilletLargeCaiSeHuaXian2001Cell>());
    auto galaxyBand = UI::findAll(galaxyCell, [](const UI::View& v) { return UI::textOf(v).has_value(); }).front();
    EXPECT_EQ(galaxyBand.modifier<UI::Modifiers::Background>()->content.modifier<UI::Modifiers::Fill>()->color,
              UI::Color::clear());
}

TEST_F(QuilletLarge3001ViewTest, PlainLayoutFigures) {
    test.env().systemVersion = {17, 0};
    const double sy = 370.0 / 345;
    auto tree = render(view("blue", 2), {350, 370});
    auto content = column(tree);
    // The width is 40 less than the widget's and the height is its full 370. Neither is scaled, so
    // these checks compare exactly.
    EXPECT_EQ(UI::frameOf(content), (UI::Size{310, 370}));
    EXPECT_EQ(UI::offsetOf(content), (UI::Point{0, 15}));
    EXPECT_EQ(*content.as<UI::VStackOptions>()->spacing, 10);
    auto rowsGrid = grid(tree);
    // The grid is 10 wider than its column, 320 against 310, and is shifted left by 5.
    EXPECT_EQ(rowsGrid.as<UI::LazyVGridOptions>()->columns.front(), UI::GridItem::fixed(320));
    // The row spacing is the one scaled length checked in this layout: 16 × 370 / 345, about
    // 17.16.
    EXPECT_TRUE(near(*rowsGrid.as<UI::LazyVGridOptions>()->spacing, 16 * sy));
    EXPECT_EQ(UI::offsetOf(rowsGrid), (UI::Point{-5, 8}));
    auto cell = testing::findView(tree, UI::byViewType<QuilletLarge2001Cell>());
    // The row height stays at 20 here, where the decorated layout multiplies 20 by the vertical
    // scale.
    EXPECT_EQ(UI::frameOf(cell), (UI::Size{320, 20}));
}

TEST_F(QuilletLarge3001ViewTest, RowFontSizes) {
    struct Case {
        int64_t fontSizeType;
        int64_t sizeClass;
        double decorated, plain;
    };
    // In size class 3 the decorated sizes are 3 larger than in class 1, for example 14 and 17,
    // while the plain sizes do not change. 7 and -1 are unknown choices and give the fallbacks 12
    // and 14 in either class.
    for (const auto& c : std::vector<Case>{{0, 1, 14, 16},
                                           {1, 1, 16, 18},
                                           {2, 1, 18, 20},
                                           {7, 1, 12, 14},
                                           {0, 3, 17, 16},
                                           {1, 3, 19, 18},
                                           {2, 3, 21, 20},
                                           {7, 3, 12, 14},
                                           {-1, 3, 12, 14}}) {
        auto v = view("caisehuaxian");
        // The view shares this style object, so the methods called below see the new values
        // without rebuilding it.
        v.widgetStyleModel->fontSizeType = c.fontSizeType;
        v.widgetStyleModel->widgeSizeType = c.sizeClass;
        EXPECT_EQ(v.decoratedRowFontSize(), c.decorated) << c.fontSizeType << "/" << c.sizeClass;
        EXPECT_EQ(v.plainRowFontSize(), c.plain) << c.fontSizeType;
    }
}

TEST_F(QuilletLarge3001ViewTest, DecoratedHeaders) {
    test.env().systemVersion = {17, 0};
    struct Case {
        const char* skin;
        UI::Point title, count;
        std::optional<int> countLines;
    };
    // In each case the count sits 5 further left than the title, as with 88 and 83.
    // "yekongxingqiu" is the one case here whose count is held to one line.
    for (const auto& c : std::vector<Case>{{"yekongxingqiu", {55, -4}, {50, -5}, 1},
                                           {"xiaokonglong", {80, -4}, {75, -5}, std::nullopt},
                                           {"caihongxiangrikui", {88, -4}, {83, -5}, std::nullopt},
                                           {"merrychrismas", {0, -5}, {-5, -5}, std::nullopt},
                                           {"Galaxy", {0, -5}, {-5, -5}, std::nullopt}}) {
        auto v = view(c.skin);
        // Calls the header builder directly, which returns its parts in order; a rendered tree
        // would not give them by index.
        auto header = v.decoratedHeader(UI::EnvironmentValues::fromEnvironment(), v.makeDisplayTasks());
        // Ends the test unless all five parts are there, as the code below indexes up to 4.
        ASSERT_EQ(header.size(), 5u) << c.skin;
        // The offset and line limit sit on the view inside the wrapper, so they are read after
        // unwrapping.
        auto title = UI::unwrapped(header[0]);
        auto count = UI::unwrapped(header[1]);
        EXPECT_EQ(UI::offsetOf(title), c.title) << c.skin;
        EXPECT_EQ(title.modifier<UI::Modifiers::LineLimit>()->lines, 1);
        EXPECT_EQ(UI::offsetOf(count), c.count) << c.skin;
        auto lines = count.modifier<UI::Modifiers::LineLimit>();
        EXPECT_EQ(lines ? lines->lines : std::nullopt, c.countLines) << c.skin;
        // This skin puts the spacer last, which moves its two links to places 2 and 3. In the
        // other cases the spacer is third and pushes the links to the far end.
        const bool merry = std::string(c.skin) == "merrychrismas";
        EXPECT_EQ(header[merry ? 4 : 2].kind(), UI::ViewKind::Spacer) << c.skin;
        auto first = header[merry ? 2 : 3], second = header[merry ? 3 : 4];
        EXPECT_EQ(first.as<UI::LinkOptions>()->destination, "quillet://homeaddtask");
        EXPECT_EQ(second.as<UI::LinkOptions>()->destination, "quillet://homeaddtask");
        // The second link holds the visible, tinted icon. The first link leads to the same
        // destination and holds an image of equal size.
        auto image = testing::findView(second, UI::byKind(UI::ViewKind::Image));
        EXPECT_EQ(UI::offsetOf(image), (merry ? UI::Point{-30, -5} : UI::Point{-10, -7})) << c.skin;
        EXPECT_EQ(UI::frameOf(image), (UI::Size{20, 20}));
        EXPECT_EQ(image.modifier<UI::Modifiers::ForegroundColor>()->color, v.decoratedAddTaskButtonColor());
        auto blank = testing::findView(first, UI::byKind(UI::ViewKind::Image));
        EXPECT_EQ(UI::frameOf(blank), (UI::Size{20, 20})) << "a missing image keeps its frame";
    }
}

TEST_F(QuilletLarge3001ViewTest, PlainHeaderAndAccentMarks) {
    // 15 and 16 lie on either side of the version at which the title, count and icon gain the
    // accent mark.
    for (int version : {15, 16}) {
        test.env().systemVersion = {version, 0};
        auto v = view("blue");
        auto header = v.plainHeader(UI::EnvironmentValues::fromEnvironment(), v.makeDisplayTasks());
        ASSERT_EQ(header.size(), 5u);
        auto title = UI::unwrapped(header[0]);
        // Larger and lighter than largeListTitleFont, which is 16 semibold.
        EXPECT_EQ(title.modifier<UI::Modifiers::FontModifier>()->font, UI::Font::system(18, UI::Weight::medium));
        EXPECT_EQ(UI::offsetOf(title), (UI::Point{-5, 0}));
        EXPECT_EQ(UI::offsetOf(UI::unwrapped(header[1])), (UI::Point{-10, 0}));
        EXPECT_EQ(header[2].kind(), UI::ViewKind::Spacer);
        auto image = testing::findView(header[4], UI::byImageName("newjiahao"));
        EXPECT_EQ(UI::offsetOf(image), (UI::Point{0, 0}));
        EXPECT_EQ(image.modifier<UI::Modifiers::ForegroundColor>()->color, v.plainAddTaskButtonColor());
        // The three parts are checked together, since an unmarked one would not follow the accent
        // group in a tinted widget.
        for (const auto& element : {title, UI::unwrapped(header[1]), image}) {
            EXPECT_EQ(element.modifier<UI::Modifiers::WidgetAccentable>().has_value(), version >= 16) << version;
        }
    }
}

TEST_F(QuilletLarge3001ViewTest, BackgroundsAndSolidLayers) {
    test.env().systemVersion = {15, 0};
    // Both washes have alpha 0.16. "white" gets a white wash, while "blue" takes chPrimary from
    // view().
    for (const auto& [skin, wash] :
         std::vector<std::pair<const char*, UI::Color>>{{"white", UI::Color(UIColor("#FFFFFF")).withAlpha(0.16)},
                                                        {"blue", UI::Color(UIColor("#112233")).withAlpha(0.16)}}) {
        // On iOS 15 two rectangles make up the background. Their order matters: the style's solid
        // colour comes first and the wash is laid over it.
        auto layers = UI::findAll(render(view(skin)), UI::byKind(UI::ViewKind::Rectangle));
        ASSERT_EQ(layers.size(), 2u) << skin;
        EXPECT_EQ(layers[0].modifier<UI::Modifiers::Fill>()->color, UIColor("#778899")) << skin;
        EXPECT_EQ(layers[1].modifier<UI::Modifiers::Fill>()->color, wash) << skin;
    }
    test.env().systemVersion = {16, 0};
    // From the next version on the test looks for the shared background view instead of the plain
    // rectangles.
    EXPECT_TRUE(UI::findFirst(render(view("blue")), UI::byViewType<WidgetSolidColorBackground>()));

    test.env().systemVersion = {18, 0};
    // Built after the version is set, so it carries 18. The accented mode is then added by hand,
    // and the tree is resolved directly because render() takes no environment.
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.set<Platform::WidgetKit::WidgetRenderingModeKey>(Platform::WidgetKit::WidgetRenderingMode::accented);
    for (const char* skin : {"caisehuaxian", "blue"}) {
        auto tree = UI::resolve(UI::Embed(view(skin)), {329, 345}, environment);
        auto background = UI::findFirst(tree, UI::byViewType<WidgetRenderingModeView3001>());
        ASSERT_TRUE(background) << skin;
        auto picture = testing::findView(*background, UI::byKind(UI::ViewKind::Image));
        EXPECT_EQ(picture.modifier<UI::Modifiers::Opacity>()->value, 0.3) << skin;
        // The modifier is present with the value false, which differs from having no modifier;
        // reading it through the pointer relies on that.
        EXPECT_FALSE(picture.modifier<UI::Modifiers::WidgetAccentable>()->accentable) << skin;
    }
    // On this version the decorated panel itself joins the accent group, at opacity 0.6.
    test.env().systemVersion = {26, 0};
    auto panel = testing::findView(render(view("caisehuaxian")), UI::byKind(UI::ViewKind::Rectangle));
    EXPECT_TRUE(panel.modifier<UI::Modifiers::WidgetAccentable>()->accentable);
    EXPECT_EQ(panel.modifier<UI::Modifiers::Opacity>()->value, 0.6);
}

TEST_F(QuilletLarge3001ViewTest, EmptyAndAllDoneStates) {
    test.env().systemVersion = {16, 0};
    appGroupDefaults().set("13001", true);
    auto v = view("blue");
    // The list has a task, but it is finished, which leads to a different text than an empty list.
    v.widgetModelArrModel = std::vector<ZVWidgetModel>{{.title = "done", .isFinish = true}};
    auto done = testing::findView(render(v), UI::byText("All tasks done. Well done!"));
    // Read after the render above, because selecting the rows is what receives this key.
    EXPECT_TRUE(appGroupDefaults().boolean("isAllTasksCompete13001"));
    EXPECT_EQ(UI::offsetOf(done), (UI::Point{sharedNoTaskLabelX(), 0}));
    EXPECT_EQ(done.modifier<UI::Modifiers::FontModifier>()->font, UI::Font::system(15, UI::Weight::regular));
    EXPECT_TRUE(done.modifier<UI::Modifiers::WidgetAccentable>());
    EXPECT_FALSE(done.modifier<UI::Modifiers::LineLimit>());
    // The flag is still set from the earlier render, yet a list with no tasks must show the empty
    // text and not the all-done text.
    EXPECT_TRUE(UI::findFirst(render(view("caisehuaxian")), UI::byText("No tasks")));
}

TEST_F(QuilletLarge3001ViewTest, FirstUseSampleRowsAreNotInteractive) {
    for (const char* skin : {"blue", "caisehuaxian"}) {
        // Real rows carry links on iOS 16 and buttons on iOS 17, so both versions are needed to
        // show that sample rows have neither.
        for (int version : {16, 17}) {
            test.env().systemVersion = {version, 0};
            // List type "0" without a task document brings up the sample rows.
            auto tree = render(view(skin, 0, "0"));
            EXPECT_EQ(rows(tree), 3u) << skin;
            EXPECT_FALSE(testing::hasLinkStartingWith(tree, "quillet://goalert"))
                << skin << " on " << version << ": no task link";
            EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Button))) << skin << " on " << version;
            EXPECT_TRUE(UI::findFirst(tree, UI::byText("3"))) << "the count previews the three sample rows";
        }
    }
}

TEST_F(QuilletLarge3001ViewTest, DeviceRelativeLengths) {
    struct Case {
        Platform::DeviceIdiom idiom;
        double screenWidth, corner, icon;
    };
    // Phone lengths grow with the screen width relative to 375: 414 / 375 is 1.104, so 18 becomes
    // 19.872 and 16 becomes 17.664. The pad keeps the base lengths in spite of its 1024 width.
    for (const auto& c : std::vector<Case>{{Platform::DeviceIdiom::pad, 1024, 18, 16},
                                           {Platform::DeviceIdiom::phone, 375, 18, 16},
                                           {Platform::DeviceIdiom::phone, 414, 19.872, 17.664}}) {
        // Device values must be in place before rendering, since the lengths are worked out then.
        test.env().idiom = c.idiom;
        test.env().screenWidth = c.screenWidth;
        test.env().systemVersion = {17, 0};
        auto decorated = render(view("caisehuaxian", 1));
        // The corner comes from the decorated panel's clip shape, the icon size from a check box
        // in the plain layout.
        auto clip = testing::findView(decorated, UI::byKind(UI::ViewKind::Rectangle)).modifier<UI::Modifiers::ClipShape>();
        EXPECT_TRUE(near(clip->shape.cornerRadius, c.corner)) << c.screenWidth;
        auto cell = testing::findView(render(view("blue", 1)), UI::byViewType<QuilletLarge2001Cell>());
        auto checkBox = testing::findView(cell, UI::byKind(UI::ViewKind::Image));
        EXPECT_TRUE(near(UI::frameOf(checkBox)->width, c.icon)) << c.screenWidth;
    }
}

}  // namespace
}  // namespace quillet
