/*
 * Checks the date view mainly by resolving it into a view tree and reading frames, offsets, fonts,
 * colours and links back from its nodes; the skin tables are checked by calling the lookup methods
 * directly. The fixture builds a view from a skin and a task count, and each test sets the system
 * version or screen it needs before rendering. Rendering reads and writes flags in the app group
 * defaults, so the order of renders within a test matters, and the "12002" flag must be set before
 * an empty list can show its message. Most expected figures are for 329 by 155, where both scales
 * are 1.
 */
#include "QuilletWidgetExtension/WeekDateWidgets/ZuvoDateMedium2002View.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetIntentSafeLink.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateTestSupport.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::hexColor;

class ZuvoDateMedium2002ViewTest : public ::testing::Test {
protected:
    // At a phone width of 375 device-relative lengths keep their nominal value, so a title size of
    // 12 can be expected as exactly 12.
    void SetUp() override { test.env().screenWidth = 375; }
    // A view of the whole list (list type "1") of the given tasks.
    ZuvoDateMedium2002View view(const std::optional<std::string>& skin, int taskCount) {
        // A missing skin id is passed on as missing, which exercises the fallback branches. The
        // tasks' creation times start at 40, as the row links expected below show, so the fourth
        // task has 43.
        auto style = testing::styleWithSkin(skin);
        style->listType = "1";
        return {.widgetStyleModel = style, .widgetModelArrModel = TaskRowSource(testing::tasksAt(taskCount, 1))};
    }
    UI::View render(const ZuvoDateMedium2002View& v, UI::Size size = {329, 155}) {
        return testing::resolveAt(UI::Embed(v), size);
    }
    // The result is empty when the view shows a message instead of rows, so a test may dereference
    // it only after arranging for rows.
    std::optional<UI::View> rowGrid(const UI::View& tree) {
        return UI::findFirst(tree, UI::byKind(UI::ViewKind::LazyVGrid));
    }
    // The content row: the stack framed to the widget's area less its insets.
    UI::View contentRow(const UI::View& tree) {
        // The top line is a horizontal stack too, but it has no frame, so asking for a frame skips
        // it. The exception stops a test at once when the row is missing, instead of letting it
        // compare an unrelated stack.
        for (const auto& stack : testing::allOfKind(tree, UI::ViewKind::HStack)) {
            if (UI::frameOf(stack)) return stack;
        }
        throw std::runtime_error("no content row");
    }
    // Marks the widget as one that has shown real rows: no sample rows.
    void seenRows() { appGroupDefaults().set("12002", true); }

    testing::TestEnvironment test;
    Platform::Console::Capture console;
};

// "blue" is in no decorated table and so takes the standard layout. The figures follow from the
// width of 329: 329 - 10 = 319 for the content row, 329 - 130 = 199 for the task column and 199 -
// 7 = 192 for a cell.
TEST_F(ZuvoDateMedium2002ViewTest, StandardLayoutFiguresAt329x155) {
    seenRows();
    auto tree = render(view("blue", 3));
    EXPECT_EQ(UI::frameOf(contentRow(tree)), (UI::Size{319, 155}));
    auto grid = *rowGrid(tree);
    EXPECT_EQ(grid.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(199));
    EXPECT_EQ(grid.as<UI::LazyVGridOptions>()->spacing, 12.0);
    EXPECT_EQ(UI::offsetOf(grid), (UI::Point{-10, 0}));
    EXPECT_EQ(UI::frameOf(testing::findView(grid, UI::byViewType("ZuvoDateMedium2002Cell"))), (UI::Size{192, 15}));

    auto empty = render(view("blue", 0));
    auto message = testing::textView(empty, "No tasks");
    // The offset is taken from the same helper the view uses, so the test pins how width and
    // offset depend on it and not its value.
    const double x = sharedNoTaskLabelX();
    EXPECT_EQ(UI::frameOf(message)->width, 199 - std::abs(x) - 8);
    EXPECT_EQ(UI::offsetOf(message), (UI::Point{x, 0}));
    EXPECT_EQ(testing::fontSizeOf(message), 15);
}

// A phone scales by its width over 375: 414 / 375 = 1.104, which turns 12 into 13.248, 100 into
// 110.4 and 16 into 17.664. The pad row shows that a width of 834 does not scale the lengths
// there.
TEST_F(ZuvoDateMedium2002ViewTest, ScreenScaledFiguresOnPhonesAndPads) {
    seenRows();
    struct Case {
        Platform::DeviceIdiom idiom;
        double screen, title, maxWidth, checkBox;
    } cases[] = {
        {Platform::DeviceIdiom::phone, 375, 12, 100, 16},
        {Platform::DeviceIdiom::phone, 414, 13.248, 110.4, 17.664},
        {Platform::DeviceIdiom::pad, 834, 12, 100, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        // Idiom and width are read while the tree is being built, so they have to be set before
        // each render.
        test.env().idiom = c.idiom;
        test.env().screenWidth = c.screen;
        auto tree = render(view("blue", 1));
        auto title = testing::textView(tree, "All tasks");
        // The scaled lengths are products of floating-point numbers, so they are compared with a
        // tolerance.
        EXPECT_TRUE(testing::near(*testing::fontSizeOf(title), c.title));
        EXPECT_TRUE(testing::near(*UI::unwrapped(title).modifier<UI::Modifiers::FlexibleFrame>()->options.maxWidth,
                                  c.maxWidth));
        auto checkBox = testing::findView(tree, UI::byImageName("widgetundone"));
        EXPECT_TRUE(testing::near(UI::frameOf(checkBox)->width, c.checkBox));
    }
}

TEST_F(ZuvoDateMedium2002ViewTest, AtMostFiveRowsEachLinkedBelowIOS17) {
    seenRows();
    test.env().systemVersion = {16, 0};
    // Eight tasks still draw five rows. The link count is one higher than the row count because
    // the header adds the add-task link.
    for (auto [count, drawn] : {std::pair{1, 1}, {4, 4}, {5, 5}, {8, 5}}) {
        auto tree = render(view("blue", count));
        EXPECT_EQ(rowGrid(tree)->children().size(), size_t(drawn));
        EXPECT_EQ(UI::findAll(tree, UI::byKind(UI::ViewKind::Link)).size(), size_t(drawn) + 1) << "rows and add";
        EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert12001O40")));
    }
    // From iOS 17 a row offers a completion intent in place of a link, so two tasks give two
    // intents and the one link left belongs to the header.
    test.env().systemVersion = {17, 0};
    auto tree = render(view("blue", 2));
    EXPECT_EQ(UI::findAll(tree, UI::byKind(UI::ViewKind::Link)).size(), 1u) << "only the add-task link";
    EXPECT_EQ(UI::findAll(tree, UI::byIntent("ZVWidgetTaskCompletionIntent")).size(), 2u);
}

// seenRows() is deliberately not called: with the flag unset, an empty list yields three sample
// rows. Both layouts are covered, on a system with row links and on one with completion buttons,
// since each layout has its own check for sample rows.
TEST_F(ZuvoDateMedium2002ViewTest, FirstUseSampleRowsAreNotInteractive) {
    for (const char* skin : {"blue", "caisehuaxian"}) {
        for (int system : {16, 17}) {
            SCOPED_TRACE(std::string(skin) + " " + std::to_string(system));
            test.env().systemVersion = {system, 0};
            auto tree = render(view(skin, 0));
            EXPECT_EQ(rowGrid(tree)->children().size(), 3u);
            EXPECT_TRUE(UI::findFirst(tree, UI::byText("Tap + to add a task")));
            EXPECT_TRUE(UI::findAll(tree, UI::byKind(UI::ViewKind::Button)).empty()) << "no completion button";
            auto links = UI::findAll(tree, UI::byKind(UI::ViewKind::Link));
            ASSERT_EQ(links.size(), 1u) << "no row link";
            EXPECT_EQ(links[0].as<UI::LinkOptions>()->destination, "quillet://homeaddtask");
        }
    }
    // The four renders above must leave the flag unset, otherwise the later ones would have shown
    // no samples.
    EXPECT_FALSE(appGroupDefaults().boolean("12002"));
    // Rendered for its side effect: a single real task sets the flag, after which an empty list
    // shows its message.
    render(view("blue", 1));
    EXPECT_TRUE(appGroupDefaults().boolean("12002"));
    EXPECT_TRUE(UI::findFirst(render(view("blue", 0)), UI::byText("No tasks"))) << "samples never come back";
}

TEST_F(ZuvoDateMedium2002ViewTest, EmptyMessageFollowsThisRendersSelection) {
    seenRows();
    auto v = view("blue", 2);
    auto rows = testing::tasksAt(2, 1);
    // Finished tasks are hidden while showCompletedTask is off, so the list has tasks but the
    // selection has no rows, which is the all-done case.
    for (auto& task : rows) task.isFinish = true;
    v.widgetModelArrModel = std::move(rows);
    // Seeding the flag with the opposite value proves that the message comes from the selection
    // made in this render and not from what was stored earlier.
    appGroupDefaults().set("isAllTasksCompete12002", false);
    EXPECT_TRUE(UI::findFirst(render(v), UI::byText("All tasks done. Well done!")));
    EXPECT_TRUE(appGroupDefaults().boolean("isAllTasksCompete12002"));
    // The style is shared by pointer, so this changes the view's next render. The finished tasks
    // come back as rows, and the same selection must then set the all-done flag back to false.
    v.widgetStyleModel->showCompletedTask = true;
    EXPECT_EQ(rowGrid(render(v))->children().size(), 2u);
    EXPECT_FALSE(appGroupDefaults().boolean("isAllTasksCompete12002"));
}

TEST_F(ZuvoDateMedium2002ViewTest, FontSizesFollowTheChoice) {
    seenRows();
    // Types 3 and -1 lie outside the known choices and must give the same sizes as 0. In each case
    // the row font is 2 larger than the top line's. The two skins cover one layout each.
    for (auto [type, topLine, row] : {std::tuple{2, 16, 18}, {1, 14, 16}, {0, 12, 14}, {3, 12, 14}, {-1, 12, 14}}) {
        for (const char* skin : {"blue", "caisehuaxian"}) {
            auto v = view(skin, 1);
            v.widgetStyleModel->fontSizeType = type;
            auto tree = render(v);
            EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "")), topLine) << skin << " " << type;
            EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "task 0")), row) << skin << " " << type;
        }
    }
}

TEST_F(ZuvoDateMedium2002ViewTest, HeaderShowsTodayInTheAppLanguage) {
    seenRows();
    auto tree = render(view("blue", 1));
    // The expected texts hold only while the test environment pins today's date. "15" is the day
    // pattern, and "Mar,Sun" is month and weekday joined by a comma without a space.
    EXPECT_EQ(testing::fontSizeOf(testing::textView(tree, "15")), 32);
    // The number takes the style's text colour at the header's 0.92 opacity.
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "15")), hexColor("#445566", 0.92));
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("Mar,Sun")));
}

TEST_F(ZuvoDateMedium2002ViewTest, LansehuaduoAndWhiteInTheStandardLayout) {
    seenRows();
    auto tree = render(view("lansehuaduo", 1));
    EXPECT_EQ(testing::foregroundOf(testing::textView(tree, "All tasks")), hexColor("#031b38"));
    auto circle = testing::findView(tree, UI::byKind(UI::ViewKind::Circle));
    EXPECT_EQ(testing::fillOf(circle), hexColor("#0091FF", 0.78));
    EXPECT_EQ(UI::offsetOf(circle), (UI::Point{-1.5, 0}));
    auto icon = testing::findView(tree, UI::byImageName("newjiahao"));
    // The icon must be white on the disc and not the standard button colour. Its offset differs
    // from the disc's by half a point, -2 against -1.5.
    EXPECT_EQ(testing::foregroundOf(icon), UI::Color::white());
    EXPECT_EQ(UI::offsetOf(icon), (UI::Point{-2, 0}));

    // Below iOS 16 a solid-colour skin is built from two rectangles. Comparing the whole vector
    // checks their number and their order, base colour first and the translucent white over it.
    test.env().systemVersion = {15, 0};
    tree = render(view("white", 1));
    std::vector<UI::Color> fills;
    for (const auto& r : testing::allOfKind(tree, UI::ViewKind::Rectangle)) fills.push_back(*testing::fillOf(r));
    EXPECT_EQ(fills, (std::vector<UI::Color>{hexColor("#778899"), hexColor("#FFFFFF", 0.16)}));
    test.env().systemVersion = {16, 0};
    // From iOS 16 one background view replaces the rectangles; a view without a skin must not get
    // it.
    EXPECT_TRUE(UI::findFirst(render(view("white", 1)), UI::byViewType<WidgetSolidColorBackground>()));
    EXPECT_FALSE(UI::findFirst(render(view(std::nullopt, 1)), UI::byViewType<WidgetSolidColorBackground>()));
}

TEST_F(ZuvoDateMedium2002ViewTest, AccentedBackgroundFromIOS18) {
    seenRows();
    test.env().systemVersion = {18, 0};
    // The environment is created after the system version is set, so that it carries version 18.
    // The view is resolved directly because render() offers no way to pass a rendering mode.
    auto env = UI::EnvironmentValues::fromEnvironment();
    env.set<Platform::WidgetKit::WidgetRenderingModeKey>(Platform::WidgetKit::WidgetRenderingMode::accented);
    auto tree = UI::resolve(UI::Embed(view(std::nullopt, 1)), {329, 155}, env);
    auto background = testing::findView(tree, UI::byViewType<WidgetRenderingModeView2002>());
    // The shift stays on the wrapped picture; -75 is the value for a missing skin id.
    EXPECT_EQ(UI::offsetOf(background), (UI::Point{0, -75}));
    auto image = testing::findView(background, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(image.modifier<UI::Modifiers::Opacity>()->value, 0.3);
    // Accenting starts at iOS 16, so the header texts must carry the modifier here too.
    EXPECT_TRUE(testing::textView(tree, "15").modifier<UI::Modifiers::WidgetAccentable>());
}

// The column is 329 - 10 - 110 = 209 wide, and "NeonBorder" reserves 130 instead of 110 and gets
// 189. Four rows are used because that is the largest count that still has the 5.5 shift; five
// would give 2.0.
TEST_F(ZuvoDateMedium2002ViewTest, DecoratedLayoutFigures) {
    seenRows();
    struct Case {
        const char* skin;
        double contentWidth, listOffset;
        UI::Color panel;
    } cases[] = {
        {"caisehuaxian", 209, -5, UI::Color::clear()},
        {"NeonBorder", 189, 0, UI::Color::black()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin);
        auto tree = render(view(c.skin, 4));
        auto grid = *rowGrid(tree);
        EXPECT_EQ(grid.as<UI::LazyVGridOptions>()->columns.at(0), UI::GridItem::fixed(c.contentWidth));
        EXPECT_EQ(UI::offsetOf(grid), (UI::Point{10, -5.5}));
        EXPECT_EQ(grid.children().size(), 4u);
        auto row = contentRow(tree);
        EXPECT_EQ(UI::frameOf(row), (UI::Size{319, 155}));
        EXPECT_EQ(UI::offsetOf(row), (UI::Point{12, 0}));
        // Child 3 is the task column, after a spacer, the header and another spacer. Adding or
        // removing a child in the row moves this index.
        EXPECT_EQ(UI::offsetOf(row.children()[3]), (UI::Point{c.listOffset, 0}));
        // The panel is expected to be the first rectangle in the tree, 8 smaller than the widget
        // in both directions.
        auto panel = testing::allOfKind(tree, UI::ViewKind::Rectangle).at(0);
        EXPECT_EQ(testing::fillOf(panel), c.panel);
        EXPECT_EQ(UI::frameOf(panel), (UI::Size{321, 147}));
    }
}

TEST_F(ZuvoDateMedium2002ViewTest, DecoratedRowsLinksAndTints) {
    seenRows();
    test.env().systemVersion = {16, 0};
    // Four rows are the last count with links, and the fourth task's creation time is 43. Seven
    // tasks fill all five rows and lose the links altogether, which differs from the standard
    // layout.
    auto four = render(view("caisehuaxian", 4));
    EXPECT_EQ(UI::findAll(four, UI::byViewType<ZVWidgetIntentSafeLink>()).size(), 4u);
    EXPECT_TRUE(UI::findFirst(four, UI::byLink("quillet://goalert12001O43")));
    auto five = render(view("caisehuaxian", 7));
    EXPECT_EQ(rowGrid(five)->children().size(), 5u);
    EXPECT_TRUE(UI::findAll(five, UI::byViewType<ZVWidgetIntentSafeLink>()).empty()) << "five rows are not linked";
    EXPECT_EQ(ZuvoDateMedium2002View::rowTints().at(1), hexColor("#FFB92D", 0.3));

    // "merrychrismas" moves the texts by 20 but the button by 18, so both are checked.
    auto merry = render(view("merrychrismas", 1));
    EXPECT_EQ(UI::offsetOf(testing::textView(merry, "15")), (UI::Point{20, 0}));
    EXPECT_EQ(UI::offsetOf(testing::findView(merry, UI::byImageName("newjiahao"))), (UI::Point{18, -2}));
    auto neon = render(view("NeonBorder", 0));
    EXPECT_EQ(UI::offsetOf(testing::findView(neon, UI::byImageName("NeonBorderAddTask"))), (UI::Point{0, -7}));
    // The message shares the column's default offset of 10 and is narrowed by it: 209 - 10 - 8 =
    // 191.
    auto empty = testing::textView(render(view("caisehuaxian", 0)), "No tasks");
    EXPECT_EQ(UI::offsetOf(empty), (UI::Point{10, -5}));
    EXPECT_EQ(UI::frameOf(empty)->width, 209 - 10 - 8);
}

// Each row pins one path through the three colour lookups without rendering. "dark" is missing
// from the date and title tables and gets their fallback, yet it is listed for the empty text.
// With no skin, the empty text uses the style's text colour.
TEST_F(ZuvoDateMedium2002ViewTest, SkinTables) {
    struct Case {
        std::optional<std::string> skin;
        UI::Color date, title, empty;
    } cases[] = {
        {"caisehuaxian", hexColor("#121212"), hexColor("#121212"), hexColor("#031b38", 0.48)},
        {"plainnotes", hexColor("#031b38"), hexColor("#031b38"), hexColor("#031b38", 0.48)},
        {"Blossom", hexColor("#D57B7E", 0.92), hexColor("#D57B7E"), hexColor("#031b38", 0.48)},
        {"NeonBorder", hexColor("#FFFFFF", 0.92), hexColor("#FFFFFF"), hexColor("#FFFFFF", 0.48)},
        {"CozyChristmas", hexColor("#EE607B", 0.92), hexColor("#EE607B"), hexColor("#031b38", 0.48)},
        {"dark", hexColor("#031B38"), hexColor("#031B38"), hexColor("#FFFFFF", 0.48)},
        {std::nullopt, hexColor("#031B38"), hexColor("#031B38"), hexColor("#445566", 0.48)},
    };
    for (const auto& c : cases) {
        auto v = view(c.skin, 0);
        SCOPED_TRACE(c.skin.value_or("(none)"));
        EXPECT_EQ(v.dateColor(), c.date);
        EXPECT_EQ(v.textColor("#121212"), c.title);
        EXPECT_EQ(v.emptyTextColor(), c.empty);
    }
    // For "caisehuaxian" the argument itself comes back, so the add button can differ from the
    // title.
    EXPECT_EQ(view("caisehuaxian", 0).textColor("#FF5368"), hexColor("#FF5368"));

    // The two "tennis" rows differ in the picture's name alone, which decides between 0 and -75.
    // "sky" has no picture name and still gives 0, as a medium-first skin.
    struct Offset {
        std::optional<std::string> skin, image;
        double y;
    } offsets[] = {
        {std::nullopt, std::nullopt, -75}, {"autumn_puppy", std::nullopt, -85}, {"ski", std::nullopt, -95},
        {"lansehuaduo", std::nullopt, -1}, {"tennis", "tennis_medium", 0},      {"tennis", "tennis_large", -75},
        {"sky", std::nullopt, 0},          {"blue", std::nullopt, -75},
    };
    for (const auto& o : offsets) {
        auto v = view(o.skin, 0);
        v.widgetStyleModel->widgetThemeBgImage = o.image;
        EXPECT_EQ(v.standardBackgroundOffsetY(), o.y) << o.skin.value_or("(none)");
    }
    // The three skins give three different colours; "blue" has no scene colour and shows the
    // style's primary colour.
    EXPECT_EQ(view("goldengate", 0).standardAddButtonColor(), hexColor("#5C8DFF"));
    EXPECT_EQ(view("dark", 0).standardAddButtonColor(), hexColor("#FFFFFF"));
    EXPECT_EQ(view("blue", 0).standardAddButtonColor(), hexColor("#112233"));

    auto app = view("caisehuaxian", 0);
    // The text "_App" anywhere in the widget id is enough to switch the offset from -5 to -15.
    app.widgetStyleModel->widgetid = "12002_App";
    EXPECT_EQ(app.decoratedListOffsetX(), -15);
    // Zero, four and five sit on the edges of the range that gives the larger shift.
    EXPECT_EQ(ZuvoDateMedium2002View::listSpacing(0), 2.0);
    EXPECT_EQ(ZuvoDateMedium2002View::listSpacing(4), 5.5);
    EXPECT_EQ(ZuvoDateMedium2002View::listSpacing(5), 2.0);
}

// "Blossom" is decorated through the skin table and "TextureGrid" through its special style; the
// remaining cases match neither. The choice is made from the style alone, so no render and no
// stored flag is involved.
TEST_F(ZuvoDateMedium2002ViewTest, LayoutChoice) {
    EXPECT_TRUE(view("Blossom", 0).usesDecoratedLayout());
    EXPECT_TRUE(view("TextureGrid", 0).usesDecoratedLayout()) << "a special style draws decorated";
    EXPECT_FALSE(view("lansehuaduo", 0).usesDecoratedLayout());
    EXPECT_FALSE(view("Galaxy", 0).usesDecoratedLayout());
    EXPECT_FALSE(view(std::nullopt, 0).usesDecoratedLayout());
}

}  // namespace
}  // namespace quillet
