/*
 * Checks the habit's detail screen, from single pieces of the reminder list up to the whole path
 * from the home list through the check-in screen and back. Tests of the list call the view
 * directly; tests of the buttons host it, tap by accessibility identifier and read the store, the
 * sent tasks and the event log. Habits made here share createTime 1, so a test needing a further
 * habit starts a new environment first.
 */
#include "ZuvoWatch/WatchScreens/TaskHabitDetailView.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Localization.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchScreens/ContentView.h"
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
using testing::SentTasks;
using testing::WatchScreensEnvironment;

class TaskHabitDetailViewTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;
    int closed = 0;
    // Read once, after watch is built, so expected trigger times are reckoned from the same value
    // the habit was made with.
    int64_t now = Platform::Environment::current().now().seconds();

    std::shared_ptr<ZVWTaskModel> habit(const std::optional<std::string>& times,
                                        std::optional<ZVWRepeatConditionValues> rule = std::nullopt) {
        return watch.addTask({.createTime = 1, .title = "water", .triggerTime = now - 3600, .taskType = 1,
                              .tplIdentify = "water", .tplReminderTimeList = times},
                             rule);
    }
    TaskHabitDetailView screen(const std::shared_ptr<ZVWTaskModel>& task) {
        return TaskHabitDetailView(task, persistentContainer()->viewContext(), [this] { ++closed; });
    }
};

TEST_F(TaskHabitDetailViewTest, ReminderTimesAreReadFromTheirDigits) {
    auto dayStart = Platform::Date{double(1773532800)};  // 2026-03-15 00:00 UTC
    // 64800 seconds are 18 hours, giving 18:00 or 6:00 p.m. by setting. 86400 is one past the last
    // valid value. The Arabic digits count as number characters but are refused as a whole number,
    // and the twenty nines exceed 64 bits.
    struct Case {
        const char* piece;
        int64_t timeFormat;
        std::optional<std::string> expected;
    } cases[] = {
        {"28800", 0, "08:00"},          {"64800", 1, "18:00"},        {"28800", 2, "8:00 a.m."},
        {"64800", -1, "6:00 p.m."},     {"0", 0, "00:00"},            {"86399", 0, "23:59"},
        {"86400", 0, std::nullopt},     {" 3600\n", 0, "01:00"},      {"-60", 0, "00:01"},
        {"1.5", 0, "00:00"},            {"abc", 0, std::nullopt},     {"", 0, std::nullopt},
        {"٣٦٠٠", 0, std::nullopt},      {"99999999999999999999", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TaskHabitDetailView::reminderTimeText(c.piece, dayStart, c.timeFormat), c.expected) << c.piece;
    }
}

TEST_F(TaskHabitDetailViewTest, TheReminderLineJoinsTheValidTimes) {
    // Neither 0 nor 1, so the times carry a.m. and p.m.; "oops" holds no digit and leaves no gap
    // between the two texts.
    watchStandardDefaults()->set(kCurrentTimeFormatKey, int64_t(2));
    auto view = screen(habit("28800,oops,64800"));
    EXPECT_EQ(view.reminderTimeTexts(), (std::vector<std::string>{"8:00 a.m.", "6:00 p.m."}));
    auto host = WatchScreensEnvironment::host(UI::Embed(TaskHabitDetailView(view)));
    host.show();
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localizedFormat("Reminder at %@", "8:00 a.m., 6:00 p.m."))));
    EXPECT_TRUE(UI::findFirst(host.screen(), UI::byText(localized("Drink Water Keep Healthy"))));
    EXPECT_EQ(WatchScreensEnvironment::eventNames(),
              (std::vector<std::string>{"watch_task_click", "watch_habitdetail_show"}));
}

TEST_F(TaskHabitDetailViewTest, SeveralTimesMeanSeveralPieces) {
    EXPECT_TRUE(screen(habit("28800,")).hasSeveralReminderTimes()) << "one time and a trailing comma";
    WatchScreensEnvironment fresh;
    EXPECT_FALSE(screen(habit("28800")).hasSeveralReminderTimes());
    WatchScreensEnvironment again;
    EXPECT_FALSE(screen(habit(std::nullopt)).hasSeveralReminderTimes());
}

TEST_F(TaskHabitDetailViewTest, TheDirectButtonTogglesCompletesSendsAndCloses) {
    // One time only, so the button flips the habit directly instead of opening the check-in
    // screen.
    auto task = habit("28800");
    auto host = WatchScreensEnvironment::host(UI::Embed(screen(task)));
    host.show();
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("done")));
    auto stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_TRUE(stored->isFinish);
    // The flip itself does not touch tplTimes, so this shows that the completion step ran.
    EXPECT_EQ(stored->tplTimes, 1);
    EXPECT_EQ(closed, 1);
    auto names = WatchScreensEnvironment::eventNames();
    EXPECT_EQ(names.back(), "watch_habitdetail_complete");

    // The closing callback only counts, so the screen is still there for a second tap, which
    // reopens the habit.
    ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("done")));
    stored = WatchScreensEnvironment::storedTask(1);
    EXPECT_FALSE(stored->isFinish);
    EXPECT_EQ(stored->finishTime, 0);
    // Each tap: the completion's own send, then the screen's.
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>(4, SentTasks{{}, {1}})));
}

TEST_F(TaskHabitDetailViewTest, CompletingFromTheCheckInCompletesTheHabitOnceAndClosesBothScreens) {
    // Runs once without a rule, where the habit stays finished, and once with one, where it moves
    // on to the next day.
    for (auto rule : {std::optional<ZVWRepeatConditionValues>(),
                      std::optional(ZVWRepeatConditionValues{.repeatType = 1, .intervalCount = 1})}) {
        WatchScreensEnvironment fresh;
        auto task = habit("28800,43200,72000", rule);
        // Hosts the home list, not the detail screen, since the closing of both screens shows only
        // with something beneath them.
        auto host = WatchScreensEnvironment::host(UI::Embed(ContentView(persistentContainer()->viewContext())));
        host.show();
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("row-1")));
        ASSERT_EQ(host.screens().back().typeName(), "TaskHabitDetailView");
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("checkin")));
        ASSERT_EQ(host.screens().back().typeName(), "CompletionDetailView");
        // Ticks the first of three slots, stored as "1,0,0" when no rule rolls the habit over.
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("slot-0")));
        ASSERT_TRUE(host.tap(UI::byAccessibilityIdentifier("complete")));
        EXPECT_EQ(host.depth(), 1u) << "back on the home list";

        auto stored = WatchScreensEnvironment::storedTask(1);
        if (rule) {
            EXPECT_FALSE(stored->isFinish) << "rolled over once, to the next day";
            // The old trigger time plus 86400 seconds, one interval of the rule.
            EXPECT_EQ(stored->triggerTime, now - 3600 + 86400);
            EXPECT_EQ(testing::storedTasks().size(), 2u) << "one finished copy";
        } else {
            EXPECT_TRUE(stored->isFinish) << "completed, not reopened by a second completion";
            EXPECT_EQ(stored->tplReminderTimeListDone, "1,0,0");
            EXPECT_EQ(stored->tplTimes, 1);
        }
        auto names = WatchScreensEnvironment::eventNames();
        // The detail screen's own event must be missing: the check-in screen completes the habit
        // and then only asks this screen to close, so completeAndClose does not run.
        EXPECT_EQ(std::count(names.begin(), names.end(), "watch_habitdetail_complete"), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), "watch_habitdone_complete"), 1);
    }
}

}  // namespace
}  // namespace quillet
