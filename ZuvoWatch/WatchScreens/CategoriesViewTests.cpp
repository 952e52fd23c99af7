/*
 * Runs the category picker against a test store and checks the counts it shows and saves, its row
 * colours and icons, and the effect of taps. The fixture supplies the binding and the dismiss
 * callback, so a test reads the selection and the number of closings from its fields. Tests that
 * show the screen through a host run the recount and record the appearance events; the colour test
 * resolves the view without appearing, so it sees the rows as first built.
 */
#include "ZuvoWatch/WatchScreens/CategoriesView.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/Resolve.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::WatchScreensEnvironment;

// The selection starts as "Work", so a tap that clears it can be told from a tap that does
// nothing. The callbacks made by screen() capture the fixture and must not be used after it is
// destroyed.
class CategoriesViewTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;
    std::optional<std::string> selected = "Work";
    int closed = 0;

    CategoriesView screen() {
        return CategoriesView(UI::Binding<std::optional<std::string>>([this] { return selected; },
                                                                      [this](auto v) { selected = std::move(v); }),
                              persistentContainer()->viewContext(), [this] { ++closed; });
    }
    // Stores one category and saves at once, so the screen's fetch finds it. The starting count of
    // 99 matches no expected count, which shows whether a recount reached the category.
    void category(std::optional<std::string> name, int64_t order, int64_t status = 0,
                  std::optional<std::string> color = std::nullopt, bool hidden = false) {
        auto context = watch.context();
        auto c = context->insert<ZVWCategoryModel>();
        c->update([&](ZVWCategoryValues& v) {
            v.categoryName = std::move(name);
            v.categorySortOrder = order;
            v.status = status;
            v.color = std::move(color);
            v.isHide = hidden;
            v.taskCount = 99;
        });
        context->save();
    }
    void task(int64_t createTime, std::optional<std::string> category, int64_t status = 0, bool finished = false) {
        watch.addTask({.createTime = createTime, .categoryName = std::move(category), .isFinish = finished,
                       .status = status});
    }
    // The rows as "name count".
    static std::vector<std::string> rows(const UI::View& tree) {
        std::vector<std::string> out;
        for (const auto& row : UI::findAll(tree, UI::byKind(UI::ViewKind::HStack))) {
            auto texts = UI::findAll(row, UI::byKind(UI::ViewKind::Text));
            if (texts.size() != 2 || !row.modifier<UI::Modifiers::OnTapGesture>()) continue;
            out.push_back(*UI::textOf(texts[0]) + " " + *UI::textOf(texts[1]));
        }
        return out;
    }
};

// The data covers a hidden category, names that differ in case, a category that is not listed, a
// missing name and an empty one, and a task whose category does not exist.
TEST_F(CategoriesViewTest, TheScreenRecountsTasksOfStatusZeroByName) {
    Platform::Localization::setCurrentLanguage("en");
    category("Work", 2);
    category("Personal", 1, 0, std::nullopt, /*hidden*/ true);
    category("work", 3);
    category("Archived", 0, /*status*/ 1);
    category(std::nullopt, 4);
    category("", 5, 0, "");
    task(1, "Work");
    task(2, "Work", 0, /*finished*/ true);
    task(3, "Work", /*status*/ 2);
    task(4, "Personal");
    task(5, std::nullopt);
    task(6, "Elsewhere");

    auto view = screen();
    // The host gets a copy of the view; both share one state, so the total can be read from the
    // original.
    auto host = WatchScreensEnvironment::host(UI::Embed(CategoriesView(view)));
    host.show();
    // Six tasks less the one of status 2 gives 5. The finished task and the one in "Elsewhere" are
    // included.
    EXPECT_EQ(view.totalTaskCount(), 5);
    // Rows follow the sort order, so "Personal" at 1 precedes "Work" at 2, and being hidden does
    // not remove it. The task without a category counts for both the category without a name and
    // the one with the empty name, and the latter shows as " 1".
    EXPECT_EQ(rows(host.screen()),
              (std::vector<std::string>{"All 5", "Personal 1", "Work 2", "work 0", "未命名分类 1", " 1"}));
    // Read through a new background context, to check what was saved and not only what the view
    // context holds.
    auto stored = persistentContainer()->newBackgroundContext()->fetch(ZVWCategoryModel::fetchRequest());
    for (const auto& c : stored) {
        if (c->values().categoryName == "Archived") {
            EXPECT_EQ(c->values().taskCount, 99) << "not listed, not counted";
        } else if (c->values().categoryName == "Work") {
            EXPECT_EQ(c->values().taskCount, 2) << "stored";
        }
    }
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_categorylist_show", "watch_category_click"}));
}

// Compares a missing colour, an empty one and one written without "#". With appear set to false,
// the recount and its events do not run.
TEST_F(CategoriesViewTest, RowColoursAndIcons) {
    category("Blue", 1, 0, std::nullopt);
    category("White", 2, 0, "");
    category("Red", 3, 0, "FF0000");
    auto view = screen();
    auto tree = WatchScreensEnvironment::onMain(
        [&] { return UI::resolve(UI::Embed(CategoriesView(view)), testing::kWatchScreen, UI::EnvironmentValues(), {.appear = false}); });
    std::vector<UI::Color> colors;
    for (const auto& image : UI::findAll(tree, UI::byKind(UI::ViewKind::Image))) {
        colors.push_back(image.modifier<UI::Modifiers::ForegroundColor>()->color);
    }
    // The first colour belongs to the "All" row. The missing colour gives the default, while the
    // empty text goes through hexColor unchanged.
    EXPECT_EQ(colors, (std::vector<UI::Color>{hexColor("#FFFFFF"), hexColor("#0091FF"), hexColor(""), hexColor("FF0000")}));
    EXPECT_TRUE(UI::findFirst(tree, UI::byImageName("categoryicon_All")));
}

TEST_F(CategoriesViewTest, ChoosingARowSetsTheSelectionAndCloses) {
    category("Work", 1);
    category(std::nullopt, 2);
    auto view = screen();
    auto host = WatchScreensEnvironment::host(UI::Embed(CategoriesView(view)));
    host.show();
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("category-all")));
    EXPECT_EQ(selected, std::nullopt);
    EXPECT_EQ(closed, 1);
    // The dismiss callback only counts, so the screen stays up and takes further taps.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("category:Work")));
    EXPECT_EQ(selected, "Work");
    // The category without a name has nothing after the colon in its identifier.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("category:")));
    EXPECT_EQ(selected, std::nullopt) << "a category without a name selects as All does";
    EXPECT_EQ(closed, 3);
    auto names = WatchScreensEnvironment::eventNames();
    // The first two events come from the screen appearing, so the first tap's three are at
    // positions 2 to 4.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 2, names.begin() + 5),
              (std::vector<std::string>{"watch_categorylist_click_all", "watch_categorylist_click_total",
                                        "watch_category_all_show"}));
    // The last three events belong to the last tap; a category without a name records the same
    // events as a named one, not those of "All".
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
              (std::vector<std::string>{"watch_categorylist_click_other", "watch_categorylist_click_total",
                                        "watch_category_other_show"}));
}

}  // namespace
}  // namespace quillet
