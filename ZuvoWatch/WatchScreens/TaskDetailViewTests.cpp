/*
 * Hosts the plain task's detail screen over a test store, taps its controls by accessibility
 * identifier, and checks what reached the store, the event log and the phone. The fixture builds
 * the screen with a closing callback that only counts, so a test can go on tapping after the
 * screen has asked to close. The date text and the icon names are checked directly, without a
 * host.
 */
#include "ZuvoWatch/WatchScreens/TaskDetailView.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::SentTasks;
using testing::WatchScreensEnvironment;

// The closing callback holds the fixture's address, so a host must not be tapped after its test
// ends.
class TaskDetailViewTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;
    int closed = 0;

    // Reads the text as UTC in a fixed locale, so the seconds do not depend on the machine. The
    // result is dereferenced unchecked: the argument must match the pattern.
    static int64_t at(const char* local) {
        return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC")->seconds();
    }
    TaskDetailView screen(const std::shared_ptr<ZVWTaskModel>& task) {
        return TaskDetailView{task, [this] { ++closed; }, persistentContainer()->viewContext()};
    }
    UI::ScreenHost show(const std::shared_ptr<ZVWTaskModel>& task) {
        auto host = WatchScreensEnvironment::host(UI::Embed(screen(task)));
        host.show();
        return host;
    }
    static std::vector<std::string> icons(const std::shared_ptr<ZVWTaskModel>& task) {
        return DynamicIconButtonRow{task}.iconNames();
    }
};

TEST_F(TaskDetailViewTest, DateLineFollowsTheDateFormatAndAlwaysUsesTheTwelveHourClock) {
    Platform::Localization::setCurrentLanguage("en");
    int64_t christmas = at("2026-12-25 15:05:00");
    // Format 1 puts the day first and 2 the month; 7 and -1 are out of range and still give month
    // first. For 0 the month comes first only because the locale's own order says so.
    struct Case {
        std::optional<int64_t> dateFormat;
        bool includeTime;
        const char* expected;
    } cases[] = {
        {1, true, "25/12 3:05 PM"}, {1, false, "25/12"},       {2, false, "12/25"},
        {7, false, "12/25"},        {-1, true, "12/25 3:05 PM"}, {std::nullopt, false, "12/25"},
        {0, true, "12/25 3:05 PM"},
    };
    // The habit's reminder times take 0 as a 24-hour clock, yet here 15:05 is still expected as
    // 3:05 PM.
    watchStandardDefaults()->set(kCurrentTimeFormatKey, int64_t(0));
    for (const auto& c : cases) {
        if (c.dateFormat) {
            watchStandardDefaults()->set(kCurrentDateFormatKey, *c.dateFormat);
        } else {
            // Removing the key tests a missing setting; otherwise the preceding case's value would
            // still be stored.
            watchStandardDefaults()->remove(kCurrentDateFormatKey);
        }
        EXPECT_EQ(taskDetailDateText(christmas, c.includeTime), c.expected) << c.dateFormat.value_or(99);
    }
    watch.environment.env().locale = "en_GB";
    watchStandardDefaults()->set(kCurrentDateFormatKey, int64_t(0));
    EXPECT_EQ(taskDetailDateText(christmas, false), "25/12") << "the device locale's own order";
}

TEST_F(TaskDetailViewTest, AttributeIconsInTheirFixedOrder) {
    // Two entries read ic_reminder because the task fills both reminderTypeList and
    // tplReminderTimeList.
    auto everything = watch.addTask({.createTime = 1, .notesJson = "n", .reminderTypeList = "1", .mediaListCount = 2,
                                     .eventID = "e", .tplReminderTimeList = "28800"},
                                    ZVWRepeatConditionValues{.repeatType = 2}, {{.subTaskText = "s"}});
    EXPECT_EQ(icons(everything), (std::vector<std::string>{"ic_reminder", "ic_reminder", "ic_subtask", "ic_repeat",
                                                          "ic_attachment", "ic_note", "ic_localcalender"}));
    // Present but empty is the same as absent: empty texts, a count of -1 and a rule with
    // repeatType 0 give no icon.
    auto nothing = watch.addTask({.createTime = 2, .notesJson = "", .mediaListCount = -1, .eventID = ""},
                                 ZVWRepeatConditionValues{.repeatType = 0});
    EXPECT_TRUE(icons(nothing).empty());
}

TEST_F(TaskDetailViewTest, AppearanceRecordsItsEventsAndSubtasksComeByIndex) {
    // Added in the order 2, 0, 1, so rows shown in insertion order would read c, a, b and fail.
    auto task = watch.addTask({.createTime = 1, .title = "trip", .triggerTime = at("2026-03-15 12:00:00")}, {},
                              {{.subTaskText = "c", .index = 2}, {.subTaskText = "a", .index = 0},
                               {.subTaskText = "b", .index = 1}});
    auto host = show(task);
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_task_click", "watch_taskdetail_show", "watch_taskdetail_subtask_show"}));
    std::vector<std::string> texts;
    for (const auto& row : UI::findAll(host.screen(), UI::byViewType<TaskDetailView::OptionRow>())) {
        texts.push_back(*UI::textOf(testing::findView(row, UI::byKind(UI::ViewKind::Text))));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"a", "b", "c"}));

    // A second environment starts with an empty log; without it the three events above would
    // precede the two expected here.
    WatchScreensEnvironment fresh;
    auto bare = fresh.addTask({.createTime = 1, .title = "bare"});
    auto bareHost = show(bare);
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_task_click", "watch_taskdetail_show"}));
    EXPECT_FALSE(UI::findFirst(bareHost.screen(), UI::byViewType<TaskDetailView::OptionRow>()));
}

TEST_F(TaskDetailViewTest, TickingASubtaskSavesAndSendsTheTaskWithoutTouchingIt) {
    // Starts ticked, so the tap unticks it; the event name ends in "done" in this direction too.
    auto task = watch.addTask({.createTime = 1, .updateTime = 100, .title = "trip"}, {},
                              {{.subTaskText = "pack", .isSubTaskFinish = true}});
    auto host = show(task);
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("subtask-0")));
    auto view = WatchScreensEnvironment::viewTask(1);
    EXPECT_FALSE(view->subTaskList().front()->values().isSubTaskFinish);
    EXPECT_FALSE(view->managedObjectContext()->hasChanges()) << "saved";
    // Ticking a subtask leaves the parent's updateTime alone, though the parent is what gets sent.
    EXPECT_EQ(WatchScreensEnvironment::storedTask(1)->updateTime, 100);
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {1}}}));
    EXPECT_EQ(closed, 0);
    auto names = WatchScreensEnvironment::eventNames();
    EXPECT_EQ(names.back(), "watch_taskdetail_subtask_done");
}

TEST_F(TaskDetailViewTest, TheButtonMarksDoneOrUndoneWithoutRollingOver) {
    // The task has to repeat, since one without a rule could not show that no next occurrence is
    // made.
    auto task = watch.addTask({.createTime = 1, .title = "stretch", .triggerTime = at("2026-03-15 09:00:00")},
                              ZVWRepeatConditionValues{.repeatType = 1, .intervalCount = 1});
    auto host = show(task);
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localized("Detail_Mark_as_done"))));
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("done")));
    auto stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_TRUE(stored->isFinish);
    EXPECT_EQ(stored->triggerTime, at("2026-03-15 09:00:00")) << "no next occurrence";
    EXPECT_EQ(closed, 1);
    // The callback only counted, so the same host still shows the screen, now offering the
    // opposite action for the second tap.
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localized("Detail_Mark_as_undone"))));

    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("done")));
    stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_FALSE(stored->isFinish);
    EXPECT_EQ(stored->finishTime, 0);
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {1}}, {{}, {1}}}));
    auto names = WatchScreensEnvironment::eventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "watch_taskdetail_complete_click"), 2);
    // A roll-over would have left a finished copy beside the task, making two.
    EXPECT_EQ(testing::storedTasks().size(), 1u);
}

}  // namespace
}  // namespace quillet
