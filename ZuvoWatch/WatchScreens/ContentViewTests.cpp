/*
 * Runs the home screen in a test host and checks what it lists, stores, records and sends. A test
 * usually sets the clock and adds tasks, builds a view with home, puts it on screen with show,
 * then taps, scrolls or refreshes. The host gets a copy of the view, but copies share one state,
 * so the test can read sections, collapsed states and the selected category from its own view
 * afterwards. Time zone and clock have to be set before the tasks are added, because a task's
 * group depends on the day it is stored.
 */
#include "ZuvoWatch/WatchScreens/ContentView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/NavigationViews.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchDataSync/WatchSessionManager.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/TaskRowView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::SentTasks;
using testing::WatchScreensEnvironment;

class ContentViewTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so this environment is set up before the test
    // body starts and torn down after it ends.
    WatchScreensEnvironment watch;

    // Reads the text as local time in the environment's current time zone and returns seconds, the
    // unit of triggerTime and finishTime. The zone is looked up at each call, so a test that
    // changes it must do so before its first call. The parse result is used unchecked: the text
    // must match the pattern exactly.
    static int64_t at(const char* local) {
        return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX",
                                           Platform::Environment::current().timeZone)
            ->seconds();
    }
    // Each call makes a separate home screen over the same view context. That is how a test
    // imitates a restart: the second screen shares the store and the settings with the first, but
    // not its state.
    static ContentView home() { return ContentView(persistentContainer()->viewContext()); }
    static UI::ScreenHost show(const ContentView& view) {
        auto host = WatchScreensEnvironment::host(UI::Embed(ContentView(view)));
        host.show();
        return host;
    }
    // Lists the sections the view currently holds, in display order, as group numbers. In these
    // tests -1 is the other section, 0 past, 1 today, 2 later days and 3 tasks finished today.
    static std::vector<int64_t> sectionIDs(const ContentView& view) {
        std::vector<int64_t> ids;
        for (const auto& s : view.orderedSections()) ids.push_back(sectionID(s));
        return ids;
    }
    // Takes the first text of each row as its title. A row that the list has not built yet has no
    // text and gives an empty string, so the result also shows how many rows are still unbuilt.
    static std::vector<std::string> rowTitles(const UI::View& screen) {
        std::vector<std::string> titles;
        for (const auto& row : UI::findAll(screen, UI::byViewType<TaskRowView>())) {
            auto title = UI::findFirst(row, UI::byKind(UI::ViewKind::Text));
            titles.push_back(title ? UI::textOf(*title).value_or("") : "");
        }
        return titles;
    }
    static long count(const std::vector<std::string>& names, const std::string& name) {
        return std::count(names.begin(), names.end(), name);
    }
};

TEST_F(ContentViewTest, AnEmptyStoreShowsTheEmptyStateAndRecordsNoTask) {
    auto view = home();
    auto host = show(view);
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localized("Watch_KongTitle"))));
    EXPECT_FALSE(UI::findFirst(host.screen(), UI::byKind(UI::ViewKind::List)));
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byImageName("normal_kongImage")));
    EXPECT_EQ(WatchScreensEnvironment::eventNames(), std::vector<std::string>{"watch_open_notask"});
}

// The event and the picture answer different questions. A task finished on an earlier day falls in
// section -1, which draws nothing, so the user sees the empty state; yet the store does hold a
// task, so the opening is recorded as one with tasks.
TEST_F(ContentViewTest, TasksFinishedOnEarlierDaysShowTheEmptyStateButCountAsTasks) {
    watch.addTask({.createTime = 1, .title = "old", .isFinish = true, .finishTime = at("2026-03-10 08:00:00")});
    auto view = home();
    auto host = show(view);
    EXPECT_EQ(sectionIDs(view), std::vector<int64_t>{-1});
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localized("Watch_KongTitle"))));
    EXPECT_EQ(WatchScreensEnvironment::eventNames(), std::vector<std::string>{"watch_open_withtask"});
}

// One task for each outcome: the one finished on the 10th goes to -1, the unfinished one from the
// 14th to 0, the one due on the 15th to 1 and the one due on the 20th to 2. The task with status 1
// is left out entirely, and group 3 has no tasks and so no section.
TEST_F(ContentViewTest, SectionsComeInGroupOrderAfterTheOtherSection) {
    watch.addTask({.createTime = 1, .title = "old", .isFinish = true, .finishTime = at("2026-03-10 08:00:00")});
    watch.addTask({.createTime = 2, .title = "later", .triggerTime = at("2026-03-20 08:00:00")});
    watch.addTask({.createTime = 3, .title = "overdue", .triggerTime = at("2026-03-14 08:00:00")});
    watch.addTask({.createTime = 4, .title = "now", .triggerTime = at("2026-03-15 12:00:00")});
    watch.addTask({.createTime = 5, .title = "archived", .triggerTime = at("2026-03-15 12:00:00"), .status = 1});
    auto view = home();
    auto host = show(view);
    EXPECT_EQ(sectionIDs(view), (std::vector<int64_t>{-1, 0, 1, 2}));
    auto list = UI::findFirst(host.screen(), UI::byKind(UI::ViewKind::List));
    ASSERT_TRUE(list);
    auto sections = UI::findAll(*list, UI::byKind(UI::ViewKind::Section));
    ASSERT_EQ(sections.size(), 4u);
    EXPECT_FALSE(sections[0].as<UI::SectionOptions>()->hasHeader) << "the other section draws nothing";
    // The other section still takes a place in the list although it is empty, which is why four
    // sections are counted and the past section is at index 1.
    EXPECT_TRUE(sections[0].children().empty());
    // The previous section starts collapsed: its header only.
    EXPECT_EQ(sections[1].children().size(), 1u);
    EXPECT_TRUE(UI::findFirst(sections[1], UI::byImageName("chevron.down")));
    EXPECT_TRUE(UI::findFirst(sections[1], UI::byText(localized("Home_Previous"))));
    // The overdue task is missing because its section is collapsed, and the old one because its
    // section has no rows.
    EXPECT_EQ(rowTitles(host.screen()), (std::vector<std::string>{"now", "later"}));
}

TEST_F(ContentViewTest, CollapsedStatesAreStoredAtEveryToggleAndSurviveARestart) {
    watch.addTask({.createTime = 1, .title = "overdue", .triggerTime = at("2026-03-14 08:00:00")});
    {
        auto view = home();
        // With nothing stored yet, only section 0 starts collapsed.
        EXPECT_EQ(view.collapsedStates(), (std::map<int64_t, bool>{{0, true}, {1, false}, {2, false}, {3, false}}));
        auto host = show(view);
        // The tap flips section 0 from true to false, which reveals its row and writes the states
        // at once.
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("collapse-0")));
        EXPECT_EQ(rowTitles(host.screen()), std::vector<std::string>{"overdue"});
        auto stored = watchStandardDefaults()->data(kCollapsedStatesKey);
        ASSERT_TRUE(stored);
        // The whole map is written, not just the section that changed, as JSON bytes with the
        // group numbers as string keys.
        EXPECT_EQ(std::string(stored->begin(), stored->end()), R"({"0":false,"1":false,"2":false,"3":false})");
        EXPECT_EQ(count(WatchScreensEnvironment::eventNames(), "watch_previous_unfold"), 1);
    }
    EXPECT_FALSE(home().collapsedStates().at(0)) << "a new home screen reads what the last one stored";
}

TEST_F(ContentViewTest, ARowOrASectionFurtherDownIsReachedByScrollingToIt) {
    auto background = watch.context();
    // Ten rows more than the host builds ahead, so the last task of today and the header of the
    // section after it both start out unbuilt.
    const int today = int(UI::ScreenHost::kListRowsAhead) + 10;
    for (int i = 0; i < today; ++i) {
        background->insert<ZVWTaskModel>()->update([&](ZVWTaskValues& v) {
            v = {.createTime = 100 + i,
                 .title = "today " + std::to_string(i),
                 .triggerTime = at("2026-03-15 12:00:00") + i};
        });
    }
    background->insert<ZVWTaskModel>()->update(
        [&](ZVWTaskValues& v) { v = {.createTime = 1, .title = "later", .triggerTime = at("2026-03-20 08:00:00")}; });
    // One save for all the tasks, made in a background context; the test lets that work settle
    // before it builds the screen.
    background->save();
    WatchScreensEnvironment::settle();
    auto view = home();
    auto host = show(view);
    auto last = WatchScreensEnvironment::viewTask(100 + today - 1);
    auto checkbox = UI::byAccessibilityIdentifier("checkbox-" + std::to_string(100 + today - 1));
    EXPECT_FALSE(UI::findFirst(host.screen(), checkbox)) << "past the rows built before the user scrolls";
    EXPECT_FALSE(UI::findFirst(host.screen(), UI::byAccessibilityIdentifier("collapse-2")));

    auto position = WatchScreensEnvironment::onMain([&] { return view.rowPosition(*last); });
    ASSERT_TRUE(position);
    // The row part of the position holds the group number, not an index: today is the first
    // section here, at index 0, and yet the value is 1.
    EXPECT_EQ(position->row, int64_t(TaskGroup::today));
    host.scrollTo(*position);
    auto titles = rowTitles(host.screen());
    // Unbuilt rows give empty titles and each task here has a real one, so the difference is the
    // number of built rows: those built ahead plus the one scrolled to.
    EXPECT_EQ(titles.size() - std::count(titles.begin(), titles.end(), ""), UI::ScreenHost::kListRowsAhead + 1)
        << "the row is built, not the rows between";
    ASSERT_TRUE(host.tap(checkbox));
    EXPECT_TRUE(WatchScreensEnvironment::storedTask(100 + today - 1)->isFinish);

    // A section header is reached from its group number alone, with no task needed. Section 2
    // starts expanded, so one tap collapses it.
    host.scrollTo(ContentView::sectionPosition(2));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("collapse-2")));
    EXPECT_TRUE(view.collapsedStates().at(2));
}

TEST_F(ContentViewTest, ARowIsScrolledToInTheSectionTheListShowsItIn) {
    // The task must be added while the clock says the 14th, so that it is stored in today's group.
    // Moving the clock on a day then makes that group out of date before the screen opens.
    watch.environment.setNow("2026-03-14 10:00:00");
    watch.addTask({.createTime = 1, .title = "yesterday", .triggerTime = at("2026-03-14 12:00:00")});
    watch.environment.setNow("2026-03-15 10:00:00");
    auto hidden = watch.addTask({.createTime = 2, .title = "not listed", .status = 1});
    auto view = home();
    auto host = show(view);
    auto task = WatchScreensEnvironment::viewTask(1);
    EXPECT_EQ(task->values().sectionGroup, int64_t(TaskGroup::past)) << "moved by the sweep after the refresh";
    // At this point the task's own group is past, but the list was fetched before the sweep and
    // still has it under today. A position taken from the task's value would point to a section
    // where the list has no such row.
    auto position = WatchScreensEnvironment::onMain([&] { return view.rowPosition(*task); });
    ASSERT_TRUE(position);
    EXPECT_EQ(position->row, int64_t(TaskGroup::today)) << "where the list shows it until its next refresh";
    host.scrollTo(*position);
    EXPECT_TRUE(host.tap(UI::byAccessibilityIdentifier("checkbox-1")));
    EXPECT_FALSE(WatchScreensEnvironment::onMain([&] { return view.rowPosition(*hidden); }))
        << "a task it does not list";
}

// A text that is not a JSON object, or that has a value other than true or false, gives the
// defaults, even if its other entries are good: "1":"yes" also discards "0":false. Keys are
// treated more gently: one that is not a whole number, or does not fit in 64 bits, is dropped
// alone. In the last case 1.5 and 2^63 go, -1 stays, and 2 ends up false as "02" says. An empty
// object is valid and gives an empty map.
TEST_F(ContentViewTest, StoredCollapsedStatesDecodeWholeOrNotAtAll) {
    const std::map<int64_t, bool> defaults{{0, true}, {1, false}, {2, false}, {3, false}};
    struct Case {
        std::optional<std::string> stored;
        std::map<int64_t, bool> expected;
    } cases[] = {
        {std::nullopt, defaults},
        {"not json", defaults},
        {"[true]", defaults},
        {R"({"0":1})", defaults},
        {R"({"0":false,"1":"yes"})", defaults},
        {"{}", {}},
        {R"({"x":true})", {}},
        {R"({"-1":true,"+2":true,"02":false,"1.5":true,"9223372036854775808":true})", {{-1, true}, {2, false}}},
    };
    for (const auto& c : cases) EXPECT_EQ(decodeCollapsedStates(c.stored), c.expected) << c.stored.value_or("(none)");
    EXPECT_EQ(encodeCollapsedStates({{-1, true}, {3, false}}), R"({"-1":true,"3":false})");

    // A stored value that is not data reads as the default.
    watchStandardDefaults()->set(kCollapsedStatesKey, std::string(R"({"0":false})"));
    // Decoded, this text would give a map with the single entry 0: false, so getting the four
    // defaults shows that the stored string was not used.
    EXPECT_EQ(home().collapsedStates(), defaults);
}

// The group always comes first and ascending, which keeps the tasks of a section together; the
// sort type only picks the order inside a section. Values outside the known range, such as 7 and
// -1, fall back to the order of type 0. One view serves all the cases, so the setting has to be
// read at each call.
TEST_F(ContentViewTest, FetchOrderFollowsTheSortType) {
    struct Case {
        int64_t sortType;
        Platform::Store::SortDescriptor second;
    } cases[] = {
        {0, {"triggerTime", true}}, {1, {"createTime", false}}, {2, {"title", true}},        {3, {"title", false}},
        {4, {"sortIndex", false}},  {7, {"triggerTime", true}}, {-1, {"triggerTime", true}},
    };
    auto view = home();
    for (const auto& c : cases) {
        watchStandardDefaults()->set(kCurrentSortTypeKey, c.sortType);
        auto descriptors = view.fetchSortDescriptors();
        ASSERT_EQ(descriptors.size(), 2u);
        EXPECT_EQ(descriptors[0].key, "sectionGroup");
        EXPECT_TRUE(descriptors[0].ascending);
        EXPECT_EQ(descriptors[1].key, c.second.key) << c.sortType;
        EXPECT_EQ(descriptors[1].ascending, c.second.ascending) << c.sortType;
    }
}

TEST_F(ContentViewTest, ACategoryListsOnlyItsTasksOfStatusZero) {
    watch.addTask(
        {.createTime = 1, .title = "report", .categoryName = "Work", .triggerTime = at("2026-03-15 12:00:00")});
    watch.addTask({.createTime = 2,
                   .title = "archived report",
                   .categoryName = "Work",
                   .triggerTime = at("2026-03-15 12:00:00"),
                   .status = 1});
    watch.addTask({.createTime = 3, .title = "no category", .triggerTime = at("2026-03-15 13:00:00")});
    watch.addTask(
        {.createTime = 4, .title = "plants", .categoryName = "Personal", .triggerTime = at("2026-03-15 14:00:00")});
    // The tasks carry only a category name. A category object with that name is stored as well, to
    // give the category screen an entry to tap.
    auto categories = watch.context();
    auto work = categories->insert<ZVWCategoryModel>();
    work->update([](ZVWCategoryValues& v) { v.categoryName = "Work"; });
    categories->save();

    auto view = home();
    auto host = show(view);
    EXPECT_EQ(rowTitles(host.screen()), (std::vector<std::string>{"report", "no category", "plants"}));

    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("categories")));
    ASSERT_EQ(host.depth(), 2u);
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("category:Work")));
    EXPECT_EQ(host.depth(), 1u) << "choosing closes the category list";
    EXPECT_EQ(view.selectedCategory(), "Work");
    // The archived report has the right category but status 1, and the task without a category
    // matches no name, so one row is left.
    EXPECT_EQ(rowTitles(host.screen()), std::vector<std::string>{"report"});
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText("Work"))) << "the title names the category";

    // With a category chosen, the way back to the category screen is a different button. Choosing
    // all clears the filter, and the rows return in trigger time order: 12:00, 13:00, 14:00.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("categories-corner")));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("category-all")));
    EXPECT_EQ(rowTitles(host.screen()), (std::vector<std::string>{"report", "no category", "plants"}));
}

TEST_F(ContentViewTest, ANewDayMovesYesterdaysTasksOnTheNextRefresh) {
    // The zone comes first because both the clock and the task times below are read in it.
    watch.environment.env().timeZone = "Europe/Berlin";
    watch.environment.setNow("2026-03-28 22:00:00");
    watch.addTask({.createTime = 1, .title = "due", .triggerTime = at("2026-03-28 20:00:00")});
    watch.addTask({.createTime = 2,
                   .title = "done",
                   .triggerTime = at("2026-03-28 08:00:00"),
                   .isFinish = true,
                   .finishTime = at("2026-03-28 21:00:00")});
    watch.addTask({.createTime = 3, .title = "tomorrow", .triggerTime = at("2026-03-29 00:00:00")});
    auto view = home();
    auto host = show(view);
    // On the 28th the due task is in 1, the one for midnight in 2 and the one finished that
    // evening in 3.
    EXPECT_EQ(sectionIDs(view), (std::vector<int64_t>{1, 2, 3}));

    watch.environment.setNow("2026-03-29 00:30:00");  // the day the clocks go forward
    host.perform([&] { view.refresh(); });
    // Half an hour into the new day, the unfinished task is past, the finished one belongs to an
    // earlier day and midnight of the 29th counts as today.
    EXPECT_EQ(WatchScreensEnvironment::storedTask(1)->sectionGroup, int64_t(TaskGroup::past));
    EXPECT_EQ(WatchScreensEnvironment::storedTask(2)->sectionGroup, int64_t(TaskGroup::other));
    EXPECT_EQ(WatchScreensEnvironment::storedTask(3)->sectionGroup, int64_t(TaskGroup::today));
    // The sweep runs after the refresh that scheduled it: the list shows the new sections from the next refresh.
    EXPECT_EQ(sectionIDs(view), (std::vector<int64_t>{1, 2, 3}));
    host.perform([&] { view.refresh(); });
    // The second refresh fetches the groups the sweep stored: 1 became 0, 3 became -1 and 2 became
    // 1.
    EXPECT_EQ(sectionIDs(view), (std::vector<int64_t>{-1, 0, 1}));
}

TEST_F(ContentViewTest, TheRefreshNotificationCountsOnlyWhileTheListIsShown) {
    auto view = home();
    auto host = show(view);
    auto refreshed = [] { return count(WatchScreensEnvironment::eventNames(), "watch_open_withtask"); };
    host.perform([] { Platform::NotificationCenter::defaultCenter().post(kRefreshContentViewNotification); });
    // The single event is the one from opening the screen; had the notification caused a refresh,
    // there would be two.
    EXPECT_EQ(count(WatchScreensEnvironment::eventNames(), "watch_open_notask"), 1) << "the empty state ignores it";

    // A merged task reaches the list through the change watch, without an event.
    watch.addTask({.createTime = 1, .title = "from the phone", .triggerTime = at("2026-03-15 12:00:00")});
    // An empty action is enough here: it gives the host a turn in which the pending change reaches
    // the screen.
    host.perform([] {});
    EXPECT_EQ(rowTitles(host.screen()), std::vector<std::string>{"from the phone"});
    // This has to be checked before the next post, so that the one event counted below can come
    // only from the notification.
    EXPECT_EQ(refreshed(), 0);

    host.perform([] { Platform::NotificationCenter::defaultCenter().post(kRefreshContentViewNotification); });
    EXPECT_EQ(refreshed(), 1);
}

TEST_F(ContentViewTest, TitleRowPlacesTheCategoryButtonByTheTitlesWidth) {
    // Capturing starts before the screen is shown, because the width is logged while it is being
    // laid out.
    Platform::Console::Capture console;
    auto view = home();
    auto host = show(view);
    // "All" in the 17-point title font: three narrow characters (8.5 each) and the 2-point trailing padding.
    EXPECT_EQ(view.textWidth(), 27);
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Current text width: 27.5"), lines.end());
    auto button = UI::findFirst(host.screen(), UI::byViewType<ContentView::CategoryButton>());
    ASSERT_TRUE(button);
    auto placed = UI::unwrapped(button->children().front());
    // The leading inset is the title width plus 28 minus the screen width, so it is negative on a
    // screen wider than 55 points.
    EXPECT_EQ(placed.modifier<UI::Modifiers::Padding>()->insets.leading, 27 + 28 - testing::kWatchScreen.width);
    EXPECT_EQ(UI::offsetOf(placed), (UI::Point{0, -5}));

    watch.environment.env().systemVersion = {9, 1};
    // A new screen is built after the version change. At 9.1 the flag is true, and the button then
    // ignores the title width: no leading inset and an offset of -2 instead of -5.
    auto old = home();
    EXPECT_TRUE(old.watchos8());
    auto oldHost = show(old);
    auto oldButton = testing::findView(oldHost.screen(), UI::byViewType<ContentView::CategoryButton>());
    auto oldPlaced = UI::unwrapped(oldButton.children().front());
    EXPECT_EQ(oldPlaced.modifier<UI::Modifiers::Padding>()->insets.leading, 0);
    EXPECT_EQ(UI::offsetOf(oldPlaced), (UI::Point{0, -2}));
}

TEST_F(ContentViewTest, EmptyStatePictureFollowsTheLocalisedCategoryNames) {
    Platform::Localization::setCurrentLanguage("en");
    auto view = home();
    // Selects a category through the view's binding, as the category screen would, and returns the
    // picture name that follows from it.
    auto pick = [&](std::optional<std::string> category) {
        view.selectedCategoryBinding().set(std::move(category));
        return view.emptyStateImageName();
    };
    EXPECT_EQ(pick(std::nullopt), "normal_kongImage");
    EXPECT_EQ(pick("Work"), "work_kongImage");
    EXPECT_EQ(pick("Personal"), "personal_kongImage");
    EXPECT_EQ(pick("Wishlist"), "wishlist_kongImage");
    EXPECT_EQ(pick("Birthday"), "birthday_kongImage");
    EXPECT_EQ(pick("Garden"), "normal_kongImage");
    Platform::Localization::setCurrentLanguage("zh-Hans");
    EXPECT_EQ(pick("Birthday"), "normal_kongImage") << "a name in another language matches nothing";
    EXPECT_EQ(pick("生日"), "birthday_kongImage");
    // The language is set for the whole process, so it is put back for the tests that run after
    // this one.
    Platform::Localization::setCurrentLanguage("en");
}

TEST_F(ContentViewTest, ANewTaskFromTheTextInputIsStoredAndSent) {
    std::vector<Platform::WatchKit::TextInputRequest> asked;
    Platform::WatchKit::setTextInputResponder([&](const Platform::WatchKit::TextInputRequest& request) {
        asked.push_back(request);
        // The answer holds two results: the first is only spaces, to show that it is accepted and
        // not trimmed, and the second shows that later results are ignored.
        return Platform::WatchKit::TextInputResults({{std::string("  ")}, {std::string("ignored")}});
    });
    auto view = home();
    auto host = show(view);
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("newtask")));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].suggestions.empty());
    EXPECT_EQ(asked[0].mode, Platform::WatchKit::TextInputMode::allowEmoji);

    // The task is found by working out its createTime again, so the clock must not move between
    // the tap and this line.
    int64_t createTime = roundedNowMilliseconds();
    auto task = WatchScreensEnvironment::storedTask(createTime);
    ASSERT_TRUE(task);
    EXPECT_EQ(task->title, "  ");
    EXPECT_EQ(task->triggerTime, roundedNowSeconds());
    EXPECT_EQ(task->updateTime, roundedNowSeconds());
    EXPECT_EQ(task->categoryName, std::nullopt);
    EXPECT_EQ(task->categoryId, -1);
    EXPECT_TRUE(task->isOnlyDay);
    EXPECT_EQ(task->notesJson, "");
    EXPECT_EQ(task->sectionGroup, int64_t(TaskGroup::today));
    auto rule = WatchScreensEnvironment::viewTask(createTime)->repeatCondition();
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->values().repeatType, 0);
    EXPECT_EQ(rule->values().intervalCount, 1);
    EXPECT_EQ(rule->values().endCounts, 2);
    // Exactly one message went out, with the new task in its first list and nothing in its second.
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{createTime}, {}}}));
    EXPECT_EQ(count(WatchScreensEnvironment::eventNames(), "watch_taskcreate_click"), 1);
    EXPECT_EQ(rowTitles(host.screen()), std::vector<std::string>{"  "}) << "the list replaces the empty state";
}

TEST_F(ContentViewTest, ANewTaskTakesTheSelectedCategory) {
    Platform::WatchKit::setTextInputResponder(
        [](const auto&) { return Platform::WatchKit::TextInputResults({{std::string("Buy milk")}}); });
    auto view = home();
    auto host = show(view);
    // The category is chosen inside the host's perform, before the tap, since the new task takes
    // whatever is selected when it is created.
    host.perform([&] { view.selectedCategoryBinding().set("Personal"); });
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("newtask")));
    auto task = WatchScreensEnvironment::storedTask(roundedNowMilliseconds());
    ASSERT_TRUE(task);
    EXPECT_EQ(task->categoryName, "Personal");
    EXPECT_EQ(task->categoryId, 0) << "the entity's default";
}

// The four answers are no result at all, an empty list, a first result without text followed by a
// good one, and an empty text. The third shows that the second result never stands in for the
// first.
TEST_F(ContentViewTest, ADismissedOrEmptyInputCreatesNothing) {
    const Platform::WatchKit::TextInputResults answers[] = {
        std::nullopt,
        std::vector<Platform::WatchKit::TextInputResult>{},
        std::vector<Platform::WatchKit::TextInputResult>{{std::nullopt}, {std::string("second")}},
        std::vector<Platform::WatchKit::TextInputResult>{{std::string()}},
    };
    auto view = home();
    auto host = show(view);
    for (const auto& answer : answers) {
        Platform::WatchKit::setTextInputResponder([&](const auto&) { return answer; });
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("newtask")));
    }
    EXPECT_TRUE(testing::storedTasks().empty());
    EXPECT_EQ(WatchScreensEnvironment::haptics(),
              std::vector<Platform::WatchKit::HapticType>(4, Platform::WatchKit::HapticType::failure));
    // The click is recorded before the input opens, so it counts even when the user then enters
    // nothing.
    EXPECT_EQ(count(WatchScreensEnvironment::eventNames(), "watch_taskcreate_click"), 4);

    // Without the app's root controller there is no input and no event.
    Platform::WatchKit::Application::shared().setRootInterfaceController(nullptr);
    Platform::Console::Capture console;
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("newtask")));
    // Still four: the controller is checked before the event is recorded, so this fifth tap leaves
    // only the log line.
    EXPECT_EQ(count(WatchScreensEnvironment::eventNames(), "watch_taskcreate_click"), 4);
    auto lines = console.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "控制器获取失败"), lines.end());
}

}  // namespace
}  // namespace quillet
