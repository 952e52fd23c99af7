/*
 * Builds small list views from a style and a list of tasks, then checks them in two ways: by
 * calling their methods directly for texts, colours, offsets and stored flags, and by resolving
 * the view at a given size and searching the tree for frames, links and texts. The fixture
 * supplies the view builder, the tree lookups and a test environment. Row selection writes to the
 * app group defaults, so the order of calls inside a test matters: an earlier selection or a
 * preset flag changes what a later one returns.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletSmallInAppView.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/Colors.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListViewHelpers.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListWidgetTestSupport.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

// Creation times start at 40, so the first task can be recognised by the 40 at the end of its row
// link. A count of 0 gives an empty list.
std::vector<ZVWidgetModel> tasks(int count) {
    std::vector<ZVWidgetModel> out;
    for (int i = 0; i < count; ++i) out.push_back({.title = "task " + std::to_string(i), .createTime = 40 + i});
    return out;
}

// For measures scaled by a fraction such as 170 / 155, where exact comparison of doubles would be
// brittle.
bool near(double a, double b) {
    return std::abs(a - b) < 0.01;
}

class QuilletSmallInAppViewTest : public ::testing::Test {
protected:
    // The two style colours appear in no skin table, so a result of #112233 or #445566 proves that
    // the lookup fell through to the style. Passing nullopt leaves the skin or widget id absent.
    QuilletSmallInAppView view(const std::optional<std::string>& skin, const std::optional<std::string>& widgetId,
                               int taskCount = 0, std::string listType = "1") {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->skinId = skin;
        style->widgetid = widgetId;
        style->listType = std::move(listType);
        style->chPrimary = "#112233";
        style->chText = "#445566";
        return {.widgetStyleModel = style, .widgetModelArrModel = {.widgetModelArr = tasks(taskCount)}};
    }
    UI::View render(const QuilletSmallInAppView& v, UI::Size size = {155, 155}) {
        return testing::resolveAt(UI::Embed(v), size);
    }
    // This and grid() dereference the search result, so the tree must hold such a view; grid() is
    // used here only on trees with task rows.
    UI::View content(const UI::View& tree) { return *UI::findFirst(tree, UI::byKind(UI::ViewKind::VStack)); }
    UI::View grid(const UI::View& tree) { return *UI::findFirst(tree, UI::byKind(UI::ViewKind::LazyVGrid)); }
    // Counts one row type only, so it suits skins whose rows are drawn with that cell, such as
    // "caisehuaxian".
    size_t cellCount(const UI::View& tree) {
        return UI::findAll(tree, UI::byViewType<QuilletSmallInAppCellCaiSeHuaXian>()).size();
    }

    testing::TestEnvironment test;
};

// Walks each id through two selections. A finished task alone sets the all-done flag and still
// yields the three sample rows, as no real row has been shown yet. One open task then replaces the
// samples, sets the first-data flag and clears the all-done flag.
TEST_F(QuilletSmallInAppViewTest, FlagKeysAndSampleRowsFollowTheWidgetId) {
    struct Case {
        std::optional<std::string> id;
        const char* allDoneKey;
        const char* firstDataKey;
    };
    for (const auto& c : std::vector<Case>{{"11001_App", "isAllTasksCompete11001", "11001"},
                                           {"11002", "isAllTasksCompete11002", "11002"},
                                           {"11003_App", "isAllTasksCompete11003", "11003"}}) {
        // A fresh environment for each id, because the case relies on the first-data flag being
        // unset at the start.
        testing::TestEnvironment scoped;
        auto v = view("blue", c.id);
        v.widgetModelArrModel.widgetModelArr = {{.title = "done", .isFinish = true}};
        auto selection = v.makeDisplayTasks();
        EXPECT_EQ(selection.rows.size(), 3u) << *c.id << ": samples until a real row was shown";
        EXPECT_TRUE(appGroupDefaults().boolean(c.allDoneKey)) << *c.id;
        v.widgetModelArrModel.widgetModelArr = tasks(1);
        EXPECT_EQ(v.makeDisplayTasks().rows.size(), 1u);
        EXPECT_TRUE(appGroupDefaults().boolean(c.firstDataKey)) << *c.id;
        EXPECT_FALSE(appGroupDefaults().boolean(c.allDoneKey)) << *c.id;
    }
    // Ids without flag keys get an empty selection, and no flag is stored under the id itself.
    for (const auto& id : std::vector<std::optional<std::string>>{"12001", std::nullopt}) {
        testing::TestEnvironment scoped;
        auto v = view("blue", id);
        EXPECT_TRUE(v.makeDisplayTasks().rows.empty()) << "no samples without the small widgets' ids";
        EXPECT_FALSE(appGroupDefaults().boolean("12001"));
    }
}

// Six tasks exceed both limits, so the number of cells found is the limit itself.
TEST_F(QuilletSmallInAppViewTest, RowLimitIsThreeFor11001AndFourOtherwise) {
    test.env().systemVersion = {16, 4};
    for (const auto& [id, rows] : std::vector<std::pair<std::optional<std::string>, size_t>>{
             {"11001", 3}, {"11001_App", 3}, {"11002_App", 4}, {"11003", 4}, {std::nullopt, 4}}) {
        auto tree = render(view("caisehuaxian", id, 6));
        EXPECT_EQ(cellCount(tree), rows) << id.value_or("none");
        // The link carries 11001 under each of these widget ids; the 40 is the creation time of
        // the first task.
        EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://goalert11001O40")));
        EXPECT_TRUE(UI::findFirst(tree, UI::byLink("quillet://homeaddtask")));
    }
}

// With list type "0" a category of up to 6 characters is kept and a longer one is cut to 5 without
// dots: "Gardens" becomes "Garde". With "1" the limit is 12, and a longer name keeps 11 characters
// plus three dots. The last case shows that characters are counted, not bytes, since five of these
// characters take 15 bytes in UTF-8.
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

// With list type "1" the two rows on show do not matter: the count is the stored total, or 0 when
// none is stored. With "0" the selected rows are counted, samples included.
TEST_F(QuilletSmallInAppViewTest, CountIsOpenRowsForTodayElseTheStoredTotal) {
    auto v = view("blue", "11003", 2, "1");
    EXPECT_EQ(v.taskCountText(v.makeDisplayTasks()), "0") << "no stored total";
    appGroupDefaults().set("alltasknumber", int64_t{12});
    EXPECT_EQ(v.taskCountText(v.makeDisplayTasks()), "12");
    auto today = view("blue", "11002", 0, "0");
    EXPECT_EQ(today.taskCountText(today.makeDisplayTasks()), "3") << "the sample rows of a first use count";
}

// The cases cover each step of the colour lookup: a full table row, a row with gaps ("Blossom" in
// 11003), a scene colour ("goldengate"), the special count of "white" in 11003, and the fallbacks.
// For an unknown skin in 11003 the title turns white while the count keeps the faded primary
// colour.
TEST_F(QuilletSmallInAppViewTest, HeaderColoursBySkinAndWidgetGroup) {
    struct Case {
        std::optional<std::string> skin, id;
        UI::Color title, count, icon;
    };
    const UI::Color primary = UIColor("#112233");
    const UI::Color white = UIColor("#FFFFFF");
    const UI::Color navy = UIColor("#031B38");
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

// One skin from each branch: the dark-text list, the white-text list, and an absent skin, which
// takes the style's text colour.
TEST_F(QuilletSmallInAppViewTest, EmptyStateColoursAndHighlights) {
    EXPECT_EQ(view("caisehuaxian", "11003").emptyStateTextColor(), UIColor("#031B38").withAlpha(0.48));
    EXPECT_EQ(view("dark", "11001").emptyStateTextColor(), UIColor("#FFFFFF").withAlpha(0.48));
    EXPECT_EQ(view(std::nullopt, "11001").emptyStateTextColor(), UIColor("#445566").withAlpha(0.48));
    auto highlights = QuilletSmallInAppView::rowHighlightColors();
    ASSERT_EQ(highlights.size(), 6u);
    EXPECT_EQ(highlights[0], UIColor("#FF5368").withAlpha(0.3));
    EXPECT_EQ(highlights[5], UIColor("#F944FF").withAlpha(0.3));
}

TEST_F(QuilletSmallInAppViewTest, OffsetsBySkinAndWidgetId) {
    struct Case {
        std::optional<std::string> skin, id;
        double x;
        int64_t y;
        double emptyY;
    };
    // The "plainnotes" rows differ only in widget id, which shows that the sideways shift depends
    // on the "_App" form while the vertical one does not.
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

// At 170 by 170 the content is 20 narrower and 18 lower than the widget, and these insets do not
// scale. Spacing and row height do: 10 and 16 times 170 / 155 give about 10.97 and 17.55.
TEST_F(QuilletSmallInAppViewTest, DecoratedLayoutFigures) {
    auto tree = render(view("caisehuaxian", "11003", 4), {170, 170});
    const double sy = 170.0 / 155;
    EXPECT_EQ(UI::frameOf(content(tree)), (UI::Size{150, 152}));
    auto rows = grid(tree);
    ASSERT_EQ(rows.children().size(), 4u);
    EXPECT_TRUE(near(*rows.as<UI::LazyVGridOptions>()->spacing, 10 * sy));
    auto framed = *UI::findFirst(rows, [](const UI::View& v) { return UI::frameOf(v).has_value(); });
    EXPECT_EQ(UI::frameOf(framed)->width, 150);
    EXPECT_TRUE(near(UI::frameOf(framed)->height, 16 * sy));

    auto notes = render(view("plainnotes", "11002_App", 4), {155, 155});
    EXPECT_EQ(UI::frameOf(content(notes))->height, 127) << "plainnotes in the app-intent 11002 is 10 points shorter";
    // The y of 0 is deliberate to check: rowsOffsetY() returns -5 for this id, but the decorated
    // layout does not shift its rows by it.
    EXPECT_EQ(UI::offsetOf(grid(notes)), (UI::Point{8, 0}));
    EXPECT_EQ(UI::frameOf(content(render(view("plainnotes", "11002", 4))))->height, 137);
}

// At 155 by 155 the plain layout takes 30 off the width and 12 off the height. Here the rows do
// move by rowsOffsetY(), -5 for 11003.
TEST_F(QuilletSmallInAppViewTest, PlainLayoutFigures) {
    auto v = view("lansehuaduo", "11003", 2);
    EXPECT_FALSE(v.usesDecoratedLayout()) << "lansehuaduo is no decorated skin of the small view";
    auto tree = render(v, {155, 155});
    EXPECT_EQ(UI::frameOf(content(tree)), (UI::Size{125, 143}));
    EXPECT_EQ(UI::offsetOf(grid(tree)), (UI::Point{0, -5}));
    auto framed = *UI::findFirst(grid(tree), [](const UI::View& v) { return UI::frameOf(v).has_value(); });
    EXPECT_EQ(UI::frameOf(framed)->height, 17);
}

TEST_F(QuilletSmallInAppViewTest, EmptyStateTextComesFromThisRendersSelection) {
    // Marks real data as already shown. Otherwise the sample rows would fill the list and no
    // empty-state text would appear.
    appGroupDefaults().set("11002", true);
    auto v = view("blue", "11002");
    v.widgetModelArrModel.widgetModelArr = {{.title = "done", .isFinish = true}};
    auto tree = render(v);
    EXPECT_TRUE(UI::findFirst(tree, UI::byText("All tasks done. Well done!")));

    // Both renders share the stored flags, and the first one ended with all tasks done. The second
    // must find an empty list and say "No tasks" instead of repeating the earlier text.
    v.widgetModelArrModel.widgetModelArr = {};
    auto text = *UI::findFirst(render(v), UI::byText("No tasks"));
    EXPECT_EQ(UI::offsetOf(text), (UI::Point{sharedNoTaskLabelX(), -5}));
}

}  // namespace
}  // namespace quillet
