/*
 * Checks the order of the sections, the rows and headers drawn for each, and the events of the
 * collapse button. The ordering test needs nothing but bare sections; the others run in a
 * WatchScreensEnvironment. Three of them resolve a TaskSectionView into a view tree without
 * showing the home list, and rows() reduces that tree to a list of names to compare with the
 * expected one.
 */
#include "ZuvoWatch/WatchScreens/TaskSectionView.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/NavigationViews.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "ZuvoWatch/WatchScreens/TaskRowView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::WatchScreensEnvironment;

TaskSection sectionOf(int64_t id, std::vector<std::shared_ptr<ZVWTaskModel>> tasks = {}) {
    return {Platform::Store::Value(id), std::move(tasks)};
}

std::vector<int64_t> ids(const std::vector<TaskSection>& sections) {
    std::vector<int64_t> out;
    for (const auto& s : sections) out.push_back(sectionID(s));
    return out;
}

TEST(TaskSectionOrder, SectionsMoveIntoGroupOrderButNeverPastTheOtherGroup) {
    const std::vector<int64_t> order{0, 1, 2, 3};
    // In 2, -1, 0 the 0 meets -1 first, which it does not precede, and stops there, so it does not
    // reach the 2. The 7 blocks in the same way because it is not in the order.
    struct Case {
        std::vector<int64_t> given, expected;
    } cases[] = {
        {{2, 0, 1}, {0, 1, 2}},   {{-1, 0, 1, 2, 3}, {-1, 0, 1, 2, 3}},
        {{2, -1, 0}, {2, -1, 0}}, {{3, 2, 1, 0}, {0, 1, 2, 3}},
        {{3, 7, 1}, {3, 7, 1}},   {{}, {}},
    };
    for (const auto& c : cases) {
        std::vector<TaskSection> sections;
        for (int64_t id : c.given) sections.push_back(sectionOf(id));
        EXPECT_EQ(ids(sortedInGroupOrder(sections, order)), c.expected);
    }
}

class TaskSectionViewTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;

    std::shared_ptr<ZVWTaskModel> task(int64_t createTime, const std::string& title, int64_t triggerTime) {
        return watch.addTask({.createTime = createTime, .title = title, .triggerTime = triggerTime});
    }
    static UI::View resolved(const TaskSectionView& view) {
        return WatchScreensEnvironment::onMain([&] {
            return UI::resolve(UI::Embed(TaskSectionView(view)), testing::kWatchScreen, UI::EnvironmentValues());
        });
    }
    // The rows of a resolved section: the type name of each (the row's title for a task row).
    static std::vector<std::string> rows(const UI::View& tree) {
        auto section = testing::findView(tree, UI::byKind(UI::ViewKind::Section));
        std::vector<std::string> out;
        const auto& children = section.children();
        // The header, when there is one, is the first child and must be skipped, or it would count
        // as a row.
        for (size_t i = section.as<UI::SectionOptions>()->hasHeader ? 1 : 0; i < children.size(); ++i) {
            // A task row sits inside a navigation link, so it is searched for below the child. A
            // child without one is a message and is known by its type name.
            auto row = UI::findFirst(children[i], UI::byViewType<TaskRowView>());
            if (!row) {
                out.push_back(children[i].typeName());
                continue;
            }
            out.push_back(UI::textOf(testing::findView(*row, UI::byKind(UI::ViewKind::Text))).value_or(""));
        }
        return out;
    }
    // builtRows stays null, so these views build their task rows anew at each body that draws
    // them; the sort type is 0.
    static TaskSectionView view(TaskSection section, bool collapsed = false, bool emptyState = false) {
        return TaskSectionView{std::move(section), 0, UI::Binding<bool>::constant(collapsed),
                               UI::Binding<bool>::constant(emptyState), false};
    }
};

TEST_F(TaskSectionViewTest, PlaceholdersOfTheTodaySectionBecomeMessages) {
    // The trigger times give the sorted order first (now - 60), done (now), last (now + 60), empty
    // (now + 120); the sections below list the tasks in another order.
    int64_t now = Platform::Environment::current().now().seconds();
    auto first = task(1, "first", now - 60);
    auto done = task(2, std::string(kTodayDonePlaceholderTitle), now);
    auto last = task(3, "last", now + 60);
    auto empty = task(4, std::string(kTodayPlaceholderTitle), now + 120);

    EXPECT_EQ(rows(resolved(view(sectionOf(1, {last, empty, first, done}))))[0], "EmptyTodayTextView")
        << "no tasks today wins over every row";
    EXPECT_EQ(rows(resolved(view(sectionOf(1, {last, empty, first, done})))).size(), 1u);
    EXPECT_EQ(rows(resolved(view(sectionOf(1, {last, first, done})))),
              (std::vector<std::string>{"first", "EmptyTodayView", "last"}))
        << "the done message at its sorted place";
    // The flag alone makes the difference from the case before: the done message replaces the rows
    // instead of standing among them.
    EXPECT_EQ(rows(resolved(view(sectionOf(1, {last, first, done}), false, /*emptyState*/ true))),
              std::vector<std::string>{"EmptyTodayView"});
    EXPECT_EQ(rows(resolved(view(sectionOf(2, {empty, done})))),
              (std::vector<std::string>{std::string(kTodayDonePlaceholderTitle), std::string(kTodayPlaceholderTitle)}))
        << "placeholders of another section are ordinary rows";
}

TEST_F(TaskSectionViewTest, RowsAreBuiltOncePerStateOfTheList) {
    int64_t now = Platform::Environment::current().now().seconds();
    auto b = task(1, "b", now);
    auto a = task(2, "a", now + 60);
    auto section = view(sectionOf(1, {b, a}));
    // An empty holder: its sortType is unset, so the first call builds the rows and the second
    // finds them.
    section.builtRows = std::make_shared<TaskSectionRows>();
    auto first = WatchScreensEnvironment::onMain([&] { return section.taskRows().rows; });
    auto again = WatchScreensEnvironment::onMain([&] { return section.taskRows().rows; });
    ASSERT_EQ(first.size(), 2u);
    for (size_t i = 0; i < first.size(); ++i) {
        // Compares the shared nodes, not their content: equal rows built a second time would have
        // nodes of their own.
        EXPECT_EQ(again[i].sharedNode(), first[i].sharedNode()) << "the same rows, not built again";
    }
    EXPECT_EQ(rows(resolved(section)), (std::vector<std::string>{"b", "a"}));
    // The kept row holds the task object and not its title, so the new title shows without a
    // rebuild.
    b->set(&ZVWTaskValues::title, std::optional<std::string>("b changed"));
    EXPECT_EQ(rows(resolved(section)), (std::vector<std::string>{"b changed", "a"}))
        << "a row shows its task as it is when drawn";

    // The holder's rows were built for sort type 0, so 2 does not match and they are sorted and
    // built again.
    section.sortType = 2;  // by title
    EXPECT_EQ(rows(resolved(section)), (std::vector<std::string>{"a", "b changed"})) << "another sort builds them anew";
}

TEST_F(TaskSectionViewTest, HeadersAndCollapsedSections) {
    int64_t now = Platform::Environment::current().now().seconds();
    auto a = task(1, "a", now);
    auto collapsed = resolved(view(sectionOf(1, {a}), /*collapsed*/ true));
    EXPECT_TRUE(rows(collapsed).empty());
    EXPECT_TRUE(UI::findFirst(collapsed, UI::byImageName("chevron.down")));
    EXPECT_TRUE(UI::findFirst(collapsed, UI::byText(localized("Home_Today"))));
    auto open = resolved(view(sectionOf(1, {a})));
    EXPECT_TRUE(UI::findFirst(open, UI::byImageName("chevron.up")));

    const std::pair<int64_t, const char*> titles[] = {
        {0, "Home_Previous"}, {2, "Home_Future"}, {3, "Home_Completed_Today"}, {9, "Home_Previous"}};
    for (const auto& [id, key] : titles)
        EXPECT_TRUE(UI::findFirst(resolved(view(sectionOf(id, {a}))), UI::byText(localized(key))));

    // The section does hold a task, yet the group -1 draws neither a header nor a row.
    auto other = resolved(view(sectionOf(-1, {a})));
    auto section = testing::findView(other, UI::byKind(UI::ViewKind::Section));
    EXPECT_FALSE(section.as<UI::SectionOptions>()->hasHeader);
    EXPECT_TRUE(section.children().empty());
}

TEST_F(TaskSectionViewTest, TheCollapseButtonFlipsAndRecordsTheSectionsEvent) {
    const std::pair<int64_t, std::vector<std::string>> cases[] = {
        {0, {"watch_previous_fold", "watch_previous_unfold"}},
        {1, {"watch_today_fold", "watch_today_unfold"}},
        {2, {"watch_future_fold", "watch_future_unfold"}},
        {3, {"watch_completedtoday_fold", "watch_completedtoday_unfold"}},
        {-1, {}},
    };
    for (const auto& [type, events] : cases) {
        // A fresh environment for each section type, so eventNames() holds this button's events
        // alone.
        WatchScreensEnvironment fresh;
        // The button gets a copy of the binding, and the copies share one value: the flip made
        // through the button is read here.
        auto collapsed = UI::Binding<bool>::constant(false);
        CollapseButton button{collapsed, type};
        WatchScreensEnvironment::onMain([&] {
            button.toggleCollapsed();
            EXPECT_TRUE(collapsed.get());
            button.toggleCollapsed();
        });
        EXPECT_FALSE(collapsed.get());
        // Type -1 flips like the rest but has no event, so its list stays empty.
        EXPECT_EQ(WatchScreensEnvironment::eventNames(), events) << type;
    }
}

}  // namespace
}  // namespace quillet
