/*
 * Checks what a tap on a task row leaves behind: the stored task, the sent tasks, the haptics and
 * the recorded events. Some tests tap through a shown home list, finding a check box or row by an
 * identifier made from the task's createTime; others call or resolve a row directly. The clock is
 * the environment's, so the cooldown passes when a test moves fixedNow, not by waiting.
 */
#include "ZuvoWatch/WatchScreens/TaskRowView.h"

#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "Platform/Foundation/Console.h"
#include "Platform/UI/Modifiers.h"
#include "Platform/UI/Resolve.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using Platform::WatchKit::HapticType;
using testing::SentTasks;
using testing::WatchScreensEnvironment;

class TaskRowViewTest : public ::testing::Test {
protected:
    // Declared before now, and members are initialised in that order, so the environment is set up
    // before the clock is read.
    WatchScreensEnvironment watch;
    int64_t now = Platform::Environment::current().now().seconds();

    UI::ScreenHost home() {
        auto host = WatchScreensEnvironment::host(UI::Embed(ContentView(persistentContainer()->viewContext())));
        host.show();
        return host;
    }
    static bool tapCheckbox(UI::ScreenHost& host, int64_t createTime) {
        return host.tap(UI::byAccessibilityIdentifier("checkbox-" + std::to_string(createTime)));
    }
    // Counts recorded taps, not completions: a tap refused by the cooldown or by a running toggle
    // adds one too.
    static long taps() {
        auto names = WatchScreensEnvironment::eventNames();
        return std::count(names.begin(), names.end(), "watch_task_done");
    }
    // Builds another row for the task. The row's state belongs to the task object, so this one
    // shows a toggle started through a different TaskRowView.
    static UI::View row(const std::shared_ptr<ZVWTaskModel>& task) {
        return WatchScreensEnvironment::onMain(
            [&] { return UI::resolve(UI::Embed(TaskRowView(task)), testing::kWatchScreen, UI::EnvironmentValues()); });
    }
};

TEST_F(TaskRowViewTest, TapsWithinTheCooldownToggleOnce) {
    watch.addTask({.createTime = 1, .title = "milk", .triggerTime = now + 60});
    auto host = home();
    ASSERT_TRUE(tapCheckbox(host, 1));
    auto stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_TRUE(stored->isFinish);
    EXPECT_EQ(stored->finishTime, now);
    EXPECT_EQ(stored->sectionGroup, int64_t(TaskGroup::todayCompleted));

    ASSERT_TRUE(tapCheckbox(host, 1));  // the clock has not moved: within 0.5 s of the last toggle
    EXPECT_TRUE(WatchScreensEnvironment::storedTask(1)->isFinish);
    EXPECT_EQ(taps(), 2) << "every tap is recorded";

    // 0.6 s is past the 0.5 s cooldown, so the third tap counts and takes the completion back:
    // finishTime returns to 0, and updateTime is stored as now + 1.
    watch.environment.env().fixedNow = watch.environment.env().now().addingSeconds(0.6);
    ASSERT_TRUE(tapCheckbox(host, 1));
    stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_FALSE(stored->isFinish);
    EXPECT_EQ(stored->finishTime, 0);
    EXPECT_EQ(stored->updateTime, now + 1);
    // Three taps give two sends, since the refused one changes nothing, but three clicks: a tap
    // within the cooldown still gives its haptic.
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {1}}, {{}, {1}}}));
    EXPECT_EQ(WatchScreensEnvironment::haptics(), std::vector<HapticType>(3, HapticType::click));
}

TEST_F(TaskRowViewTest, ATapWhileTheCheckBoxIsBusyIsOnlyRecorded) {
    auto task = watch.addTask({.createTime = 1, .title = "milk", .triggerTime = now + 60});
    TaskRowView view(task);
    // Both taps run in one block on the main queue, so work the first one leaves queued there
    // cannot end the toggle before the second arrives.
    WatchScreensEnvironment::onMain([&] {
        view.checkboxTapped();
        EXPECT_TRUE(view.state().isToggling);
        view.checkboxTapped();
    });
    // The row is resolved before settle(), which lets the toggle end and clears both flags.
    auto busy = row(task);
    auto checkbox = testing::findView(busy, UI::byAccessibilityIdentifier("checkbox-1"));
    EXPECT_EQ(checkbox.modifier<UI::Modifiers::Disabled>()->isDisabled, true);
    EXPECT_TRUE(UI::findFirst(checkbox, UI::byKind(UI::ViewKind::ProgressView)));
    WatchScreensEnvironment::settle();
    EXPECT_FALSE(view.state().isToggling);
    EXPECT_FALSE(view.state().isToggleInProgress);
    EXPECT_TRUE(WatchScreensEnvironment::storedTask(1)->isFinish);
    EXPECT_EQ(taps(), 2);
    // One click for two taps: a tap during a running toggle gives no haptic, unlike one refused by
    // the cooldown.
    EXPECT_EQ(WatchScreensEnvironment::haptics(), std::vector<HapticType>{HapticType::click});
}

TEST_F(TaskRowViewTest, AHabitWithSeveralTimesOpensItsCheckInInstead) {
    // Two parts after the split at "," make this check box open the check-in; task 2 below has one
    // part and toggles.
    watch.addTask(
        {.createTime = 1, .title = "water", .triggerTime = now, .taskType = 1, .tplReminderTimeList = "28800,43200"});
    watch.addTask({.createTime = 2, .title = "run", .triggerTime = now, .taskType = 1, .tplReminderTimeList = "28800"});
    auto host = home();
    ASSERT_TRUE(tapCheckbox(host, 2));
    EXPECT_EQ(host.depth(), 1u);
    EXPECT_TRUE(WatchScreensEnvironment::storedTask(2)->isFinish);
    EXPECT_EQ(WatchScreensEnvironment::storedTask(2)->tplTimes, 0) << "a habit that does not repeat saves itself";
    EXPECT_EQ(taps(), 1);

    ASSERT_TRUE(tapCheckbox(host, 1));
    ASSERT_EQ(host.depth(), 2u);
    EXPECT_EQ(host.screens().back().typeName(), "CompletionDetailView");
    EXPECT_EQ(taps(), 1) << "opening the check-in records no tap";
    EXPECT_FALSE(WatchScreensEnvironment::storedTask(1)->isFinish);
}

TEST_F(TaskRowViewTest, TheRowBodyOpensTheDetailScreen) {
    for (int64_t taskType : {0, 1}) {
        // Both rounds add a task with createTime 1, so each gets an environment of its own.
        WatchScreensEnvironment fresh;
        fresh.addTask({.createTime = 1, .title = "task", .triggerTime = now, .taskType = taskType});
        auto host = home();
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("row-1")));
        EXPECT_EQ(host.screens().back().typeName(), taskType == 1 ? "TaskHabitDetailView" : "TaskDetailView");
    }
}

TEST_F(TaskRowViewTest, AFailedSaveTakesBackThatTaskOnly) {
    auto task = watch.addTask({.createTime = 1, .title = "milk", .triggerTime = now + 60});
    auto other = watch.addTask({.createTime = 2, .title = "bread", .triggerTime = now + 60});
    auto host = home();
    {
        // Another writer takes the event log's next keys, so the view context's saves fail from here on.
        SQLite::Database db(persistentContainer()->storeURL().string(), SQLite::OPEN_READWRITE);
        // k counts from 1 to 2000, and OR IGNORE skips keys already in the table, so an event row
        // saved under one of the next keys collides. The enclosing block closes this connection
        // before the tap.
        db.exec(
            "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 2000) "
            "INSERT OR IGNORE INTO \"WatchBuriedTable\" (\"Z_PK\") SELECT n FROM k");
    }
    // An unsaved edit of another task waits in the same context when the save fails. Rolling back
    // the whole context would lose it as well.
    WatchScreensEnvironment::onMain([&] { other->set(&ZVWTaskValues::title, std::string("rye bread")); });
    Platform::Console::Capture console;
    ASSERT_TRUE(tapCheckbox(host, 1));
    auto lines = console.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.rfind("保存失败: ", 0) == 0; }));
    EXPECT_FALSE(task->values().isFinish) << "the row shows the stored state again";
    EXPECT_TRUE(task->managedObjectContext()->hasChanges());
    EXPECT_EQ(other->values().title, "rye bread") << "the context's other changes stay";
    EXPECT_TRUE(watch.sentTasks().empty());
    EXPECT_FALSE(WatchScreensEnvironment::storedTask(1)->isFinish);
}

TEST_F(TaskRowViewTest, TheSecondLineShowsWhatTheTaskHas) {
    auto plain = watch.addTask({.createTime = 1, .title = "undated"});
    auto dated = watch.addTask(
        {.createTime = 2, .title = "overdue", .triggerTime = now - 3600, .isFinish = true, .finishTime = now});
    auto noted = watch.addTask({.createTime = 3, .title = "noted", .notesJson = "x"});
    // Counts the children of the label's VStack: 1 for the title alone, 2 when the line below it
    // is there.
    auto lines = [&](const std::shared_ptr<ZVWTaskModel>& task) {
        auto label =
            UI::findFirst(row(task), UI::byAccessibilityIdentifier("row-" + std::to_string(task->values().createTime)));
        return testing::findView(*label, UI::byKind(UI::ViewKind::VStack)).children().size();
    };
    EXPECT_EQ(lines(plain), 1u) << "no date and no attributes: no second line";
    EXPECT_EQ(lines(noted), 2u);
    EXPECT_EQ(lines(dated), 2u);
    auto texts = UI::findAll(row(dated), UI::byKind(UI::ViewKind::Text));
    // The checks below take the title as texts[0] and the date as texts[1], so fewer than two
    // texts must stop the test here.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[1].modifier<UI::Modifiers::ForegroundColor>()->color, UI::Color::fromHexString("FF624A"))
        << "a past date is red, finished or not";
    EXPECT_TRUE(texts[0].modifier<UI::Modifiers::Strikethrough>()) << "a finished title is struck through";

    EXPECT_FALSE(TaskRowView::hasAttributes(*plain));
    EXPECT_TRUE(TaskRowView::hasAttributes(*noted));
    auto habit = watch.addTask({.createTime = 4, .taskType = 1, .reminderTypeList = "1", .tplReminderTimeList = ""});
    EXPECT_FALSE(TaskRowView::hasAttributes(*habit)) << "a habit's reminders are its reminder times";
    EXPECT_FALSE(TaskRowView::hasMultipleReminderTimes(*habit));
    // The empty part after the comma counts, so "28800," splits into two parts and is treated like
    // a habit with several times.
    auto trailing = watch.addTask({.createTime = 5, .taskType = 1, .tplReminderTimeList = "28800,"});
    EXPECT_TRUE(TaskRowView::hasMultipleReminderTimes(*trailing));
}

}  // namespace
}  // namespace quillet
