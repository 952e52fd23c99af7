/*
 * Runs quillet-watch as a child process on a seeded store and checks what it prints, what it sends
 * and how it exits. Each fixture's SetUp starts a phone program that offers tasks, and a sync
 * brings them to the watch; the tests then act on them by createTime. Where the phone takes part,
 * a test starts it before the watch command, waits for it afterwards and may read what it
 * received. Commands within one test share the store, so a later one sees what an earlier one
 * changed and their order matters.
 */
#include "Hosts/quillet-watch/WatchScreenCommands.h"

#include <gtest/gtest.h>

#include "Hosts/quillet-watch/WatchHostTestSupport.h"

// The watch's screens and the user's actions through quillet-watch, with the phone as a second program.
namespace quillet::hosts {
namespace {

using testing::ChildProcess;
using Json = nlohmann::ordered_json;

// The createTimes are in milliseconds and identify the tasks in --create-time, while triggerTime
// in the seed is in seconds.
constexpr int64_t kDaily = 1772323200000;  // due today at 12:00, every day
constexpr int64_t kHabit = 1772323260000;  // three check-ins a day
constexpr int64_t kPlain = 1772323320000;  // due tomorrow, with a subtask

class WatchScreenCommandsTest : public testing::WatchHostTest {
protected:
    void SetUp() override {
        // On 15 March 2026 in UTC, 1773576000 is 12:00 and 1773561600 is 08:00; 1773655200 is
        // 10:00 the next day. The habit's reminder times are seconds after midnight, so
        // 32400,43200,64800 means 09:00, 12:00 and 18:00, and 1,0,0 marks only the first as done.
        Json tasks = Json::array({{{"title", "Read a chapter"},
                                   {"createTime", kDaily},
                                   {"updateTime", 100},
                                   {"triggerTime", 1773576000},
                                   {"categoryName", "Study"},
                                   {"repeatCondition", {{"repeatType", 1}, {"intervalCount", 1}}}},
                                  {{"title", "Drink water"},
                                   {"createTime", kHabit},
                                   {"updateTime", 100},
                                   {"triggerTime", 1773561600},
                                   {"taskType", 1},
                                   {"tplReminderTimeList", "32400,43200,64800"},
                                   {"tplReminderTimeListDone", "1,0,0"}},
                                  {{"title", "Pack"},
                                   {"createTime", kPlain},
                                   {"updateTime", 100},
                                   {"triggerTime", 1773655200},
                                   {"categoryName", "Personal"},
                                   {"subTaskList", Json::array({{{"subTaskText", "socks"}, {"index", 0}}})}}});
        Json categories = Json::array({{{"categoryId", 1},
                                        {"categoryName", "Personal"},
                                        {"categorySortOrder", 1},
                                        {"status", 0},
                                        {"updateTime", 100}},
                                       {{"categoryId", 2},
                                        {"categoryName", "Study"},
                                        {"categorySortOrder", 2},
                                        {"status", 0},
                                        {"updateTime", 100}}});
        // The phone is the other end of the sync, so it is started first and waited for last. A
        // failed assertion here also keeps the test body from running on an unseeded store.
        auto seed = phone({"--full", write("seed.json", Json{{"widgetModelArr", tasks}}.dump()), "--categories",
                           write("categories.json", Json{{"widgetModelArr", categories}}.dump())});
        ASSERT_EQ(sync()->wait(), 0);
        ASSERT_EQ(seed->wait(), 0);
    }
    // The tasks of every WATCH_UPDATETASK the phone printed: {"added": [createTimes], "updated": [createTimes]}.
    static Json phoneReceived(ChildProcess& phone) {
        // Titles are appended in the order of arrival and repeats are kept, so comparing the
        // result checks order and count as well.
        Json added = Json::array(), updated = Json::array();
        for (const auto& [key, value] : received(phone)) {
            if (key != "WATCH_UPDATETASK") continue;
            auto response = Json::parse(std::string(value));
            for (const auto& t : response["addedTasks"]) added.push_back(t["title"]);
            for (const auto& t : response["updatedTasks"]) updated.push_back(t["title"]);
        }
        return {{"added", added}, {"updated", updated}};
    }
};

TEST_F(WatchScreenCommandsTest, ScreensPrintTheirResolvedTrees) {
    auto home = run({"screen", "home"});
    EXPECT_EQ(home["screen"], "ContentView");
    EXPECT_EQ(home["tree"]["kind"], "ContentView");
    auto text = home["tree"].dump();
    EXPECT_NE(text.find("\"Read a chapter\""), std::string::npos);
    // The quotes are part of the searched text, so only a whole JSON string matches, not a longer
    // identifier that starts or ends the same way.
    EXPECT_NE(text.find("\"checkbox-" + std::to_string(kDaily) + "\""), std::string::npos);

    // The same command leads to two screens: the task decides, and the habit (taskType 1) has a
    // detail screen of its own.
    EXPECT_EQ(run({"screen", "detail", "--create-time", std::to_string(kPlain)})["screen"], "TaskDetailView");
    EXPECT_EQ(run({"screen", "detail", "--create-time", std::to_string(kHabit)})["screen"], "TaskHabitDetailView");
    auto checkin = run({"screen", "checkin", "--create-time", std::to_string(kHabit)});
    EXPECT_EQ(checkin["screen"], "CompletionDetailView");
    EXPECT_NE(checkin["tree"].dump().find("\"12:00\""), std::string::npos);
    EXPECT_EQ(run({"screen", "categories"})["screen"], "CategoriesView");
}

TEST_F(WatchScreenCommandsTest, ANewTaskAndACompletionReachTheLinkedPhone) {
    auto first = phone({});
    auto created = run({"new-task", "--text", "Buy oat milk", "--phone", socket.string()});
    ASSERT_EQ(first->wait(), 0);
    EXPECT_EQ(created["phoneReachable"], true);
    ASSERT_EQ(created["sent"].size(), 1u);
    EXPECT_EQ(created["sent"][0]["WATCH_UPDATETASK"]["addedTasks"][0]["title"], "Buy oat milk");
    EXPECT_EQ(phoneReceived(*first), (Json{{"added", {"Buy oat milk"}}, {"updated", Json::array()}}));

    // The first phone has ended by now, so the second command needs a new one.
    auto second = phone({});
    // A minute later, so that the finished copy's createTime differs from the new task's.
    auto done = watch({"tap-checkbox", "--create-time", std::to_string(kDaily), "--phone", socket.string()},
                      "2026-03-15T09:31:00");
    ASSERT_EQ(done->wait(), 0) << done->err();
    ASSERT_EQ(second->wait(), 0);
    auto result = Json::parse(done->out());
    EXPECT_EQ(result["haptics"], Json::array({"click"}));
    // 1773576000 + 86400 = 1773662400, the same hour one day later. The series moves on and stays
    // unfinished, while the completion is kept in a separate finished copy.
    EXPECT_EQ(result["task"]["triggerTime"], 1773576000 + 86400) << "rolled over to tomorrow";
    EXPECT_EQ(result["task"]["isFinish"], false);
    EXPECT_EQ(phoneReceived(*second), (Json{{"added", {"Read a chapter"}}, {"updated", {"Read a chapter"}}}))
        << "one update of the series and its finished copy";
}

// The screens are opened from the home list, as the user reaches them: one that closes itself after the action
// leaves the home list on top.
TEST_F(WatchScreenCommandsTest, ActionsWithoutThePhoneWaitForTheNextSync) {
    // The slots give the wanted state of each card, not the cards to tap: the seed has 1,0,0, so
    // 1,1,0 changes just the second.
    auto checkedIn = run({"check-in", "--create-time", std::to_string(kHabit), "--slots", "1,1,0", "--save"});
    EXPECT_EQ(checkedIn["phoneReachable"], false);
    EXPECT_EQ(checkedIn["task"]["tplReminderTimeListDone"], "1,1,0");
    EXPECT_EQ(checkedIn["haptics"], Json::array({"click"}));
    EXPECT_EQ(checkedIn["screen"], "ContentView") << "Save closes the check-in screen";
    auto ticked = run({"toggle-subtask", "--create-time", std::to_string(kPlain), "--index", "0"});
    EXPECT_EQ(ticked["task"]["subTaskList"][0]["isSubTaskFinish"], true);
    EXPECT_EQ(ticked["screen"], "TaskDetailView") << "a subtask's tap leaves the detail screen open";
    auto marked = run({"toggle-done", "--create-time", std::to_string(kPlain)});
    EXPECT_EQ(marked["task"]["isFinish"], true);
    EXPECT_EQ(marked["screen"], "ContentView") << "the done button closes the detail screen";

    // No phone was there for the actions above, so this sync must deliver the queue: one push for
    // each of the three, in the order they were done. Pack appears twice because its subtask
    // change and its completion are not merged.
    auto later = phone({});
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(later->wait(), 0);
    EXPECT_EQ(phoneReceived(*later)["updated"], (Json{"Drink water", "Pack", "Pack"}));
}

TEST_F(WatchScreenCommandsTest, CompletingACheckInClosesItsScreen) {
    auto completed = run({"check-in", "--create-time", std::to_string(kHabit), "--slots", "1,1,1", "--complete"});
    EXPECT_EQ(completed["screen"], "ContentView");
}

TEST_F(WatchScreenCommandsTest, CollapsedSectionsAndTheCategoryFilter) {
    auto collapsed = run({"collapse", "--section", "1"});
    EXPECT_EQ(collapsed["home"]["collapsedStates"]["1"], true);
    // Read a chapter is due today, which is section 1. The process is kept because a refusal is
    // expected and its exit status has to be checked.
    auto tap = watch({"tap-checkbox", "--create-time", std::to_string(kDaily)});
    EXPECT_EQ(tap->wait(), 2) << "a collapsed section shows no check box";
    // The command toggles: a second run expands the section again, which it can only do if the
    // first run stored the collapse.
    EXPECT_EQ(run({"collapse", "--section", "1"})["home"]["collapsedStates"]["1"], false) << "remembered";

    auto filtered = run({"pick-category", "--name", "Personal"});
    EXPECT_EQ(filtered["home"]["selectedCategory"], "Personal");
    Json titles = Json::array();
    // The filter must drop Read a chapter (Study) and Drink water, which names no category. Titles
    // are gathered across sections, so the check does not depend on the grouping.
    for (const auto& section : filtered["home"]["sections"]) {
        for (const auto& task : section["tasks"]) titles.push_back(task["title"]);
    }
    EXPECT_EQ(titles, Json::array({"Pack"}));
}

// A list longer than the rows the home list builds before the user scrolls: 84 tasks due today, every ten minutes
// from 10:00 (UTC), then 36 due tomorrow; a sixth do not repeat.
class WatchLongListTest : public testing::WatchHostTest {
protected:
    void SetUp() override {
        auto seed = phone({"--full", write("long.json", testing::payload(120, "task", 100))});
        ASSERT_EQ(sync()->wait(), 0);
        ASSERT_EQ(seed->wait(), 0);
    }
    // Tasks count from 0, so createTimeOf(78) is the 79th task and createTimeOf(119) the last of
    // 120.
    static int64_t createTimeOf(int task) { return testing::kFirstCreateTime + task * 1000; }
};

TEST_F(WatchLongListTest, RowsAndSectionsFurtherDownAreScrolledTo) {
    // A task that does not repeat is itself finished and moves to section group 3, unlike the
    // repeating one below.
    auto today = run({"tap-checkbox", "--create-time", std::to_string(createTimeOf(78))});
    EXPECT_EQ(today["task"]["isFinish"], true) << "the 79th row of today's section";
    EXPECT_EQ(today["task"]["sectionGroup"], 3);
    auto future = run({"tap-checkbox", "--create-time", std::to_string(createTimeOf(119))});
    // 119 * 600 = 71400 seconds after 10:00 is 05:50 tomorrow, the time the task had before the
    // tap.
    EXPECT_GT(future["task"]["triggerTime"], 1773568800 + 119 * 600) << "the last row, a repeating task, rolled over";
    // One push per task changed or created: the rolled-over task, then its finished copy.
    ASSERT_EQ(future["sent"].size(), 2u) << future["sent"].dump();
    EXPECT_EQ(future["sent"][0]["WATCH_UPDATETASK"]["updatedTasks"][0]["createTime"], createTimeOf(119));
    EXPECT_EQ(future["sent"][1]["WATCH_UPDATETASK"]["addedTasks"][0]["isFinish"], true) << "its finished copy";

    auto collapsed = run({"collapse", "--section", "2"});
    EXPECT_EQ(collapsed["home"]["collapsedStates"]["2"], true);
    // 84 steps of ten minutes from 10:00 reach midnight, so tasks from 84 on, such as 100, are due
    // tomorrow and belong to section 2.
    auto hidden = watch({"tap-checkbox", "--create-time", std::to_string(createTimeOf(100))});
    EXPECT_EQ(hidden->wait(), 2) << "a collapsed section shows no check box, however far down";
}

TEST_F(WatchScreenCommandsTest, WhatTheUserCannotDoExitsWithTwo) {
    // Unusable command lines and actions the screens do not offer share exit status 2. Among them
    // are a check-in with neither --save nor --complete, four slots for a habit with three
    // reminders, and toggle-done on the habit, which opens another detail screen than the plain
    // task.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"screen", "detail", "--create-time", "42"},
             {"screen", "nowhere"},
             {"check-in", "--create-time", std::to_string(kHabit), "--slots", "1,0,0"},
             {"check-in", "--create-time", std::to_string(kHabit), "--slots", "1,x", "--save"},
             {"check-in", "--create-time", std::to_string(kHabit), "--slots", "1,0,0,1", "--save"},
             {"toggle-done", "--create-time", std::to_string(kHabit)},
             {"pick-category"},
             {"pick-category", "--name", "Nowhere"},
             {"new-task"}}) {
        auto process = watch(args);
        EXPECT_EQ(process->wait(), 2) << args.front() << ": " << process->err();
    }
}

}  // namespace
}  // namespace quillet::hosts
