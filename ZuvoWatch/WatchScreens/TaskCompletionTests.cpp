/*
 * Runs completions against a test store and checks three results of each: what was stored, which
 * occurrence copies exist and what was sent to the phone. A test adds a task due on 15 March 2026,
 * flips its finished state as a row would, calls an entry point on the main queue and settles
 * before it looks. Copies are found through taskParentId, which ties them to the creation time
 * shared by the series tasks. Expected times are compared exactly, so the clock must read the same
 * during the completion and the check.
 */
#include "ZuvoWatch/WatchScreens/TaskCompletion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchClock.h"
#include "ZuvoWatch/WatchScreens/WatchScreenTestSupport.h"

namespace quillet {
namespace {

using testing::SentTasks;
using testing::WatchScreensEnvironment;

// Serves as createTime of the series and so as the taskParentId expected on its copies.
constexpr int64_t kSeries = 1772323200000;

class TaskCompletionTest : public ::testing::Test {
protected:
    WatchScreensEnvironment watch;

    // A local time of the test's zone (UTC) in seconds since 1970.
    static int64_t at(const char* local) {
        return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "UTC")->seconds();
    }
    // The defaults give a rule without an end. With endType 2 the count decides, with endType 1
    // the end date. The weekly string is filled so that clearing it on the copy can be seen.
    static ZVWRepeatConditionValues daily(int64_t endType = 0, int64_t endCounts = 0, int64_t endDate = 0) {
        return {.repeatType = 1,
                .intervalCount = 1,
                .repeatWeeklyString = "1,2",
                .endType = endType,
                .endCounts = endCounts,
                .endDate = endDate};
    }
    // Without a rule the task does not repeat. The fields hold recognisable values, so that a
    // field lost on the way to the copy shows up.
    std::shared_ptr<ZVWTaskModel> dueThisMorning(std::optional<ZVWRepeatConditionValues> rule,
                                                 const std::vector<ZVWSubTaskValues>& subtasks = {},
                                                 int64_t taskType = 0) {
        return watch.addTask({.createTime = kSeries,
                              .updateTime = 100,
                              .title = "Stretch",
                              .categoryName = "Health",
                              .categoryId = 7,
                              .triggerTime = at("2026-03-15 09:00:00"),
                              .isOnlyDay = true,
                              .taskType = taskType,
                              .tplIdentify = "water",
                              .tplReminderTimeList = "28800,43200,72000"},
                             rule, subtasks);
    }
    // What a row does before it hands a task over: the finished state flips with its times.
    static void flip(ZVWTaskModel& task) {
        // The order matters: finishTime is chosen from the state just flipped. A check-in needs no
        // flip, as its completion sets these fields itself.
        task.update([](ZVWTaskValues& v) {
            v.isFinish = !v.isFinish;
            v.finishTime = v.isFinish ? roundedNowSeconds() : 0;
            v.updateTime = roundedNowSeconds();
        });
    }
    // The tasks of the store other than the series, as copies of its occurrences.
    static std::vector<std::shared_ptr<ZVWTaskModel>> copies() {
        // Looks in the view context for tasks whose parent is the series. The series does not
        // match, since its own taskParentId is not set to that value.
        auto request = ZVWTaskModel::fetchRequest();
        request.predicate = Platform::Store::key("taskParentId") == kSeries;
        return persistentContainer()->viewContext()->fetch(request);
    }
    static int64_t now() { return roundedNowSeconds(); }
};

TEST_F(TaskCompletionTest, TaskWithoutRepeatIsSavedAndSentOnce) {
    // Runs once without any rule and once with a default rule, which has to take the same plain
    // path.
    for (auto rule : {std::optional<ZVWRepeatConditionValues>(), std::optional(ZVWRepeatConditionValues{})}) {
        WatchScreensEnvironment fresh;
        auto task = dueThisMorning(rule);
        Platform::Console::Capture console;
        WatchScreensEnvironment::onMain([&] {
            flip(*task);
            completeTask(task, true);
        });
        WatchScreensEnvironment::settle();
        auto stored = WatchScreensEnvironment::storedTask(kSeries);
        EXPECT_TRUE(stored->isFinish);
        EXPECT_EQ(stored->sectionGroup, int64_t(TaskGroup::todayCompleted));
        // Each entry is one send, with the createTimes of added tasks first and of updated tasks
        // second. This one is a single update of the series with nothing added.
        EXPECT_EQ(fresh.sentTasks(), (std::vector<SentTasks>{{{}, {kSeries}}}));
        EXPECT_TRUE(copies().empty());
        auto lines = console.lines();
        // The success line is logged only by the plain path of a task, after its save.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "更新成功"), 1);
    }
}

TEST_F(TaskCompletionTest, DailyTaskRollsOverAndLeavesAFinishedCopy) {
    // A count of 3 leaves further occurrences. Both subtasks start as done, so the reset on the
    // series and the kept flags on the copy can be told apart.
    auto task = dueThisMorning(daily(2, 3), {{.subTaskText = "neck", .isSubTaskFinish = true, .index = 1},
                                             {.subTaskText = "back", .isSubTaskFinish = true, .index = 0}});
    WatchScreensEnvironment::onMain([&] {
        flip(*task);
        completeTask(task, true);
    });
    WatchScreensEnvironment::settle();

    auto series = WatchScreensEnvironment::storedTask(kSeries);
    // One day later at the same time of day, and open again, though the completion happened on the
    // old date.
    EXPECT_EQ(series->triggerTime, at("2026-03-16 09:00:00"));
    EXPECT_FALSE(series->isFinish);
    EXPECT_EQ(series->finishTime, 0);
    EXPECT_EQ(series->updateTime, now());
    EXPECT_EQ(series->sectionGroup, int64_t(TaskGroup::future));
    auto view = WatchScreensEnvironment::viewTask(kSeries);
    // The series has used one of its three occurrences, and it still repeats.
    EXPECT_EQ(view->repeatCondition()->values().endCounts, 2);
    EXPECT_EQ(view->repeatCondition()->values().repeatType, 1);
    ASSERT_EQ(view->subTaskList().size(), 2u);
    for (const auto& s : view->subTaskList()) EXPECT_FALSE(s->values().isSubTaskFinish);

    auto made = copies();
    ASSERT_EQ(made.size(), 1u);
    const auto& copy = made[0]->values();
    // The copy's own creation time in milliseconds, not that of the series.
    EXPECT_EQ(copy.createTime, roundedNowMilliseconds());
    EXPECT_EQ(copy.triggerTime, at("2026-03-15 09:00:00"));
    // The finish state comes from the flip: the copy was taken before the series was reopened.
    EXPECT_TRUE(copy.isFinish);
    EXPECT_EQ(copy.finishTime, now());
    EXPECT_TRUE(copy.isOnlyDay);
    EXPECT_EQ(copy.title, "Stretch");
    EXPECT_EQ(copy.categoryId, 7);
    EXPECT_EQ(copy.sectionGroup, int64_t(TaskGroup::todayCompleted));
    // The copy no longer repeats, but its count is still the 3 from before this completion, while
    // the series has 2.
    EXPECT_EQ(made[0]->repeatCondition()->values().repeatType, 0);
    EXPECT_EQ(made[0]->repeatCondition()->values().endCounts, 3);
    EXPECT_EQ(made[0]->repeatCondition()->values().repeatWeeklyString, "");
    ASSERT_EQ(made[0]->subTaskList().size(), 2u);
    for (const auto& s : made[0]->subTaskList()) EXPECT_TRUE(s->values().isSubTaskFinish);
    // The replaced subtasks are gone: two for the series, two for the copy.
    EXPECT_EQ(persistentContainer()->newBackgroundContext()->fetch(ZVWSubTaskModel::fetchRequest()).size(), 4u);

    // Two sends in a fixed order: the moved series as an update, then the copy as an addition.
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {kSeries}}, {{copy.createTime}, {}}}));
}

// Most fields are given a value that stands out, so a field dropped from the copied rule makes the
// final comparison fail.
TEST_F(TaskCompletionTest, TheOccurrenceCopyKeepsEveryFieldOfTheRule) {
    const ZVWRepeatConditionValues rule{.repeatType = 3,
                                        .intervalCount = 2,
                                        .onlyWorkDay = true,
                                        .repeatWeeklyString = "2,4",
                                        .endType = 2,
                                        .endCounts = 9,
                                        .endDate = 1800000000,
                                        .repeatMonthType = 2,
                                        .lastDay = true,
                                        .dayIndex = 12,
                                        .weekInMonth = "days:1,L",
                                        .skipTimeRangeEnabled = true,
                                        .skipStartMinuteOfDay = 1320,
                                        .skipEndMinuteOfDay = 480};
    auto task = dueThisMorning(rule);
    WatchScreensEnvironment::onMain([&] {
        // Called directly, without the completion around it, because that would clear repeatType
        // and the weekly string afterwards.
        auto copy = makeOccurrenceCopy(*task, *task->managedObjectContext());
        ASSERT_TRUE(copy->repeatCondition());
        // Both tasks must own separate rule objects, or stopping the copy's repeat would stop the
        // series as well.
        EXPECT_NE(copy->repeatCondition(), task->repeatCondition());
        EXPECT_EQ(copy->repeatCondition()->values(), rule);
    });
}

TEST_F(TaskCompletionTest, EndRulesEndTheSeriesWithoutACopy) {
    // One row per end rule: whether the series stops, and the count its rule must have afterwards.
    // The next occurrence is 2026-03-16 09:00:00 in every row, so an end date one second earlier
    // ends the series and an equal one does not.
    struct Case {
        const char* name;
        ZVWRepeatConditionValues rule;
        bool ends;
        int64_t endCountsAfter;
    } cases[] = {
        {"the last counted occurrence", daily(2, 1), true, 0},
        {"a count already used up", daily(2, 0), true, -1},
        {"a count at the bottom of the range stays", daily(2, INT64_MIN), true, INT64_MIN},
        {"an end date one second before the next occurrence", daily(1, 0, at("2026-03-16 08:59:59")), true, 0},
        {"an end date at the next occurrence", daily(1, 0, at("2026-03-16 09:00:00")), false, 0},
        {"no end", daily(0, 5), false, 5},
    };
    for (const auto& c : cases) {
        WatchScreensEnvironment fresh;
        auto task = dueThisMorning(c.rule);
        WatchScreensEnvironment::onMain([&] {
            flip(*task);
            completeTask(task, true);
        });
        WatchScreensEnvironment::settle();
        auto series = WatchScreensEnvironment::storedTask(kSeries);
        auto rule = WatchScreensEnvironment::viewTask(kSeries)->repeatCondition()->values();
        // Only endType 2 lowers the count: 1 becomes 0 and 0 becomes -1, while the row without an
        // end keeps its 5.
        EXPECT_EQ(rule.endCounts, c.endCountsAfter) << c.name;
        if (c.ends) {
            EXPECT_TRUE(series->isFinish) << c.name;
            // An ended series stays on its last date as the finished record, which is why no copy
            // is expected.
            EXPECT_EQ(series->triggerTime, at("2026-03-15 09:00:00")) << c.name;
            EXPECT_EQ(rule.repeatType, 0) << c.name;
            EXPECT_TRUE(copies().empty()) << c.name;
            EXPECT_EQ(fresh.sentTasks(), (std::vector<SentTasks>{{{}, {kSeries}}})) << c.name;
        } else {
            EXPECT_FALSE(series->isFinish) << c.name;
            EXPECT_EQ(copies().size(), 1u) << c.name;
            // A series that goes on sends itself and its copy, an ended one only itself.
            EXPECT_EQ(fresh.sentTasks().size(), 2u) << c.name;
        }
    }
}

TEST_F(TaskCompletionTest, ReopeningOrAnUnidentifiedTaskTakesThePlainPath) {
    auto task = dueThisMorning(daily());
    WatchScreensEnvironment::onMain([&] {
        flip(*task);
        completeTask(task, true);  // rolls over
        flip(*task);               // the series is open again at its next date; finish it, then reopen it
        // The flip before has already finished the task; this repeats that state, so that the next
        // flip surely reopens it.
        task->set(&ZVWTaskValues::isFinish, true);
        flip(*task);
        completeTask(task, false);
    });
    WatchScreensEnvironment::settle();
    // The one copy comes from the first completion.
    EXPECT_EQ(copies().size(), 1u) << "reopening makes no copy";
    EXPECT_FALSE(WatchScreensEnvironment::storedTask(kSeries)->isFinish);

    WatchScreensEnvironment fresh;
    // The daily rule alone would make it roll over; createTime 0 is what keeps it on the plain
    // path.
    auto unidentified =
        fresh.addTask({.createTime = 0, .title = "no id", .triggerTime = at("2026-03-15 09:00:00")}, daily());
    WatchScreensEnvironment::onMain([&] {
        flip(*unidentified);
        completeTask(unidentified, true);
    });
    WatchScreensEnvironment::settle();
    auto stored = WatchScreensEnvironment::storedTask(0);
    EXPECT_TRUE(stored->isFinish);
    // An unmoved trigger time shows that the rule was not applied.
    EXPECT_EQ(stored->triggerTime, at("2026-03-15 09:00:00"));
    EXPECT_EQ(fresh.sentTasks(), (std::vector<SentTasks>{{{}, {0}}}));
}

TEST_F(TaskCompletionTest, WithoutANextOccurrenceTheTaskGoesBackToWhatIsStoredAndNothingIsSent) {
    // At least 1, so the completion tries to roll over, but no next trigger time comes back for
    // this type.
    ZVWRepeatConditionValues unknown{.repeatType = 9};
    auto task = dueThisMorning(unknown);
    auto other = watch.addTask({.createTime = 2, .title = "other"});
    Platform::Console::Capture console;
    WatchScreensEnvironment::onMain([&] {
        // A pending change of another task in the same context, to show that only the completed
        // task is refreshed.
        other->set(&ZVWTaskValues::title, std::string("renamed, not saved"));
        flip(*task);
        completeTask(task, true);
    });
    WatchScreensEnvironment::settle();
    auto lines = console.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "计算下次触发时间失败"), 1);
    EXPECT_FALSE(task->values().isFinish) << "the row shows what is stored";
    // Back to the stored 100, so the flip made before the call is undone too.
    EXPECT_EQ(task->values().updateTime, 100);
    EXPECT_EQ(other->values().title, "renamed, not saved") << "other changes of the context stay";
    EXPECT_TRUE(watch.sentTasks().empty());
    // A later save of the context does not store the completion behind the phone's back.
    WatchScreensEnvironment::onMain([] { persistentContainer()->viewContext()->save(); });
    // If the flip were still pending, the save just made would have stored it.
    EXPECT_FALSE(WatchScreensEnvironment::storedTask(kSeries)->isFinish);
}

TEST_F(TaskCompletionTest, HabitsRollOverWithTheirCheckIns) {
    // From the row (or the detail screen): one check-in, the done list cleared.
    auto habit = dueThisMorning(daily(), {}, /*taskType*/ 1);
    WatchScreensEnvironment::onMain([&] {
        // Leftover check-ins that completing from the row must clear before the copy is taken, so
        // neither the copy nor the series shows them.
        habit->set(&ZVWTaskValues::tplReminderTimeListDone, std::string("1,0,0"));
        flip(*habit);
        completeHabit(habit, true);
    });
    WatchScreensEnvironment::settle();
    auto made = copies();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->values().tplTimes, 1);
    EXPECT_EQ(made[0]->values().tplReminderTimeListDone, "");
    EXPECT_FALSE(made[0]->values().isOnlyDay) << "a habit's copy keeps the entity's default";
    EXPECT_EQ(WatchScreensEnvironment::storedTask(kSeries)->tplReminderTimeListDone, "");

    // From the check-in sheet: two of three slots.
    WatchScreensEnvironment fresh;
    auto checkedIn = dueThisMorning(daily(), {}, 1);
    // No flip beforehand: the check-in completion sets the finish state on the copy itself.
    WatchScreensEnvironment::onMain([&] { completeHabitCheckIn(checkedIn, {true, true, false}); });
    WatchScreensEnvironment::settle();
    made = copies();
    ASSERT_EQ(made.size(), 1u);
    // The copy keeps the flags and their count of 2, while the series moves to the next day with
    // an empty list.
    EXPECT_EQ(made[0]->values().tplReminderTimeListDone, "1,1,0");
    EXPECT_EQ(made[0]->values().tplTimes, 2);
    EXPECT_TRUE(made[0]->values().isFinish);
    auto series = WatchScreensEnvironment::storedTask(kSeries);
    EXPECT_EQ(series->tplReminderTimeListDone, "");
    EXPECT_EQ(series->triggerTime, at("2026-03-16 09:00:00"));
}

// Without a rule the check-in stays on the habit itself. No checked slot is still a completion:
// three "0" flags are stored and tplTimes is 0.
TEST_F(TaskCompletionTest, CheckInOfAHabitThatDoesNotRepeatFinishesIt) {
    auto habit = dueThisMorning(std::nullopt, {}, 1);
    WatchScreensEnvironment::onMain([&] { completeHabitCheckIn(habit, {false, false, false}); });
    WatchScreensEnvironment::settle();
    auto stored = WatchScreensEnvironment::storedTask(kSeries);
    EXPECT_EQ(stored->tplReminderTimeListDone, "0,0,0");
    EXPECT_TRUE(stored->isFinish);
    EXPECT_EQ(stored->tplTimes, 0);
    EXPECT_EQ(stored->finishTime, now());
    EXPECT_EQ(watch.sentTasks(), (std::vector<SentTasks>{{{}, {kSeries}}}));
}

// Checks the messages as the phone gets them, after linking it, instead of the list of sends.
TEST_F(TaskCompletionTest, TheLinkedPhoneReceivesExactlyOneUpdateOfTheSeries) {
    auto task = dueThisMorning(daily());
    watch.connect();
    WatchScreensEnvironment::onMain([&] {
        flip(*task);
        completeTask(task, true);
    });
    WatchScreensEnvironment::settle();
    // Two transfers are due, one for the series and one for its copy.
    auto received = watch.phone->waitForUserInfos(2);
    ASSERT_EQ(received.size(), 2u);
    int updates = 0;
    for (const auto& transfer : received) {
        // The transfer holds the task data as a JSON string, which has to be parsed separately.
        auto json = nlohmann::json::parse(*transfer.at("WATCH_UPDATETASK").get<std::string>());
        // Both transfers are searched, so the test does not depend on which arrives first. A list
        // missing from a message reads as null and is looped over zero times.
        for (const auto& t : json["updatedTasks"]) {
            ++updates;
            EXPECT_EQ(t["createTime"], kSeries);
            EXPECT_EQ(t["triggerTime"], at("2026-03-16 09:00:00"));
        }
        // The added task names its series as parent, which lets the receiver connect the two.
        for (const auto& t : json["addedTasks"]) EXPECT_EQ(t["taskParentId"], kSeries);
    }
    EXPECT_EQ(updates, 1);
}

TEST_F(TaskCompletionTest, CheckInFlags) {
    // Without slots there is neither a flag nor a comma.
    EXPECT_EQ(checkInFlags({}), "");
    EXPECT_EQ(checkInFlags({true, false, true}), "1,0,1");
}

}  // namespace
}  // namespace quillet
