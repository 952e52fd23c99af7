/*
 * Builds the small task list view for chosen skins, widget ids, task counts and system versions,
 * and checks its texts, colours, offsets and limits. Some tests call the view's own methods; the
 * others resolve the view at a given size and search the resulting tree for frames, offsets, links
 * and modifiers. The fixture supplies both paths: view() makes the input and render() turns it
 * into a tree. The tests share the app group defaults and the test environment with the code under
 * test, so flags and system version must be set before the call that reads them.
 */
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetModifiers.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

// The bound is strict, and a NaN on either side fails it. It serves lengths scaled by a ratio such
// as 170 / 155, which has no exact binary value; unscaled lengths are compared with EXPECT_EQ.
bool withinAHundredth(double a, double b) {
    return std::abs(a - b) < 0.01;
}

// GoogleTest builds a new fixture for each TEST_F, so a version, idiom or screen width set in one
// test doesn't come from the fixture of another.
class QuilletSmallInAppViewTest : public ::testing::Test {
protected:
    // List type "1" is titled "All tasks" and shows the stored total, while "0" is titled "Today"
    // and counts rows. The default of zero tasks suits tests that look only at the header, colours
    // or offsets.
    QuilletSmallInAppView view(const std::optional<std::string>& skin, const std::optional<std::string>& widgetId,
                               int taskCount = 0, std::string listType = "1") {
        // The model is held by a shared pointer, so a test can still change a field after view()
        // returns, as TitleTexts does with the category name. The two colours match no skin colour
        // expected below, which makes a fallback to the model's own colours recognisable.
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->widgetid = widgetId;
        style->listType = std::move(listType);
        style->chPrimary = "#112233";
        style->chText = "#445566";
        return {.widgetStyleModel = style, .widgetModelArrModel = TaskRowSource(testing::tasksAt(taskCount))};
    }
    // At the default height of 155 the vertical scale is 1, so expected values can be written
    // unscaled. Tests of the scaling pass {180, 170} instead.
    UI::View render(const QuilletSmallInAppView& v, UI::Size size = {155, 155}) {
        return testing::resolveAt(UI::Embed(v), size);
    }
    UI::View content(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::VStack)); }
    UI::View grid(const UI::View& tree) { return testing::findView(tree, UI::byKind(UI::ViewKind::LazyVGrid)); }
    // Adds both cell types, since the decorated and the standard layout use different ones. A test
    // can thus check a row limit without knowing which layout the skin selects.
    size_t cellCount(const UI::View& tree) {
        return UI::findAll(tree, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>()).size() +
               UI::findAll(tree, UI::byViewType<QuilletSmallInAppCell>()).size();
    }
    size_t rowLinks(const UI::View& tree) {
        return UI::findAll(tree,
                           [](const UI::View& v) {
                               // The cast gives null for a view that is no link, so the pointer is
                               // tested before the destination is read.
                               const auto* link = v.as<UI::LinkOptions>();
                               return link && link->destination.starts_with("quillet://goalert11001O");
                           })
            .size();
    }

    testing::TestEnvironment test;
};

// Walks each id through its first use: a list with only a finished row sets the all-done flag but
// still yields three samples; one open task then yields one row, sets the first-data flag and
// clears the all-done flag. The "_App" ids share the flag keys of their plain ids, so "11001_App"
// writes "11001".
TEST_F(QuilletSmallInAppViewTest, FlagKeysAndSampleRowsFollowTheWidgetId) {
    struct Case {
        std::optional<std::string> id;
        const char* allDoneKey;
        const char* firstDataKey;
    };
    for (const auto& c : std::vector<Case>{{"11001_App", "isAllTasksCompete11001", "11001"},
                                           {"11002", "isAllTasksCompete11002", "11002"},
                                           {"11003_App", "isAllTasksCompete11003", "11003"}}) {
        testing::TestEnvironment scoped;
        auto v = view("blue", c.id);
        // The order of the two lists matters: once the open row has been shown, the first-data
        // flag is set and a finished-only list would no longer bring samples.
        v.widgetModelArrModel = std::vector<ZVWidgetModel>{{.title = "done", .isFinish = true}};
        auto selection = v.makeDisplayTasks();
        EXPECT_EQ(selection.rows.size(), 3u) << *c.id << ": samples until a real row was shown";
        EXPECT_TRUE(appGroupDefaults().boolean(c.allDoneKey)) << *c.id;
        v.widgetModelArrModel = testing::tasksAt(1);
        EXPECT_EQ(v.makeDisplayTasks().rows.size(), 1u);
        EXPECT_TRUE(appGroupDefaults().boolean(c.firstDataKey)) << *c.id;
        EXPECT_FALSE(appGroupDefaults().boolean(c.allDoneKey)) << *c.id;
    }
    // An id outside the three groups, or none at all, gives no samples for an empty list, and no
    // first-data flag named after the id is stored.
    for (const auto& id : std::vector<std::optional<std::string>>{"12001", std::nullopt}) {
        testing::TestEnvironment scoped;
        auto v = view("blue", id);
        EXPECT_TRUE(v.makeDisplayTasks().rows.empty()) << "no samples without the small widgets' ids";
        EXPECT_FALSE(appGroupDefaults().boolean("12001"));
    }
}

// The limit depends on the id: six tasks give 4 cells for 11001_App and 5 for 11002 or no id.
// Links depend on the layout too: four tasks under 11001 keep 4 links with "blue" but none with
// "caisehuaxian".
TEST_F(QuilletSmallInAppViewTest, RowLimitsAndTheLinksOfACutList) {
    // Rows carry links only below iOS 17, so the table has to run on an earlier version; otherwise
    // the link counts would all be 0.
    test.env().systemVersion = {16, 4};
    struct Case {
        const char* skin;
        std::optional<std::string> id;
        int tasks;
        size_t cells, links;
    };
    // 11003 with four tasks keeps its links in the decorated layout because its limit is higher
    // than four, unlike 11001, where four already reaches it.
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", "11001", 3, 3, 3},
             {"caisehuaxian", "11001", 4, 4, 0},  // 4 is not below the limit: the cut list has no row links
             {"caisehuaxian", "11001_App", 6, 4, 0},
             {"caisehuaxian", "11002", 6, 5, 0},
             {"caisehuaxian", "11003", 4, 4, 4},
             {"caisehuaxian", std::nullopt, 6, 5, 0},
             {"blue", "11001", 4, 4, 4},  // the standard layout links a cut list too
             {"blue", "11002", 6, 5, 5},
             {"blue", "11003_App", 5, 5, 5},
         }) {
        auto tree = render(view(c.skin, c.id, c.tasks));
        const auto label = std::string(c.skin) + "/" + c.id.value_or("none") + "/" + std::to_string(c.tasks);
        EXPECT_EQ(cellCount(tree), c.cells) << label;
        EXPECT_EQ(rowLinks(tree), c.links) << label;
        // The header's add-task link must be there for cut and uncut lists alike, even where the
        // rows have lost theirs.
        EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://homeaddtask"))) << label;
    }
    test.env().systemVersion = {17, 0};
    EXPECT_EQ(rowLinks(render(view("blue", "11002", 3))), 0u) << "from iOS 17 rows carry no links";
}

// Today's title cuts the category to 5 characters once it has more than 6: "Garden" stays,
// "Gardens" becomes "Garde". The other list shows the category alone, whole up to 12 characters;
// 13 become the first 11 and three dots. The Chinese case shows that characters are counted, not
// bytes: eight become five, with none split.
TEST_F(QuilletSmallInAppViewTest, TitleTexts) {
    struct Case {
        std::string listType, category, title;
    };
    for (const auto& c : std::vector<Case>{{"0", "", "Today"},
                                           {"0", "Garden", "Today Garden"},
                                           {"0", "Gardens", "Today Garde"},
                                           {"1", "", "All tasks"},
                                           {"1", "Twelve chars", "Twelve chars"},
                                           {"1", "Thirteen char", "Thirteen ch..."},
                                           {"0", "家庭花园里的工作", "Today 家庭花园里"}}) {
        auto v = view("blue", "11003", 0, c.listType);
        v.widgetStyleModel->selTaskCategoryName = c.category;
        EXPECT_EQ(v.titleText(), c.title) << c.category;
    }
}

// The selection is passed in so that a count for today describes the same rows that are drawn. For
// list type "1" the two rows are ignored: the text is "0" until "alltasknumber" is stored, then
// "12".
TEST_F(QuilletSmallInAppViewTest, CountIsOpenRowsForTodayElseTheStoredTotal) {
    auto v = view("blue", "11003", 2, "1");
    EXPECT_EQ(v.taskCountText(v.makeDisplayTasks()), "0") << "no stored total";
    appGroupDefaults().set("alltasknumber", int64_t{12});
    EXPECT_EQ(v.taskCountText(v.makeDisplayTasks()), "12");
    auto today = view("blue", "11002", 0, "0");
    auto selection = today.makeDisplayTasks();
    EXPECT_EQ(selection.rows.size(), 3u);
    EXPECT_EQ(today.taskCountText(selection), "3") << "the sample rows of a first use count";
}

// Title and icon share a colour in these cases except for "caisehuaxian". The 11003 group turns
// both white for "Blossom", "white" and an unknown skin, while the count keeps the skin's or the
// model's colour.
TEST_F(QuilletSmallInAppViewTest, HeaderColoursBySkinAndWidgetGroup) {
    struct Case {
        std::optional<std::string> skin, id;
        UI::Color title, count, icon;
    };
    // The same value that view() puts in chPrimary, so a row expecting it proves that the skin
    // brought no colour of its own.
    const UI::Color primary = UIColor("#112233");
    const UI::Color white = UIColor("#FFFFFF");
    const UI::Color navy = UIColor("#031B38");
    // The count is normally drawn at 0.48 opacity. The exception is "jianyuebiji" with 11001,
    // where it is opaque, though the same skin with 11003 has the faded count again.
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", "11001", UIColor("#121212"), UIColor("#121212").withAlpha(0.48), UIColor("#FF5368")},
             {"caisehuaxian", "11003", UIColor("#121212"), UIColor("#121212").withAlpha(0.48), UIColor("#FF5368")},
             {"Blossom", "11003", white, navy.withAlpha(0.48), white},
             {"Blossom", "11001", navy, navy.withAlpha(0.48), navy},
             {"jianyuebiji", "11001", UIColor("#FF8E09"), UIColor("#FF8E09"), UIColor("#FF8E09")},
             {"jianyuebiji", "11003", UIColor("#FF8E09"), UIColor("#FF8E09").withAlpha(0.48), UIColor("#FF8E09")},
             {"no-such-skin", "11001", primary, primary.withAlpha(0.48), primary},
             {"no-such-skin", "11003_App", white, primary.withAlpha(0.48), white},
             {std::nullopt, std::nullopt, primary, primary.withAlpha(0.48), primary},
             {"white", "11003", white, navy.withAlpha(0.48), white},
             {"white", "11001", primary, primary.withAlpha(0.48), primary},
             {"goldengate", "11001", navy, navy.withAlpha(0.48), navy},
         }) {
        auto v = view(c.skin, c.id);
        const auto label = c.skin.value_or("none") + "/" + c.id.value_or("none");
        EXPECT_EQ(v.titleColor(), c.title) << label;
        EXPECT_EQ(v.countColor(), c.count) << label;
        EXPECT_EQ(v.addTaskButtonColor(), c.icon) << label;
    }
}

// The text colour has three sources: a fixed navy for "caisehuaxian", white for "dark", and the
// model's chText, not chPrimary, when no skin is set. All are faded to 0.48.
TEST_F(QuilletSmallInAppViewTest, EmptyStateColoursAndHighlights) {
    EXPECT_EQ(view("caisehuaxian", "11003").emptyStateTextColor(), UIColor("#031B38").withAlpha(0.48));
    EXPECT_EQ(view("dark", "11001").emptyStateTextColor(), UIColor("#FFFFFF").withAlpha(0.48));
    EXPECT_EQ(view(std::nullopt, "11001").emptyStateTextColor(), UIColor("#445566").withAlpha(0.48));
    auto highlights = QuilletSmallInAppView::rowHighlightColors();
    // An ASSERT stops the test here on a wrong size, since reading index 5 of a shorter list would
    // be undefined.
    ASSERT_EQ(highlights.size(), 6u);
    EXPECT_EQ(highlights[0], UIColor("#FF5368").withAlpha(0.3));
    EXPECT_EQ(highlights[5], UIColor("#F944FF").withAlpha(0.3));
}

// The "_App" suffix moves the rows only sideways: "plainnotes" goes from 0 to -4 for 11001 and
// from 0 to 8 for 11002. The vertical offset follows the id group, -5 for 11002 and 11003 and -2
// otherwise, and only 11002 also lifts the empty state.
TEST_F(QuilletSmallInAppViewTest, OffsetsBySkinAndWidgetId) {
    struct Case {
        std::optional<std::string> skin, id;
        double x;
        int64_t y;
        double emptyY;
    };
    for (const auto& c : std::vector<Case>{{"plainnotes", "11001", 0, -2, 0},
                                           {"plainnotes", "11001_App", -4, -2, 0},
                                           {"plainnotes", "11002_App", 8, -5, -5},
                                           {"plainnotes", "11002", 0, -5, -5},
                                           {"Galaxy", "11003", -4, -5, 0},
                                           {"blue", std::nullopt, 0, -2, 0}}) {
        auto v = view(c.skin, c.id);
        const auto label = c.skin.value_or("none") + "/" + c.id.value_or("none");
        EXPECT_EQ(v.rowsOffsetX(), c.x) << label;
        EXPECT_EQ(v.rowsOffsetY(), c.y) << label;
        EXPECT_EQ(v.emptyStateOffsetY(), c.emptyY) << label;
    }
}

// Width and height differ on purpose in the checks, so a length taken from the wrong side shows
// up: the content column is 180 - 18 = 162 wide, but the grid column is 170 - 18 = 152.
TEST_F(QuilletSmallInAppViewTest, DecoratedLayoutFigures) {
    test.env().systemVersion = {17, 0};
    // Vertical scale against the 155-point reference height, about 1.097. It also applies to
    // several horizontal offsets, so the width of 180 plays no part in them.
    const double sy = 170.0 / 155;
    auto tree = render(view("caisehuaxian", "11003", 4), {180, 170});
    auto column = content(tree);
    EXPECT_EQ(UI::frameOf(column), (UI::Size{162, 170})) << "W - 18 by H";
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(column).x, 8));
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(column).y, 10 * sy));
    EXPECT_TRUE(withinAHundredth(*column.as<UI::VStackOptions>()->spacing, 16 * sy));

    auto rows = grid(tree);
    ASSERT_EQ(rows.children().size(), 4u);
    const auto& options = *rows.as<UI::LazyVGridOptions>();
    EXPECT_EQ(options.columns.front(), UI::GridItem::fixed(152)) << "the column width follows the height";
    EXPECT_TRUE(withinAHundredth(*options.spacing, 5 * sy));
    // This offset follows the screen width through deviceRelativeLength and not the widget height,
    // so it must not be multiplied by sy.
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(rows).y, -deviceRelativeLength(2)));
    auto cell = testing::findView(rows, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>());
    EXPECT_EQ(UI::frameOf(cell)->width, 152);
    EXPECT_TRUE(withinAHundredth(UI::frameOf(cell)->height, 16 * sy));

    auto title = testing::findView(tree, UI::byText("All tasks"));
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(title).x, -4 * sy));
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(title).y, sy));
    EXPECT_EQ(title.modifier<UI::Modifiers::FontModifier>()->font, UI::Font::system(16, UI::Weight::semibold));
    // The count reads "0" despite four tasks, because list type "1" shows the stored total and
    // none is stored.
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(testing::findView(tree, UI::byText("0"))).x, -10 * sy));
    auto icon = testing::findView(tree, UI::byImageName("newjiahao"));
    EXPECT_EQ(UI::offsetOf(icon), (UI::Point{-8, 0}));
    EXPECT_EQ(icon.modifier<UI::Modifiers::ForegroundColor>()->color, UIColor("#FF5368"));

    auto panel = testing::findView(tree, UI::byKind(UI::ViewKind::Rectangle));
    // The panel is inset by 8 points in each direction, 180 - 8 by 170 - 8, and these insets don't
    // scale with the height.
    EXPECT_EQ(UI::frameOf(panel), (UI::Size{172, 162}));
    EXPECT_EQ(panel.modifier<UI::Modifiers::Fill>()->color, UI::Color::clear());

    // The 11001 group spaces its rows by 10 at the reference height, where 11003 would use 5.
    auto group11001 = grid(render(view("caisehuaxian", "11001", 2), {155, 155}));
    EXPECT_EQ(*group11001.as<UI::LazyVGridOptions>()->spacing, 10);
}

// At 155 points the column is 155 - 18 = 137 wide. Only 11002_App is narrower by 10, giving 127,
// together with its shift of 8; 11001_App shifts by -4 but keeps the full width.
TEST_F(QuilletSmallInAppViewTest, PlainnotesOffsetsFollowTheAppIntentIds) {
    struct Case {
        const char* id;
        double columnWidth, offsetX;
    };
    for (const auto& c :
         std::vector<Case>{{"11002_App", 127, 8}, {"11002", 137, 0}, {"11001_App", 137, -4}, {"11001", 137, 0}}) {
        auto rows = grid(render(view("plainnotes", c.id, 2), {155, 155}));
        EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.front(), UI::GridItem::fixed(c.columnWidth)) << c.id;
        EXPECT_EQ(UI::offsetOf(rows).x, c.offsetX) << c.id;
    }
}

// Here scaled and fixed lengths are mixed: the column's x offset is 3 * sy + 5, about 8.29, while
// its y offset of 15 and the spacings of 17 and 5 stay the same at height 170.
TEST_F(QuilletSmallInAppViewTest, StandardLayoutFigures) {
    test.env().systemVersion = {17, 0};
    const double sy = 170.0 / 155;
    auto v = view("lansehuaduo", "11003", 2);
    EXPECT_FALSE(v.usesDecoratedLayout()) << "lansehuaduo is no decorated skin of the small view";
    auto tree = render(v, {180, 170});
    auto column = content(tree);
    EXPECT_EQ(UI::frameOf(column), (UI::Size{160, 170})) << "W - 20 by H";
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(column).x, 3 * sy + 5));
    EXPECT_EQ(UI::offsetOf(column).y, 15);
    EXPECT_EQ(*column.as<UI::VStackOptions>()->spacing, 17) << "the 11003 group";

    auto rows = grid(tree);
    EXPECT_EQ(rows.as<UI::LazyVGridOptions>()->columns.front(), UI::GridItem::fixed(158)) << "H - 20 + 8";
    EXPECT_EQ(*rows.as<UI::LazyVGridOptions>()->spacing, 5);
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(rows).x, -5 * sy));
    EXPECT_EQ(UI::offsetOf(rows).y, -5);
    auto cell = testing::findView(rows, UI::byViewType<QuilletSmallInAppCell>());
    EXPECT_EQ(UI::frameOf(cell)->width, 158);
    EXPECT_TRUE(withinAHundredth(UI::frameOf(cell)->height, 17 * sy));
    EXPECT_FALSE(UI::findFirst(tree, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>()));

    auto title = testing::findView(tree, UI::byText("All tasks"));
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(title).x, -6 * sy));
    EXPECT_TRUE(withinAHundredth(UI::offsetOf(title).y, -2 * sy));
    EXPECT_EQ(UI::offsetOf(testing::findView(tree, UI::byImageName("newjiahao"))), (UI::Point{-8, -2}));

    // The 11001 group differs in both spacings and in the grid offset. The reference size keeps
    // the scale at 1, so the figures are plain numbers.
    auto small001 = render(view("lansehuaduo", "11001", 2), {155, 155});
    EXPECT_EQ(*content(small001).as<UI::VStackOptions>()->spacing, 10);
    EXPECT_EQ(*grid(small001).as<UI::LazyVGridOptions>()->spacing, 10);
    EXPECT_EQ(UI::offsetOf(grid(small001)), (UI::Point{-7, -2}));
}

TEST_F(QuilletSmallInAppViewTest, StandardHeaderAccentAndColourLayer) {
    struct Case {
        int version;
        const char* id;
        // Three outcomes are told apart: marked true, marked false, and no value when the modifier
        // is absent, as on iOS 15.
        std::optional<bool> accentable;
    };
    for (const auto& c : std::vector<Case>{
             {16, "11003", false}, {16, "11003_App", true}, {17, "11001", true}, {15, "11003", std::nullopt}}) {
        test.env().systemVersion = {c.version, 0};
        auto tree = render(view("blue", c.id));
        // Title and icon are checked together because they must carry the same mark; differing
        // marks would split the header between two tint groups in accented rendering.
        for (const auto& element :
             {testing::findView(tree, UI::byText("All tasks")), testing::findView(tree, UI::byImageName("newjiahao"))}) {
            auto mark = element.modifier<UI::Modifiers::WidgetAccentable>();
            EXPECT_EQ(mark ? std::optional<bool>(mark->accentable) : std::nullopt, c.accentable)
                << c.version << "/" << c.id;
        }
    }
    // Below iOS 16 the solid colour is a plain rectangle, from 16 a WidgetSolidColorBackground.
    // "lansehuaduo" has no such rectangle even on 15, so the layer depends on the skin as well as
    // the version.
    test.env().systemVersion = {15, 0};
    auto below16 = render(view("blue", "11001"));
    auto layer = UI::findFirst(below16, UI::byKind(UI::ViewKind::Rectangle));
    ASSERT_TRUE(layer) << "a solid-colour skin below iOS 16 lays its colour under the picture";
    EXPECT_EQ(layer->modifier<UI::Modifiers::Fill>()->color, UI::Color::white()) << "no widgetBgColor: white";
    EXPECT_FALSE(UI::findFirst(render(view("lansehuaduo", "11001")), UI::byKind(UI::ViewKind::Rectangle)));
    test.env().systemVersion = {16, 0};
    EXPECT_TRUE(UI::findFirst(render(view("blue", "11001")), UI::byViewType<WidgetSolidColorBackground>()));
}

TEST_F(QuilletSmallInAppViewTest, NeonBorderAndSpecialStyleSkins) {
    test.env().systemVersion = {17, 0};
    auto neon = render(view("NeonBorder", "11001", 2), {155, 155});
    auto panel = testing::findView(neon, UI::byKind(UI::ViewKind::Rectangle));
    EXPECT_EQ(panel.modifier<UI::Modifiers::Fill>()->color, UI::Color::black());
    EXPECT_EQ(UI::frameOf(panel), (UI::Size{147, 147}));
    // The icon is recognised by its properties: a non-empty 20 by 20 image with no rendering mode.
    // The missing rendering mode is what tells it from a tinted icon.
    auto icon = UI::findFirst(neon, [](const UI::View& v) {
        const auto* image = v.as<UI::Image>();
        return image && !image->isEmpty() && !v.modifier<UI::Modifiers::RenderingMode>() &&
               UI::frameOf(v) == UI::Size{20, 20};
    });
    ASSERT_TRUE(icon) << "NeonBorder draws its own add-task icon, untinted";
    EXPECT_EQ(UI::offsetOf(grid(neon)).x, -4);

    // "Blush" gets the decorated cell through its special style, and the 25 by 25 frame shows that
    // the style also reaches inside the cell.
    auto blush = view("Blush", "11001", 2);
    EXPECT_TRUE(blush.usesDecoratedLayout()) << "a special style takes the decorated layout";
    auto cell = UI::findFirst(render(blush), UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>());
    ASSERT_TRUE(cell);
    EXPECT_EQ(UI::findFirst(render(blush),
                            [](const UI::View& v) {
                                return UI::frameOf(v) == UI::Size{25, 25};
                            })
                  .has_value(),
              true)
        << "its check box takes the special style's size";
}

// Row n takes tint n, so three rows show the first three of the six. "Galaxy" uses the same cell
// and still has a band in each row, but filled with clear.
TEST_F(QuilletSmallInAppViewTest, HighlightBandsOnlyForCaisehuaxian) {
    auto colours = [&](const char* skin) {
        std::vector<UI::Color> bands;
        auto tree = render(view(skin, "11003", 3));
        for (const auto& cell : UI::findAll(tree, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>())) {
            auto band = UI::findFirst(cell, UI::byKind(UI::ViewKind::RoundedRectangle));
            // White stands for a cell without a band. It equals neither a tint nor clear, so a
            // missing band fails the comparison, and the later colours keep their row positions.
            bands.push_back(band ? band->modifier<UI::Modifiers::Fill>()->color : UI::Color::white());
        }
        return bands;
    };
    const auto tints = QuilletSmallInAppView::rowHighlightColors();
    EXPECT_EQ(colours("caisehuaxian"), (std::vector<UI::Color>{tints[0], tints[1], tints[2]}));
    EXPECT_EQ(colours("Galaxy"), (std::vector<UI::Color>(3, UI::Color::clear())));
}

TEST_F(QuilletSmallInAppViewTest, SystemVersionSteps) {
    test.env().systemVersion = {18, 0};
    // The accented mode is a value of the view environment, which render() has no parameter for,
    // so this case calls UI::resolve itself. The version is set first because the environment
    // values are built from the current state.
    auto environment = UI::EnvironmentValues::fromEnvironment();
    environment.set<Platform::WidgetKit::WidgetRenderingModeKey>(Platform::WidgetKit::WidgetRenderingMode::accented);
    auto accented = UI::resolve(UI::Embed(view("caisehuaxian", "11003", 1)), {155, 155}, environment);
    auto background = UI::findFirst(accented, UI::byViewType<WidgetRenderingModeView>());
    ASSERT_TRUE(background);
    auto picture = testing::findView(*background, UI::byKind(UI::ViewKind::Image));
    EXPECT_EQ(picture.modifier<UI::Modifiers::Opacity>()->value, 0.3);
    EXPECT_FALSE(picture.modifier<UI::Modifiers::WidgetAccentable>()->accentable);
    EXPECT_EQ(picture.modifier<UI::Modifiers::WidgetAccentedRenderingMode>()->mode,
              Platform::WidgetKit::AccentedRenderingMode::desaturated);

    struct Case {
        int version;
        std::optional<bool> accentable;
        std::optional<double> opacity;
    };
    // On 26 the panel is accentable at 0.6 opacity, on 17 it is marked false with no opacity, and
    // on 15 it has neither modifier.
    for (const auto& c :
         std::vector<Case>{{26, true, 0.6}, {17, false, std::nullopt}, {15, std::nullopt, std::nullopt}}) {
        test.env().systemVersion = {c.version, 0};
        auto panel = testing::findView(render(view("caisehuaxian", "11003", 1)), UI::byKind(UI::ViewKind::Rectangle));
        auto mark = panel.modifier<UI::Modifiers::WidgetAccentable>();
        auto opacity = panel.modifier<UI::Modifiers::Opacity>();
        EXPECT_EQ(mark ? std::optional<bool>(mark->accentable) : std::nullopt, c.accentable) << c.version;
        EXPECT_EQ(opacity ? std::optional<double>(opacity->value) : std::nullopt, c.opacity) << c.version;
    }
}

// On a phone, lengths grow with the screen width over 375: 16 * 414 / 375 = 17.664. A pad keeps 16
// even at a width of 820. The widget stays at the reference height, so no vertical scale mixes in.
TEST_F(QuilletSmallInAppViewTest, DeviceRelativeLengths) {
    struct Case {
        Platform::DeviceIdiom idiom;
        double screenWidth, length;  // the length of 16 points
    };
    for (const auto& c : std::vector<Case>{{Platform::DeviceIdiom::pad, 820, 16},
                                           {Platform::DeviceIdiom::phone, 375, 16},
                                           {Platform::DeviceIdiom::phone, 414, 17.664}}) {
        test.env().idiom = c.idiom;
        test.env().screenWidth = c.screenWidth;
        auto tree = render(view("caisehuaxian", "11001", 1));
        auto cell = testing::findView(tree, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>());
        EXPECT_TRUE(
            withinAHundredth(UI::frameOf(testing::findView(cell, UI::byKind(UI::ViewKind::Image)))->width, c.length));
        // The other two lengths are derived from the same ratio: 2 points is an eighth of 16, and
        // the corner radius is 18, which becomes 19.872 on the 414-point phone.
        EXPECT_TRUE(withinAHundredth(UI::offsetOf(grid(tree)).y, -c.length / 8));
        auto clip = testing::findView(tree, UI::byKind(UI::ViewKind::Rectangle)).modifier<UI::Modifiers::ClipShape>();
        EXPECT_TRUE(withinAHundredth(clip->shape.cornerRadius, c.length * 18 / 16));
    }
}

TEST_F(QuilletSmallInAppViewTest, EmptyStateTextComesFromThisRendersSelection) {
    test.env().systemVersion = {16, 0};
    // With the first-data flag already set, a list without open rows leads to the empty state;
    // without it, the sample rows would take its place.
    appGroupDefaults().set("11002", true);
    auto v = view("blue", "11002");
    v.widgetModelArrModel = std::vector<ZVWidgetModel>{{.title = "done", .isFinish = true}};
    auto tree = render(v);
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("All tasks done. Well done!")));

    // Both renders share the same defaults, yet the second text must follow its own empty list and
    // not the finished row of the first.
    v.widgetModelArrModel = std::vector<ZVWidgetModel>{};
    auto text = testing::findView(render(v), UI::byText("No tasks"));
    EXPECT_EQ(UI::offsetOf(text), (UI::Point{sharedNoTaskLabelX(), -5}));
    EXPECT_TRUE(text.modifier<UI::Modifiers::WidgetAccentable>()) << "standard layout: accentable";
    EXPECT_EQ(text.modifier<UI::Modifiers::FontModifier>()->font, UI::Font::system(15, UI::Weight::regular));

    appGroupDefaults().set("11003", true);
    auto decorated = testing::findView(render(view("caisehuaxian", "11003")), UI::byText("No tasks"));
    EXPECT_EQ(UI::offsetOf(decorated), (UI::Point{sharedNoTaskLabelX(), 0}));
    EXPECT_FALSE(decorated.modifier<UI::Modifiers::WidgetAccentable>()) << "decorated layout: unmarked";

    // Ids outside the small widgets' groups get neither samples nor an empty-state text, so only
    // the header remains.
    for (const auto& id : std::vector<std::optional<std::string>>{std::nullopt, "12001"}) {
        auto headerOnly = render(view("blue", id));
        EXPECT_FALSE(UI::findFirst(headerOnly, UI::byText("No tasks"))) << id.value_or("none");
        EXPECT_TRUE(UI::findFirst(headerOnly, UI::byText("All tasks"))) << id.value_or("none");
    }
}

// Samples stand for no stored task, so they must offer neither a link nor a button. Both versions
// are needed: real rows of "blue" have links on 16, but none from 17 on.
TEST_F(QuilletSmallInAppViewTest, FirstUseSampleRowsAreNotInteractive) {
    for (const auto& [skin, id] : std::vector<std::pair<const char*, const char*>>{
             {"blue", "11001"}, {"caisehuaxian", "11001_App"}, {"blue", "11002"}, {"Galaxy", "11003"}}) {
        for (int version : {16, 17}) {
            test.env().systemVersion = {version, 0};
            // List type "0" makes the count come from the rows, hence "3". Each id is rendered
            // twice with the same defaults and gets samples both times, because showing samples
            // doesn't set the first-data flag.
            auto tree = render(view(skin, id, 0, "0"));
            EXPECT_EQ(cellCount(tree), 3u) << skin << "/" << id;
            EXPECT_EQ(rowLinks(tree), 0u) << skin << "/" << id << " on " << version;
            EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Button))) << skin << "/" << id;
            EXPECT_TRUE(UI::findFirst(tree, UI::byText("3"))) << "the count previews the three sample rows";
        }
    }
}

}  // namespace
}  // namespace quillet
