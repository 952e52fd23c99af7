/*
 * Tests the completion of a task from a widget, from the tap down to the bytes on disk. The
 * fixture fills a container with the five documents, the projection and the update times; a test
 * then completes or re-opens a task and compares rows, day counts, pending candidates, settings,
 * usage events and reload requests. Faults such as size limits, kills and refused renames are
 * mostly set up in child processes, so that they do not outlast the test. After a fault the tests
 * look for one of two outcomes, the whole change or none of it, often after running the recovery
 * that the next writer would run.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <sys/wait.h>
#include <atomic>
#include <chrono>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/DarwinNotificationCenter.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/TaskRulesCore/CrossProcessTestSupport.h"
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TodayDueAndFinishedTasks.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

#include <sys/syscall.h>

// The process's renameat (every rename of the files' layer), made to kill the process or to fail at a chosen call
// (counting from 0), so that a test can see what a writer killed or refused at each of its renames leaves behind.
// Every other call renames.
namespace {
// A negative value means switched off. The counters belong to the process, so a child that sets
// one after the fork leaves its parent's untouched.
std::atomic<int> renamesBeforeKill{-1};
std::atomic<int> renamesBeforeFailure{-1};
}  // namespace

extern "C" int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    // The kill comes before the system call, so the chosen rename has not happened. The counter is
    // lowered after the comparison: with 2, two calls pass and the third is hit, which leaves it
    // at -1. A refusal therefore happens once, and a retry of the same rename goes through.
    if (renamesBeforeKill >= 0 && renamesBeforeKill-- == 0) ::raise(SIGKILL);
    if (renamesBeforeFailure >= 0 && renamesBeforeFailure-- == 0) {
        errno = EIO;
        return -1;
    }
    // The rename goes straight to the system call, because calling renameat by name would enter
    // this function again.
    return static_cast<int>(::syscall(SYS_renameat, fromDirectory, from, toDirectory, to));
}

namespace quillet {
namespace {

using testing::kToday;
constexpr int64_t kNow = 1773568800;  // the test clock, 10:00
constexpr const char* kTodayKey = "20260315";
constexpr int64_t kTaskA = 1773302400001;  // open, due today at 12:00; in every document but the month one
constexpr int64_t kTaskB = 1773302400002;  // open, due today at 14:00; in every document
constexpr int64_t kTaskC = 1773302400003;  // finished today at 01:00
constexpr int64_t kDueA = kToday + 12 * 3600;
constexpr int64_t kDueB = kToday + 14 * 3600;
const char* const kUpdateTimeKeys[] = {"widgetupdatetime", "widgettodayupdatetime", "widget30UpdateTime",
                                       "widgetMonthUpdateTime"};

// A comes first when present, so front() of a loaded document is A until something reorders it.
// The finished C gives each document a row that a completion of A or B must leave alone.
std::vector<ZVWidgetModel> rowsOfTheDay(bool withA) {
    std::vector<ZVWidgetModel> rows;
    if (withA) rows.push_back(testing::taskRow(kTaskA, kDueA, "A"));
    rows.push_back(testing::taskRow(kTaskB, kDueB, "B"));
    rows.push_back(testing::finishedRow(testing::taskRow(kTaskC, kToday + 600, "C"), kToday + 3600));
    return rows;
}

ZVWidgetV394Task projectionTask(int64_t createTime, int64_t due, bool finished) {
    return {.title = "T",
            .triggerTime = due,
            .occurrenceTriggerTime = due,
            .createTime = createTime,
            .isFinished = finished,
            .categoryName = "Work"};
}

// Today's rows in the five documents (the today document counts 3 tasks, 1 done) and the projection.
void writeContainer(const testing::TestEnvironment& environment) {
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        // Leaving A out of the month document gives the tests a document that has nothing to
        // rewrite for A. Only the today document carries day counts.
        bool isMonth = name == kWidgetMonthTaskJsonFileName;
        bool isToday = name == kWidgetTodayTaskJsonFileName;
        testing::writeTaskDocument(
            environment, name,
            testing::taskDocument(
                rowsOfTheDay(!isMonth),
                isToday ? std::map<std::string, int64_t>{{kTodayKey, 2}} : std::map<std::string, int64_t>{},
                isToday ? std::map<std::string, int64_t>{{kTodayKey, 1}} : std::map<std::string, int64_t>{}));
    }
    ZVWidgetV394Projection projection;
    projection.todayKey = kTodayKey;
    projection.todayTasks = {projectionTask(kTaskA, kDueA, false), projectionTask(kTaskB, kDueB, false),
                             projectionTask(kTaskC, kToday + 600, true)};
    projection.todayCompletedCount = 1;
    projection.todayUnfinishedDueTaskCount = 2;
    environment.writeFile(kWidgetV394ProjectionFileName, Platform::JSON::encodeString(projection));
    // A value that is neither 0 nor the test clock shows whether a completion moved the update
    // times or left them as they were.
    for (const char* key : kUpdateTimeKeys) appGroupDefaults().set(key, kToday + 60);
}

// None means either that the document could not be read or that it holds no such row. A test that
// needs to tell the two apart has to read the document itself.
std::optional<ZVWidgetModel> rowIn(const testing::TestEnvironment& environment, const std::string& document,
                                   int64_t createTime) {
    auto parsed = testing::readTaskDocument(environment, document);
    if (!parsed) return std::nullopt;
    for (const auto& row : parsed->widgetModelArr) {
        if (row.createTime == createTime) return row;
    }
    return std::nullopt;
}

ZVWidgetV394Projection projection(const testing::TestEnvironment& environment) {
    auto bytes = Platform::Files::read(environment.container() / kWidgetV394ProjectionFileName).value_or("");
    return Platform::JSON::decode<ZVWidgetV394Projection>(bytes, Platform::JSON::Coding::keyed).value();
}

// Reads the stored bytes directly and not through the pending store, so the tests see what another
// process would find. A missing key counts as no candidates.
std::vector<ZVTaskCompletionPendingCandidate> pendingCandidates() {
    auto data = appGroupDefaults().data(kPendingCompletionsStorageKey);
    if (!data) return {};
    return Platform::JSON::decode<std::vector<ZVTaskCompletionPendingCandidate>>(
               std::string(data->begin(), data->end()), Platform::JSON::Coding::keyed)
        .value();
}

std::vector<std::string> reloadedKinds() {
    std::vector<std::string> kinds;
    // Taking the requests also empties the queue, so each call reports the reloads since the
    // previous one. A request without a kind is listed as a star.
    for (const auto& request : Platform::WidgetKit::WidgetCenter::shared().takeRequests()) {
        kinds.push_back(request.kind.value_or("*"));
    }
    return kinds;
}

// The bytes of the five documents and the projection in a fixed order, for comparing before and
// after. A file that cannot be read adds an empty string, so a damaged or missing one does not
// stop the comparison.
std::string stateOfDocuments(const testing::TestEnvironment& environment) {
    std::string state;
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        state += Platform::Files::read(environment.container() / name).value_or("") + "\n";
    }
    return state + Platform::Files::read(environment.container() / kWidgetV394ProjectionFileName).value_or("");
}

// The intent is rebuilt from its invocation by the registry, so its registration and the passing
// of its parameters are exercised along with the completion.
Platform::AppIntents::IntentResult perform(const Platform::AppIntents::IntentInvocation& invocation) {
    Platform::AppIntents::IntentRegistry registry;
    registerWidgetCompletionIntents(registry);
    return registry.make(invocation)->perform();
}

class WidgetCompletion : public ::testing::Test {
protected:
    void SetUp() override {
        writeContainer(environment);
        // The widget center is shared by the whole process; requests left by an earlier test would
        // otherwise be counted in this one.
        Platform::WidgetKit::WidgetCenter::shared().takeRequests();
    }
    testing::TestEnvironment environment;
};

// Follows one tap through every store it touches: usage event, candidate, rows, day counts,
// projection, update times and reloads. It then re-opens the same occurrence a minute later and
// checks that each of these is undone or, for the times, moved on.
TEST_F(WidgetCompletion, FinishingFromAWidgetReachesEveryStoreAndReopeningReversesIt) {
    // The model is loaded once before the tap, so a reader that went on serving this first copy
    // would fail the check on the fresh model below.
    ASSERT_FALSE(testing::rowsOf(WidgetManager::loadTodayTaskModel()).front().isFinish);

    perform(ZVWidgetTaskCompletionIntent(kTaskA, true, kDueA).invocation());

    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventName, "task_finish_click");

    auto candidates = pendingCandidates();
    ASSERT_EQ(candidates.size(), 1u);
    const auto& candidate = candidates[0];
    EXPECT_EQ(candidate.taskID, std::to_string(kTaskA));
    EXPECT_EQ(candidate.createTime, kTaskA);
    EXPECT_EQ(candidate.parentTaskIdentifier, 0);
    EXPECT_EQ(candidate.originalTriggerTime, kDueA);
    EXPECT_EQ(candidate.completionTimestamp, kNow);
    EXPECT_TRUE(candidate.targetIsFinished);
    EXPECT_EQ(candidate.localDayIdentifier, "2026-03-15");
    EXPECT_EQ(candidate.source, ZVTaskCompletionSource::widget);
    EXPECT_EQ(candidate.suppressesPerfectDayFeedback, true);  // the rows do not say whether it repeats
    EXPECT_EQ(candidate.candidateIdentifier.size(), 36u);

    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        auto row = rowIn(environment, name, kTaskA);
        if (name == kWidgetMonthTaskJsonFileName) {
            // The month document did not hold A, and a completion does not add a row to a document
            // that lacks it.
            EXPECT_FALSE(row);
            continue;
        }
        ASSERT_TRUE(row) << name;
        EXPECT_TRUE(row->isFinish) << name;
        EXPECT_EQ(row->finishTime, kNow);
        EXPECT_EQ(row->updateTime, kNow);
    }
    auto today = testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName).value();
    // The counts started at 2 and 1. The open row becomes a finished one, so one unit moves from
    // the first count to the second.
    EXPECT_EQ(today.dayTotalCounts.at(kTodayKey), 1);
    EXPECT_EQ(today.dayCompletedCounts.at(kTodayKey), 2);
    EXPECT_TRUE(projection(environment).todayTasks[0].isFinished);
    EXPECT_EQ(projection(environment).todayCompletedCount, 2);
    for (const char* key : kUpdateTimeKeys) EXPECT_EQ(appGroupDefaults().integer(key), kNow) << key;
    EXPECT_EQ(reloadedKinds(), WidgetManager::taskDisplayWidgetKinds());

    auto fresh = dayDueAndFinishedTasks(testing::rowsOf(WidgetManager::loadTodayTaskModel()), environment.env().now());
    ASSERT_EQ(fresh.size(), 3u);
    EXPECT_EQ(fresh[1].createTime, kTaskA);  // now among the finished rows
    EXPECT_TRUE(fresh[1].isFinish);

    // Moving the clock by a minute lets the stamps of the re-opening be told from those of the
    // finish.
    environment.env().fixedNow = Platform::Date{double(kNow + 60)};
    perform(ZVWidgetTaskCompletionIntent(kTaskA, false, kDueA).invocation());
    // Only the finish recorded a usage event; the re-opening leaves the count at 1.
    EXPECT_EQ(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size(), 1u);
    EXPECT_TRUE(pendingCandidates().empty());
    auto reopened = rowIn(environment, kWidgetTaskJsonFileName, kTaskA).value();
    EXPECT_FALSE(reopened.isFinish);
    EXPECT_EQ(reopened.finishTime, 0);
    today = testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName).value();
    EXPECT_EQ(today.dayTotalCounts.at(kTodayKey), 2);
    EXPECT_EQ(today.dayCompletedCounts.at(kTodayKey), 1);
    EXPECT_FALSE(projection(environment).todayTasks[0].isFinished);
    EXPECT_EQ(appGroupDefaults().integer("widgetMonthUpdateTime"), kNow + 60);
    EXPECT_FALSE(testing::rowsOf(WidgetManager::loadTodayTaskModel()).front().isFinish);
    EXPECT_EQ(reloadedKinds().size(), 22u);
}

// The row was first due at 08:00 and now stands at 10:00, and the source repeats it every 2 hours.
// Finishing it therefore moves the row to 12:00 and leaves it open instead of marking it finished.
TEST_F(WidgetCompletion, AnHourlyTaskStepsToItsNextOccurrenceOfTheDay) {
    const int64_t kHourly = 1773302400009;
    auto row = testing::taskRow(kHourly, kToday + 8 * 3600, "Stretch");
    row.tmptriggerTime = kToday + 10 * 3600;
    row.repeatType = 5;
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName,
                               testing::taskDocument({row}, {{kTodayKey, 4}}, {{kTodayKey, 1}}));
    environment.writeFile("widgetMonth33002SourceJson.json",
                          R"({"repeatTasks":[{"title":"Stretch","createTime":1773302400009,"triggerTime":)" +
                              std::to_string(kToday + 8 * 3600) +
                              R"(,"repeatType":5,"repeatIntervalCount":2,"taskParentId":77}]})");

    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kHourly, 0, true));
    auto after = testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName).value();
    const auto& moved = after.widgetModelArr[0];
    EXPECT_EQ(moved.triggerTime, kToday + 12 * 3600);
    EXPECT_EQ(moved.tmptriggerTime, kToday + 12 * 3600);
    EXPECT_FALSE(moved.isFinish);
    EXPECT_EQ(moved.finishTime, 0);
    // The row is still open after its step, so the total stays at 4, while the finished 10:00
    // occurrence raises the completed count from 1 to 2.
    EXPECT_EQ(after.dayTotalCounts.at(kTodayKey), 4);
    EXPECT_EQ(after.dayCompletedCounts.at(kTodayKey), 2);

    auto candidates = pendingCandidates();
    ASSERT_EQ(candidates.size(), 1u);
    EXPECT_TRUE(candidates[0].targetIsFinished);
    // The candidate names the occurrence that was finished, 10:00, and not the 12:00 the row shows
    // now. The parent 77 is known only from the repeat source.
    EXPECT_EQ(candidates[0].originalTriggerTime, kToday + 10 * 3600);
    EXPECT_EQ(candidates[0].parentTaskIdentifier, 77);
    // Here the repeat type is known, unlike for a task whose rows leave it out, and the flag comes
    // out false.
    EXPECT_EQ(candidates[0].suppressesPerfectDayFeedback, false);

    // Re-opening without an occurrence removes that candidate too, although the row now shows the next one.
    WidgetManager::applyWidgetTaskCompletion(kHourly, false);
    EXPECT_TRUE(pendingCandidates().empty());
}

// Task 42 is in no document. Without an occurrence there is nothing that could be recorded, so the
// call answers false and leaves documents, settings and widgets alone; with one, the caller's own
// numbers are enough for a candidate.
TEST_F(WidgetCompletion, ATaskThatNoDocumentHoldsChangesNothing) {
    auto before = stateOfDocuments(environment);
    EXPECT_FALSE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 0, true));
    EXPECT_TRUE(pendingCandidates().empty());
    EXPECT_TRUE(reloadedKinds().empty());
    EXPECT_EQ(stateOfDocuments(environment), before);
    EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kToday + 60);

    // With an occurrence the completion is recorded for the phone app, and the widgets reload.
    EXPECT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, kDueA, true));
    ASSERT_EQ(pendingCandidates().size(), 1u);
    EXPECT_EQ(pendingCandidates()[0].parentTaskIdentifier, 0);
    EXPECT_EQ(pendingCandidates()[0].suppressesPerfectDayFeedback, true);
    EXPECT_EQ(stateOfDocuments(environment), before);
    // The update times move only when a document changed, so they stay put even though the
    // candidate was stored and the widgets reload.
    EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kToday + 60);
    EXPECT_EQ(reloadedKinds().size(), 22u);

    // Off a Mac the intents report no failure.
    EXPECT_NO_THROW(perform(ZVWidgetTaskCompletionIntent(43, true, 0).invocation()));
    EXPECT_NO_THROW(WidgetManager::applyWidgetTaskCompletion(43, true));
}

// The stored list holds a candidate whose identifier is a number, which the store cannot read. The
// completion has to fail before its callback and before the documents change, and the unreadable
// bytes must stay as they are: replacing them with a new list would lose whatever they held.
TEST_F(WidgetCompletion, AStoreThatCannotTakeTheCandidateFailsTheCompletion) {
    const std::string broken = "[{\"candidateIdentifier\":1}]";
    appGroupDefaults().set(kPendingCompletionsStorageKey, Platform::PropertyValue::Data(broken.begin(), broken.end()));
    auto before = stateOfDocuments(environment);
    bool called = false;
    EXPECT_THROW(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, true, [&] { called = true; }),
                 Platform::Error);
    EXPECT_FALSE(called);
    EXPECT_EQ(stateOfDocuments(environment), before);
    EXPECT_TRUE(reloadedKinds().empty());
    auto data = appGroupDefaults().data(kPendingCompletionsStorageKey).value();
    EXPECT_EQ(std::string(data.begin(), data.end()), broken);
}

// The callback looks at the state in the middle of a completion: the candidate can already be read
// while the row in the document is still open. The counter shows that it runs once, although
// several documents are rewritten afterwards.
TEST_F(WidgetCompletion, TheCallbackRunsOnceAfterTheCandidateAndBeforeTheDocuments) {
    int calls = 0;
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, 0, true, [&] {
        ++calls;
        EXPECT_EQ(pendingCandidates().size(), 1u);
        EXPECT_FALSE(rowIn(environment, kWidgetTaskJsonFileName, kTaskA)->isFinish);
        // The lock is recursive: the all-finished check may run here.
        EXPECT_FALSE(WidgetManager::allEligibleTodayTasksAreFinishedInCache());
    }));
    EXPECT_EQ(calls, 1);

    // Finishing an occurrence that every document shows finished stores nothing and calls nothing, but still
    // stamps the rows.
    appGroupDefaults().remove(kPendingCompletionsStorageKey);
    environment.env().fixedNow = Platform::Date{double(kNow + 5)};
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, 0, true, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(pendingCandidates().empty());
    EXPECT_EQ(rowIn(environment, kWidgetTaskJsonFileName, kTaskA)->finishTime, kNow + 5);
    // The row was finished before, so it gets a new finish time but does not change state, and the
    // count stays at 2 instead of rising to 3.
    EXPECT_EQ(testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName)->dayCompletedCounts.at(kTodayKey),
              2);
}

// Re-opening with an occurrence removes that candidate alone; without one it removes all of the
// task's. Traced for task 42: occurrences 100 and 200 are stored, 200 is removed, 300 is added,
// and re-opening with 0 removes 100 and 300. The candidate of task A is left throughout.
TEST_F(WidgetCompletion, ReopeningRemovesTheTasksWidgetCandidates) {
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 100, true));
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 200, true));
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, true));
    ASSERT_EQ(pendingCandidates().size(), 3u);

    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 200, false));
    ASSERT_EQ(pendingCandidates().size(), 2u);
    EXPECT_EQ(pendingCandidates()[0].originalTriggerTime, 100);
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 300, true));
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(42, 0, false));
    ASSERT_EQ(pendingCandidates().size(), 1u);
    EXPECT_EQ(pendingCandidates()[0].createTime, kTaskA);
}

// On a Mac the change runs as a mutation of the snapshot coordinator, so besides the rows the test
// checks that every task snapshot file is marked dirty and that the notification is posted exactly
// once.
TEST_F(WidgetCompletion, OnAMacTheChangeIsARecordedMutationAnnouncedToThePhoneApp) {
    environment.env().isiOSAppOnMac = true;
    auto& center = Platform::DarwinNotificationCenter::shared();
    std::atomic<int> posts{0};
    auto token = center.addObserver(WidgetManager::macTaskMutationNotification(), [&] { ++posts; });
    ASSERT_NE(token, 0u);

    ASSERT_NO_THROW(WidgetManager::applyWidgetTaskCompletion(kTaskA, true));
    // The notification can arrive on another thread after the call has returned, so the test polls
    // for up to about two seconds instead of reading the counter at once.
    for (int i = 0; i < 2000 && posts == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(posts, 1);
    auto state = ZVMacWidgetSnapshotCoordinator::loadSnapshotState(*ZVMacWidgetSnapshotCoordinator::shared().directory);
    EXPECT_EQ(state.dirtyFiles.size(), WidgetManager::macTaskSnapshotFiles().size());
    EXPECT_TRUE(rowIn(environment, kWidgetTaskJsonFileName, kTaskA)->isFinish);

    // Re-opening on a Mac is a candidate of its own.
    ASSERT_NO_THROW(WidgetManager::applyWidgetTaskCompletion(kTaskA, false));
    auto candidates = pendingCandidates();
    ASSERT_EQ(candidates.size(), 1u);  // it replaces the finish of the same occurrence
    EXPECT_FALSE(candidates[0].targetIsFinished);
    EXPECT_EQ(candidates[0].suppressesPerfectDayFeedback, true);
    // A re-opening that finds no task is a failure on a Mac and surfaces as an error; off a Mac,
    // finishing an unknown task through the same function does not throw.
    EXPECT_THROW(WidgetManager::applyWidgetTaskCompletion(42, false), Platform::Error);
    // The observer refers to the local counter, and the center outlives this test, so it has to be
    // removed before the counter goes out of scope.
    center.removeObserver(token);
}

// Without the shared container there is nowhere to record the mutation. Both the plain and the
// last-task intent must turn that into the Mac mutation error, so that a tap which changed nothing
// is not reported as done.
TEST(WidgetCompletionOnAMac, WithoutTheAppGroupBothIntentsFailAndNothingChanges) {
    testing::TestEnvironment environment;
    environment.env().isiOSAppOnMac = true;
    environment.removeSharedContainer();
    std::atomic<int> posts{0};
    auto& center = Platform::DarwinNotificationCenter::shared();
    auto token = center.addObserver(WidgetManager::macTaskMutationNotification(), [&] { ++posts; });
    for (const auto& invocation :
         {ZVWidgetTaskCompletionIntent(1, true, 5).invocation(), ZVWidgetLastTaskCompletionIntent(1, 5).invocation()}) {
        try {
            perform(invocation);
            ADD_FAILURE() << invocation.typeName << " did not throw";
        } catch (const Platform::Error& error) {
            EXPECT_EQ(error.domain, "ZVMacWidgetMutation");
            EXPECT_EQ(error.code, 1);
        }
    }
    // A short wait gives a notification posted by mistake time to arrive before the counter is
    // read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(posts, 0);
    EXPECT_TRUE(pendingCandidates().empty());
    // Each tap still leaves its usage event, one per intent, although the change itself failed.
    EXPECT_EQ(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size(), 2u);
    center.removeObserver(token);
}

// Each child completes a different task in the same files. If one read the documents before the
// other had renamed its copies into place, the later rename would bring back the old row of the
// other task. The completed count of 3 is the first 1 plus one from each process, so a lost update
// shows there as well.
TEST_F(WidgetCompletion, TwoProcessesCompletingAtOnceBothLand) {
    auto statuses = testing::runInChildren(2, [](int index) {
        return WidgetManager::updateTaskFinishedInAllWidgetCaches(index == 0 ? kTaskA : kTaskB, 0, true) ? 0 : 3;
    });
    ASSERT_EQ(statuses, (std::vector<int>{0, 0}));
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        if (name != kWidgetMonthTaskJsonFileName) {
            EXPECT_TRUE(rowIn(environment, name, kTaskA)->isFinish) << name;
        }
        EXPECT_TRUE(rowIn(environment, name, kTaskB)->isFinish) << name;
    }
    auto today = testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName).value();
    EXPECT_EQ(today.dayCompletedCounts.at(kTodayKey), 3);
    EXPECT_EQ(projection(environment).todayCompletedCount, 3);
    EXPECT_EQ(pendingCandidates().size(), 2u);
}

bool containerHasTemporaryFiles(const testing::TestEnvironment& environment) {
    // Looks only at the top level of the container, where the documents lie; folders below it are
    // not searched.
    for (const auto& entry : std::filesystem::directory_iterator(environment.container())) {
        if (entry.path().extension() == ".tmp") return true;
    }
    return false;
}

// A write that fails partway through the documents must undo the copies already staged. The month
// document is last in the order and gets a row with a 32 KB title, while the child may write files
// of at most 16 KB, so the earlier copies succeed and this one does not.
TEST_F(WidgetCompletion, ACompletionThatCannotWriteEveryDocumentChangesNothingAndReportsTheError) {
    // One document far larger than the others and the settings file, so that only it hits the size limit below,
    // after the documents before it were written aside.
    const auto& last = WidgetManager::widgetTaskDocumentNames().back();
    auto document = testing::readTaskDocument(environment, last).value();
    auto rows = document.widgetModelArr.copy();
    rows.push_back(testing::taskRow(999, kToday, std::string(32 * 1024, 'x')));
    document.widgetModelArr = std::move(rows);
    testing::writeTaskDocument(environment, last, document);
    auto before = stateOfDocuments(environment);
    auto statuses = testing::runInChildren(1, [](int) {
        // With the signal ignored, a write beyond the limit returns an error to the completion; by
        // default the signal would end the child. Both settings last as long as the process, which
        // is why this runs in a child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16 * 1024, 16 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
        Platform::Environment::current().fixedNow = Platform::Date{double(kNow + 7)};
        try {
            perform(ZVWidgetTaskCompletionIntent(kTaskB, true, kDueB).invocation());
            // The exit code tells the parent what went wrong: 3 for a completion that did not
            // throw, 4 for a limit that could not be set, 5 for an error of another domain and 6
            // for a reload that should not have been requested.
            return 3;
        } catch (const Platform::Error& error) {
            if (error.domain != "ZVWidgetTaskDocuments") return 5;
        }
        return reloadedKinds().empty() ? 0 : 6;
    });
    ASSERT_EQ(statuses, std::vector<int>{0});
    EXPECT_EQ(stateOfDocuments(environment), before);
    EXPECT_TRUE(pendingCandidates().empty());
    EXPECT_FALSE(containerHasTemporaryFiles(environment));
    for (const char* key : kUpdateTimeKeys) EXPECT_EQ(appGroupDefaults().integer(key), kToday + 60) << key;

    // The same completion without the limit lands everywhere and moves the settings.
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskB, kDueB, true));
    EXPECT_TRUE(rowIn(environment, last, kTaskB)->isFinish);
    EXPECT_EQ(pendingCandidates().size(), 1u);
    EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kNow);
}

TEST_F(WidgetCompletion, AWriterKilledAtAnyMomentLeavesAllOrNoneOfTheDocumentsChanged) {
    // Task A is in four documents and the projection; a child finishes and re-opens it without end and is killed
    // at a random moment. The next writer (here the recovery it runs first) finds every document parseable and A
    // either finished in all of them, with its pending candidate, or in none, without one.
    std::map<std::string, std::string> original;
    auto names = WidgetManager::widgetTaskDocumentNames();
    names.push_back(kWidgetV394ProjectionFileName);
    // The original bytes are kept in memory, so each round starts from identical files whatever
    // the round before it left behind.
    for (const auto& name : names) original[name] = Platform::Files::read(environment.container() / name).value();

    auto restore = [&] {
        for (const auto& [name, bytes] : original) environment.writeFile(name, bytes);
        appGroupDefaults().remove(kPendingCompletionsStorageKey);
    };
    // A writer child finishes and re-opens A, once or until it is killed. It says on a pipe when it begins, so that
    // the time the process takes to start falls outside the kill window.
    auto startWriter = [](bool once) {
        // A pipe gives the child a way to report its start to the parent. Pid -1 stands for a
        // failure here as well as for a failed fork, so callers have one value to check.
        int begins[2];
        if (::pipe(begins) != 0) return pid_t(-1);
        pid_t child = ::fork();
        if (child == 0) {
            ::close(begins[0]);
            if (::write(begins[1], "b", 1) != 1) ::_exit(4);
            // Finish and re-open alternate, so the kill can fall in a change of either direction.
            // The child leaves through _exit, which skips the exit handlers and stream flushing it
            // inherited from the test process.
            for (bool finish = true;; finish = !finish) {
                try {
                    bool done = WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, finish);
                    if (once) ::_exit(done ? 0 : 3);
                } catch (const std::exception& error) {
                    std::fprintf(stderr, "the completion failed: %s\n", error.what());
                    ::_exit(3);
                }
            }
        }
        ::close(begins[1]);
        char byte = 0;
        // The parent has closed its own writing end, so if the child dies before it writes, the
        // read returns 0 instead of waiting forever. Only an interrupted read is repeated.
        while (child > 0 && ::read(begins[0], &byte, 1) < 0 && errno == EINTR) {
        }
        ::close(begins[0]);
        return child;
    };
    auto waitFor = [](pid_t child) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        return status;
    };
    // How long a child takes from its beginning to the end of one completion here: the kills fall within one and a
    // half of that after a writer begins.
    pid_t measured = startWriter(true);
    ASSERT_GT(measured, 0);
    auto started = std::chrono::steady_clock::now();
    int measuredStatus = waitFor(measured);
    ASSERT_TRUE(WIFEXITED(measuredStatus) && WEXITSTATUS(measuredStatus) == 0) << measuredStatus;
    const auto oneCompletion =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();

    // The fixed seed repeats the sequence of random numbers from run to run, but where a kill
    // falls still depends on the speed of the machine.
    std::mt19937_64 random(16);
    int finishedRuns = 0;
    constexpr int kRuns = 200;
    for (int run = 0; run < kRuns; ++run) {
        restore();
        pid_t child = startWriter(false);
        ASSERT_GT(child, 0);
        // If one completion took 4000 microseconds, the remainder is taken by 6001 and the wait
        // lies between 0 and 6000. The added 1 includes the upper end and keeps the divisor above
        // 0.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % uint64_t(3 * oneCompletion / 2 + 1)));
        ::kill(child, SIGKILL);
        int status = waitFor(child);
        // A child that ended with an exit code had a completion that threw or could not write to
        // the pipe, so the round would say nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: " << status;

        std::vector<bool> finished;
        // Recovery requires its caller to hold the documents' lock file. The lock stays in scope
        // for the rest of the round, so the checks read files that no other completion can be
        // changing.
        auto documentsLock = Platform::FileLock::acquire(environment.container() / "widgetTaskDocuments.lock");
        WidgetManager::recoverTaskDocumentTransaction();
        for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
            auto document = testing::readTaskDocument(environment, name);
            ASSERT_TRUE(document) << name << " after run " << run;
            // A is not in the month document, so this one is only checked for being readable.
            if (name == kWidgetMonthTaskJsonFileName) continue;
            finished.push_back(rowIn(environment, name, kTaskA)->isFinish);
        }
        finished.push_back(projection(environment).todayTasks[0].isFinished);
        finished.push_back(pendingCandidates().size() == 1);  // a finish stores it, a re-opening removes it
        // Comparing each entry with the first accepts all true or all false, and fails when a
        // document, the projection or the candidate disagrees.
        ASSERT_TRUE(std::all_of(finished.begin(), finished.end(), [&](bool f) { return f == finished[0]; }))
            << "run " << run;
        ASSERT_FALSE(containerHasTemporaryFiles(environment)) << "run " << run;
        finishedRuns += finished[0];
    }
    // Both outcomes occur, so the kills fell on both sides of the renames.
    EXPECT_GT(finishedRuns, 0);
    EXPECT_LT(finishedRuns, kRuns);
}

// A completion copies each document as the phone app wrote it, replacing only the task's row and the counts of its
// day: key order, white space, unknown keys and every other row stay byte for byte.
TEST_F(WidgetCompletion, OnlyTheRowAndItsDayCountsChangeInTheDocumentsBytes) {
    // The row is written with only three keys, fewer than a complete encoding has, so the test
    // shows that this row is encoded anew while its neighbours are not.
    const std::string row =
        "{\"createTime\":" + std::to_string(kTaskB) + ",\"title\":\"B\",\"triggerTime\":" + std::to_string(kDueB) + "}";
    const std::string other = R"({"title":"other","createTime":7,"unknown":[1,{"x":null}]})";
    const std::string before = "{ \"widgetModelArr\" : [ " + other + " ,\n " + row +
                               " ], \"future\":{\"a\":1},\"dayTotalCounts\":{\"20260315\":2},"
                               "\"dayCompletedCounts\":{\"20260315\":1}, \"schemaVersion\":3 }";
    environment.writeFile(kWidgetTodayTaskJsonFileName, before);
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskB, kDueB, true));

    auto changed = testing::taskRow(kTaskB, kDueB, "B");
    // The row in the document has no category, whereas testing::taskRow supplies one; it is
    // cleared here to match what decoding the short row yields.
    changed.categoryName.reset();
    changed.categoryColor.reset();
    changed.isFinish = true;
    changed.finishTime = kNow;
    changed.updateTime = kNow;
    std::string expected = before;
    expected.replace(expected.find(row), row.size(), Platform::JSON::encodeString(changed));
    expected.replace(expected.find(R"({"20260315":2})"), 14, R"({"20260315":1})");
    // After the line above, the text with a count of 1 stands twice: in the totals, just lowered
    // from 2, and in the completed counts. Searching from the end picks the completed counts and
    // raises them to 2. Each replaced piece is 14 characters long, the whole map with its braces.
    expected.replace(expected.rfind(R"({"20260315":1})"), 14, R"({"20260315":2})");
    EXPECT_EQ(Platform::Files::read(environment.container() / kWidgetTodayTaskJsonFileName), expected);
}

// A document that exists but cannot be read fails the whole completion before anything changed: it is never
// skipped while the others change. The error names the first such document in the order of the documents, however
// their reads run.
TEST_F(WidgetCompletion, ADocumentThatCannotBeReadFailsTheWholeCompletion) {
    // Each entry gives a way to damage the container and the file the error has to name. The cases
    // cover a path that is no regular file, cut-off JSON, two damaged files at once and a damaged
    // projection.
    const struct {
        std::string label;
        std::function<void()> damage;
        std::string named;
    } damages[] = {
        {"a directory",
         [&] {
             std::filesystem::remove(environment.container() / kWidget30TaskJsonFileName);
             std::filesystem::create_directory(environment.container() / kWidget30TaskJsonFileName);
         },
         kWidget30TaskJsonFileName},
        {"damaged", [&] { environment.writeFile(kWidget30TaskJsonFileName, R"({"schemaVersion":3,"widgetMo)"); },
         kWidget30TaskJsonFileName},
        {"two documents damaged",
         [&] {
             // The month document is damaged first, but the today document stands earlier in the
             // order of names, so it is the one the error must name even if the month read fails
             // sooner.
             environment.writeFile(kWidgetMonthTaskJsonFileName, R"({"schemaVersion":3,"widgetModelArr":[{)");
             environment.writeFile(kWidgetTodayTaskJsonFileName, "[");
         },
         kWidgetTodayTaskJsonFileName},
        {"a damaged projection", [&] { environment.writeFile(kWidgetV394ProjectionFileName, "{\"schemaVersion\":1"); },
         kWidgetV394ProjectionFileName},
    };
    for (const auto& [label, damage, named] : damages) {
        SCOPED_TRACE(label);
        writeContainer(environment);
        damage();
        auto before = stateOfDocuments(environment);
        try {
            WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, true);
            ADD_FAILURE() << "the completion did not fail";
        } catch (const Platform::Error& error) {
            EXPECT_EQ(error.domain, "ZVWidgetTaskDocuments");
            // Code 3 is the failure to read a document; code 1 stands for a copy that could not be
            // written and code 2 for a change that could not land after its journal.
            EXPECT_EQ(error.code, 3);
            EXPECT_EQ(error.description, named + " cannot be read");
        }
        EXPECT_EQ(stateOfDocuments(environment), before);
        EXPECT_TRUE(pendingCandidates().empty());
        EXPECT_TRUE(reloadedKinds().empty());
        EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kToday + 60);
        EXPECT_FALSE(containerHasTemporaryFiles(environment));
        // In the first case a directory stands at this path; it has to go before writeContainer
        // can put a file there for the next case.
        std::filesystem::remove_all(environment.container() / kWidget30TaskJsonFileName);
    }
}

// A document that begins with a byte-order mark is completed like the others and keeps its mark: every file
// becomes what the same completion makes of it without marks, with the mark still before a marked one.
TEST_F(WidgetCompletion, DocumentsWithAByteOrderMarkAreCompletedAndKeepIt) {
    auto names = WidgetManager::widgetTaskDocumentNames();
    names.push_back(kWidgetV394ProjectionFileName);
    auto bytesOf = [&](const std::string& name) {
        return Platform::Files::read(environment.container() / name).value_or("");
    };
    std::map<std::string, std::string> unmarked;
    // The first run, on files without marks, supplies the expected bytes. The clock is fixed, so
    // the second run writes the same stamps and the results can be compared byte for byte.
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskB, kDueB, true));
    for (const auto& name : names) unmarked[name] = bytesOf(name);

    const std::string mark(Platform::kByteOrderMark);
    const std::set<std::string> marked{kWidgetTodayTaskJsonFileName, kWidgetV394ProjectionFileName};
    writeContainer(environment);
    for (const auto& name : marked) environment.writeFile(name, mark + bytesOf(name));
    std::map<std::string, std::string> before;
    for (const auto& name : names) before[name] = bytesOf(name);

    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskB, kDueB, true));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        // B is in all five documents and in the projection, so an unchanged file would mean that
        // the completion had passed over it.
        EXPECT_NE(bytesOf(name), before[name]) << "every document changes";
        EXPECT_EQ(bytesOf(name), (marked.contains(name) ? mark : "") + unmarked[name]);
    }
    EXPECT_TRUE(rowIn(environment, kWidgetTodayTaskJsonFileName, kTaskB)->isFinish);
    EXPECT_TRUE(projection(environment).todayTasks[1].isFinished);
}

// No size of a real task list keeps a document from being completed: a document far above what a phone app
// writes for 10,000 tasks changes like a small one.
TEST_F(WidgetCompletion, ALargeDocumentIsCompletedLikeASmallOne) {
    std::vector<ZVWidgetModel> rows;
    // 16000 titles of 400 characters make 6,400,000 bytes by themselves, just above the 6,291,456
    // checked below. B is added last, so its row is reached only after all the others have been
    // read.
    for (int i = 0; i < 16000; ++i) rows.push_back(testing::taskRow(5000 + i, kToday + 7200, std::string(400, 'x')));
    rows.push_back(testing::taskRow(kTaskB, kDueB, "B"));
    testing::writeTaskDocument(environment, kWidgetTaskJsonFileName, testing::taskDocument(rows));
    ASSERT_GT(std::filesystem::file_size(environment.container() / kWidgetTaskJsonFileName), 6u << 20);
    ASSERT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskB, 0, true));
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        EXPECT_TRUE(rowIn(environment, name, kTaskB)->isFinish) << name;
    }
}

// Once the journal is written the completion happens: a rename refused after it is finished by the journal at
// once, and the completion succeeds.
TEST_F(WidgetCompletion, ARenameRefusedAfterTheJournalIsFinishedByIt) {
    renamesBeforeFailure = 2;  // the journal, the settings, then the first document
    // The calls numbered 0 and 1 pass and number 2 gets EIO. The counter then stands at -1, so
    // when the journal is rolled forward within the same completion the refused rename succeeds,
    // and the caller sees an ordinary success.
    EXPECT_TRUE(WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, true));
    // If the completion had made fewer than three renames, the counter would still be armed and
    // would hit a later test.
    renamesBeforeFailure = -1;
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        if (name != kWidgetMonthTaskJsonFileName) {
            EXPECT_TRUE(rowIn(environment, name, kTaskA)->isFinish) << name;
        }
    }
    EXPECT_TRUE(projection(environment).todayTasks[0].isFinished);
    EXPECT_EQ(pendingCandidates().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(environment.container() / "widgetTaskCompletion.journal"));
    EXPECT_FALSE(containerHasTemporaryFiles(environment));
}

// An intent as the widget service runs it: one request.
void performAsARequest(const Platform::AppIntents::IntentInvocation& invocation) {
    Platform::RequestScope request;
    perform(invocation);
}

// The error code a tap on a row's check box reports (in a process of its own, at its own second, with the fault of
// its renames); 0 when it succeeded, 1 when it failed otherwise.
int tapInAChild(int64_t createTime, int64_t due, int64_t at, const Platform::Files::RenameFault& fault) {
    // The fault and the clock are set inside the child and vanish with it, so the parent can go on
    // with working renames and its own time.
    auto statuses = testing::runInChildren(1, [&](int) {
        Platform::Files::setRenameFaultForTesting(fault);
        Platform::Environment::current().fixedNow = Platform::Date{double(at)};
        try {
            performAsARequest(ZVWidgetTaskCompletionIntent(createTime, true, due).invocation());
        } catch (const Platform::Error& error) {
            // Ten is added to keep the documents' codes apart from the 1 of other failures: code
            // 2, a change that could not land after its journal, comes out as 12.
            return error.domain == "ZVWidgetTaskDocuments" ? int(error.code) + 10 : 1;
        }
        return 0;
    });
    return statuses.empty() ? -1 : statuses[0];
}

int finishEventsAt(int64_t at) {
    auto events = loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
    // Events are matched by the second at which they were recorded, whatever their name, so taps
    // that are to be told apart need different clock values.
    return int(std::count_if(events.begin(), events.end(), [&](const auto& event) { return event.eventId == at; }));
}

Platform::Files::RenameFault refusing(int error, std::function<bool(const std::filesystem::path& to)> refused) {
    // The hook gets both paths of a rename and returns the error to fail with, or 0 to let it
    // happen; only the destination matters here.
    return [error, refused](const auto&, const auto& to) { return refused(to) ? error : 0; };
}

// A rename that keeps failing after the journal is written is reported (never success with some documents, or
// the candidate, missing), leaves the journal for the next writer, which refuses to go on while it cannot finish
// it and never writes over it, and once the renames go through the whole change lands, with its candidate and its
// usage event, once.
TEST_F(WidgetCompletion, ARenameThatKeepsFailingAfterTheJournalIsReportedAndFinishedLater) {
    const auto todays = [](const std::filesystem::path& to) { return to.filename() == kWidgetTodayTaskJsonFileName; };
    const auto every = [](const std::filesystem::path&) { return true; };
    auto fromRename = [](int first) -> std::function<bool(const std::filesystem::path&)> {
        // The count is shared through a pointer, because the function is copied on its way to the
        // hook and each copy must go on with the same count.
        auto count = std::make_shared<int>(0);
        return [count, first](const std::filesystem::path&) { return ++*count >= first; };
    };
    const struct {
        std::string label;
        Platform::Files::RenameFault first;   // the first tap's renames
        Platform::Files::RenameFault second;  // the next tap's, while the fault lasts
    } faults[] = {
        {"today's document busy", refusing(EBUSY, todays), refusing(EBUSY, todays)},
        {"EIO from the fifth rename", refusing(EIO, fromRename(5)), refusing(EIO, every)},
        {"the settings file refused after the journal", refusing(EIO, fromRename(2)), refusing(EIO, every)},
    };
    const auto journal = environment.container() / "widgetTaskCompletion.journal";
    for (const auto& [label, first, second] : faults) {
        SCOPED_TRACE(label);
        writeContainer(environment);
        appGroupDefaults().remove(kPendingCompletionsStorageKey);
        appGroupDefaults().remove(kWidgetBuriedEventsKey);
        // The first tap has to report the failure even though its change is already decided by the
        // journal and will land later.
        ASSERT_EQ(tapInAChild(kTaskA, kDueA, kNow + 1, first), 12);
        const auto journaled = Platform::Files::read(journal);
        ASSERT_TRUE(journaled) << "the journal stays for the next writer";

        auto before = stateOfDocuments(environment);
        ASSERT_EQ(tapInAChild(kTaskB, kDueB, kNow + 2, second), 12) << "the next tap refuses to go on";
        EXPECT_EQ(Platform::Files::read(journal), journaled) << "an unfinished journal is never written over";
        EXPECT_EQ(stateOfDocuments(environment), before);
        // Since the second tap stopped before its own change, no candidate for B may be found,
        // while A's may or may not be stored yet.
        for (const auto& candidate : pendingCandidates()) EXPECT_NE(candidate.createTime, kTaskB);

        // Once the renames go through, the next tap finishes the earlier change before its own.
        performAsARequest(ZVWidgetTaskCompletionIntent(kTaskB, true, kDueB).invocation());
        EXPECT_FALSE(std::filesystem::exists(journal));
        EXPECT_FALSE(containerHasTemporaryFiles(environment));
        for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
            if (name != kWidgetMonthTaskJsonFileName) {
                EXPECT_TRUE(rowIn(environment, name, kTaskA)->isFinish) << name;
            }
            EXPECT_TRUE(rowIn(environment, name, kTaskB)->isFinish) << name;
        }
        // C was finished from the start, the recovered tap adds A and the last tap adds B, which
        // makes 3. If the recovery had been skipped or applied twice, the number would differ.
        EXPECT_EQ(
            testing::readTaskDocument(environment, kWidgetTodayTaskJsonFileName)->dayCompletedCounts.at(kTodayKey), 3);
        EXPECT_EQ(projection(environment).todayCompletedCount, 3);
        auto candidates = pendingCandidates();
        ASSERT_EQ(candidates.size(), 2u);
        EXPECT_EQ(candidates[0].createTime, kTaskA);
        EXPECT_EQ(candidates[1].createTime, kTaskB);
        EXPECT_EQ(finishEventsAt(kNow + 1), 1) << "the first tap's event lands once, with its change";
        EXPECT_EQ(finishEventsAt(kNow), 1);
        // The recovered change carried the time of the first tap, one second later than the clock
        // here; the tap on B was applied after it and set its own time.
        EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kNow);
    }
}

// A completion whose settings cannot be written fails before its journal: nothing changes, no reload.
TEST_F(WidgetCompletion, ASettingsSuiteThatCannotBeWrittenFailsTheCompletionBeforeItsJournal) {
    // The settings live in this folder inside the container, so a fault on the folder reaches the
    // settings without touching the documents.
    const auto preferences = environment.container() / "Library" / "Preferences";
    const auto aside = environment.container() / "Library" / "Elsewhere";
    std::vector<std::pair<std::string, std::function<void()>>> conditions = {
        {"a link in place of Library/Preferences",
         [&] {
             std::filesystem::rename(preferences, aside);
             std::filesystem::create_directory_symlink(aside, preferences);
         }},
        {"a nearly full disk",
         [&] {
             // Larger than the file size allowed below; the documents, their temporaries and the journal are not.
             std::string padding(48 * 1024, 'p');
             appGroupDefaults().set("padding", Platform::PropertyValue::Data(padding.begin(), padding.end()));
         }},
    };
    // Permission bits do not hold back the superuser, so under that account the case would not
    // fail and is left out.
    if (::geteuid() != 0) {
        conditions.push_back({"a read-only Library/Preferences", [&] {
                                  std::filesystem::permissions(preferences, std::filesystem::perms::owner_read |
                                                                                std::filesystem::perms::owner_exec);
                              }});
    }
    for (const auto& [label, condition] : conditions) {
        SCOPED_TRACE(label);
        // The container is filled before the fault is set up, because writeContainer itself stores
        // the update times in the settings.
        writeContainer(environment);
        condition();
        auto before = stateOfDocuments(environment);
        auto statuses = testing::runInChildren(1, [](int) {
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit applies in each case, but only the padded settings file is larger than 32
            // KB; in the other cases the state of the folder makes the write fail.
            rlimit limit{32 * 1024, 32 * 1024};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
            try {
                performAsARequest(ZVWidgetTaskCompletionIntent(kTaskA, true, kDueA).invocation());
                return 3;
            } catch (const Platform::Error& error) {
                // The settings' own failure, not a document's.
                if (error.domain != "NSCocoaErrorDomain" || error.code != 512) return 5;
            }
            return reloadedKinds().empty() ? 0 : 6;
        });
        ASSERT_EQ(statuses, std::vector<int>{0});
        // The folder is repaired before the padding is removed, as that removal has to write the
        // settings file again. For the link, the real folder is moved back into its place.
        std::filesystem::permissions(preferences, std::filesystem::perms::owner_all);
        if (std::filesystem::is_symlink(preferences)) {
            std::filesystem::remove(preferences);
            std::filesystem::rename(aside, preferences);
        }
        appGroupDefaults().remove("padding");
        EXPECT_EQ(stateOfDocuments(environment), before);
        EXPECT_FALSE(std::filesystem::exists(environment.container() / "widgetTaskCompletion.journal"));
        EXPECT_FALSE(containerHasTemporaryFiles(environment));
        EXPECT_TRUE(pendingCandidates().empty());
        for (const char* key : kUpdateTimeKeys) EXPECT_EQ(appGroupDefaults().integer(key), kToday + 60) << key;
    }
}

// A tap writes the settings file once: its candidate, the update times and its usage event go with its journal.
TEST_F(WidgetCompletion, ATapWritesItsSettingsOnceWithItsUsageEvent) {
    std::map<std::string, int> renamesInto;
    // The fault hook serves as a counter here: it returns 0, so each rename goes ahead and is
    // noted under the name of its destination.
    Platform::Files::setRenameFaultForTesting([&](const auto&, const auto& to) {
        ++renamesInto[to.filename().string()];
        return 0;
    });
    performAsARequest(ZVWidgetTaskCompletionIntent(kTaskA, true, kDueA).invocation());
    // The hook refers to the local map and has to be taken out before the map goes away.
    Platform::Files::setRenameFaultForTesting({});
    // The whole map is compared, so an additional rename fails the test just as a missing one
    // does. The month document is absent because it holds no row of A and is therefore not staged.
    EXPECT_EQ(renamesInto, (std::map<std::string, int>{{"group.com.marrowick.quillet.plist", 1},
                                                       {"widgetTaskCompletion.journal", 1},
                                                       {kWidgetTaskJsonFileName, 1},
                                                       {kWidgetTodayTaskJsonFileName, 1},
                                                       {kWidgetTodayAndFutureTaskJsonFileName, 1},
                                                       {kWidget30TaskJsonFileName, 1},
                                                       {kWidgetV394ProjectionFileName, 1}}));
    EXPECT_EQ(finishEventsAt(kNow), 1);
    EXPECT_EQ(pendingCandidates().size(), 1u);
    EXPECT_EQ(appGroupDefaults().integer("widgetupdatetime"), kNow);
}

// A completion killed at any of its renames leaves, once the next writer recovered, either the whole change (the
// documents, the pending candidate and the update times) or none of it: never a candidate without its change.
TEST_F(WidgetCompletion, AKillAtEachRenameLeavesTheChangeWithItsCandidateOrNeither) {
    std::map<std::string, std::string> original;
    auto names = WidgetManager::widgetTaskDocumentNames();
    names.push_back(kWidgetV394ProjectionFileName);
    for (const auto& name : names) original[name] = Platform::Files::read(environment.container() / name).value();
    int outcomes[2] = {0, 0};
    // A completion of A makes seven renames: the journal, the settings, four documents and the
    // projection. Kills 0 to 6 each hit one of them; with 7 the child meets no kill, returns 0 and
    // ends the loop.
    for (int kill = 0;; ++kill) {
        for (const auto& [name, bytes] : original) environment.writeFile(name, bytes);
        appGroupDefaults().remove(kPendingCompletionsStorageKey);
        // The update times are part of the comparison below, so they are put back along with the
        // files and the candidates.
        for (const char* key : kUpdateTimeKeys) appGroupDefaults().set(key, kToday + 60);
        auto statuses = testing::runInChildren(1, [kill](int) {
            renamesBeforeKill = kill;
            WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA, kDueA, true);
            return 0;
        });
        ASSERT_EQ(statuses.size(), 1u);
        {
            auto documentsLock = Platform::FileLock::acquire(environment.container() / "widgetTaskDocuments.lock");
            // The block releases the lock as soon as the recovery is done. Recovery alone has to
            // complete or remove the change, as no further completion runs in this round.
            WidgetManager::recoverTaskDocumentTransaction();
        }
        // The child and the recovery both changed the settings, so the suite is synchronized
        // before its values are compared.
        appGroupDefaults().synchronize();
        std::vector<bool> finished;
        for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
            ASSERT_TRUE(testing::readTaskDocument(environment, name)) << name << " after a kill at rename " << kill;
            if (name != kWidgetMonthTaskJsonFileName) finished.push_back(rowIn(environment, name, kTaskA)->isFinish);
        }
        finished.push_back(projection(environment).todayTasks[0].isFinished);
        finished.push_back(pendingCandidates().size() == 1);
        finished.push_back(appGroupDefaults().integer("widgetupdatetime") == kNow);
        ASSERT_TRUE(std::all_of(finished.begin(), finished.end(), [&](bool f) { return f == finished[0]; }))
            << "a kill at rename " << kill;
        ASSERT_FALSE(containerHasTemporaryFiles(environment)) << "a kill at rename " << kill;
        ++outcomes[finished[0]];
        if (statuses[0] == 0) break;  // no rename was left to kill the completion at
        // Bounds the loop, should a child fail on every round for a reason other than the kill.
        ASSERT_LT(kill, 20);
    }
    EXPECT_EQ(outcomes[0], 1) << "only a kill at the journal's rename loses the completion";
    // Kills 1 to 6 come after the journal and give six finished outcomes, and the last round
    // without a kill gives the seventh.
    EXPECT_GT(outcomes[1], 6);
}

// A lock on the documents that cannot be taken (a planted link, a directory, a file this user may not open) fails
// every completion: none goes on without the lock, so none is lost to another writer.
TEST_F(WidgetCompletion, ADocumentsLockThatCannotBeTakenFailsEveryTap) {
    constexpr int kTaps = 8;
    std::vector<ZVWidgetModel> rows;
    // Each tap gets a task of its own in the same five documents, so a change lost to another
    // writer shows as an open row whose tap reported success.
    for (int i = 0; i < kTaps; ++i) rows.push_back(testing::taskRow(kTaskA + 100 + i, kDueA, "T"));
    for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
        testing::writeTaskDocument(environment, name, testing::taskDocument(rows));
    }
    const auto lock = environment.container() / "widgetTaskDocuments.lock";
    std::vector<std::pair<std::string, std::function<void()>>> plantings = {
        {"a link", [&] { std::filesystem::create_symlink(environment.container() / "elsewhere", lock); }},
        {"a directory", [&] { std::filesystem::create_directory(lock); }},
        {"no lock at all", [] {}},
    };
    // As above, permission bits would not keep the superuser from opening the file.
    if (::geteuid() != 0) {
        plantings.insert(plantings.begin() + 2, {"a file without permission", [&] {
                                                     environment.writeFile("widgetTaskDocuments.lock", "");
                                                     std::filesystem::permissions(lock, std::filesystem::perms::none);
                                                 }});
    }
    for (const auto& [label, plant] : plantings) {
        SCOPED_TRACE(label);
        // Clears whatever the test environment or the case before left at this path, so that each
        // planting starts from nothing.
        std::filesystem::remove_all(lock);
        plant();
        auto statuses = testing::runInChildren(kTaps, [](int index) {
            try {
                return WidgetManager::updateTaskFinishedInAllWidgetCaches(kTaskA + 100 + index, kDueA, true) ? 0 : 3;
            } catch (const Platform::Error& error) {
                return error.domain == "ZVWidgetTaskDocuments" ? 5 : 6;
            }
        });
        ASSERT_EQ(statuses.size(), size_t(kTaps));
        for (int i = 0; i < kTaps; ++i) {
            // Exit code 5 is a refusal with the documents' error; 3 or 6 would mean a tap that
            // found nothing to do or failed in some other way.
            ASSERT_TRUE(statuses[i] == 0 || statuses[i] == 5) << statuses[i];
            for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
                // What a tap reported and what the files hold must agree in both directions, in
                // each of the five documents.
                EXPECT_EQ(rowIn(environment, name, kTaskA + 100 + i)->isFinish, statuses[i] == 0) << name;
            }
        }
        bool planted = label != "no lock at all";
        // With something planted all 8 taps fail. With no lock file at all none may fail, since a
        // missing file is no obstacle to taking the lock.
        EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 5), planted ? kTaps : 0);
        std::filesystem::remove_all(lock);
        for (const auto& name : WidgetManager::widgetTaskDocumentNames()) {
            // The taps of the last case finish their rows, and fresh documents keep the cases
            // independent of their order.
            testing::writeTaskDocument(environment, name, testing::taskDocument(rows));
        }
    }
}

// Drives the rewrite of a single document directly, without candidates, settings or a journal of
// usage events. Each step commits, so the later steps build on the rows and counts the earlier
// ones left.
TEST(RewriteTaskDocument, ChangesTheFirstMatchingRowAndOnlyCountedDays) {
    testing::TestEnvironment environment;
    // The event identifier makes this a calendar row, which can be finished like a task but is
    // left out of the day counts.
    auto calendarRow = testing::taskRow(7, kToday + 100);
    calendarRow.eventID = "e-1";
    auto undated = testing::taskRow(8, 0);
    testing::writeTaskDocument(
        environment, "doc.json",
        testing::taskDocument({testing::taskRow(5, kToday + 10), testing::taskRow(5, kToday + 20), calendarRow, undated,
                               testing::taskRow(9, kToday - 86400)},
                              {{kTodayKey, 0}}, {{kTodayKey, 0}}));
    auto rewriteNamed = [&](const std::string& named, int64_t createTime, int64_t occurrence, bool finish) {
        auto transaction = WidgetManager::taskDocumentTransaction();
        bool staged =
            WidgetManager::rewriteTaskDocument(transaction, named, createTime, occurrence, std::nullopt, finish, kNow);
        // When the row is not found the transaction must stay empty, or committing it would
        // replace a document for no reason.
        EXPECT_EQ(staged, !transaction.empty());
        return staged && transaction.commit();
    };
    auto rewrite = [&](int64_t createTime, int64_t occurrence, bool finish) {
        return rewriteNamed("doc.json", createTime, occurrence, finish);
    };
    // Two rows have createTime 5. With no occurrence given the first one in the document is taken,
    // and the second stays open until it is named by its time below.
    ASSERT_TRUE(rewrite(5, 0, true));
    auto doc = testing::readTaskDocument(environment, "doc.json").value();
    EXPECT_TRUE(doc.widgetModelArr[0].isFinish);
    EXPECT_FALSE(doc.widgetModelArr[1].isFinish);
    EXPECT_EQ(doc.dayTotalCounts.at(kTodayKey), 0);  // never below 0
    EXPECT_EQ(doc.dayCompletedCounts.at(kTodayKey), 1);

    ASSERT_TRUE(rewrite(7, 0, true));  // a calendar row changes, its day's counts do not
    ASSERT_TRUE(rewrite(8, 0, true));  // an undated row has no day
    ASSERT_TRUE(rewrite(9, 0, true));  // yesterday is not in the maps and is not added
    ASSERT_TRUE(rewrite(5, kToday + 20, true));
    doc = testing::readTaskDocument(environment, "doc.json").value();
    EXPECT_TRUE(doc.widgetModelArr[2].isFinish);
    EXPECT_EQ(doc.widgetModelArr[2].finishTime, kNow);
    // Only the two rows of task 5 counted: 0 became 1 and then 2. Comparing whole maps also shows
    // that no entry was added for yesterday or for the undated row.
    EXPECT_EQ(doc.dayCompletedCounts, (std::map<std::string, int64_t>{{kTodayKey, 2}}));
    EXPECT_EQ(doc.dayTotalCounts, (std::map<std::string, int64_t>{{kTodayKey, 0}}));

    EXPECT_FALSE(rewrite(5, kToday + 30, true));  // no row at that occurrence
    EXPECT_FALSE(rewriteNamed("missing.json", 5, 0, true));
    // A document of another schema version is passed over like a missing one: the answer is false
    // and no error is thrown.
    environment.writeFile("v2.json", R"({"schemaVersion":2,"widgetModelArr":[{"createTime":5}]})");
    EXPECT_FALSE(rewriteNamed("v2.json", 5, 0, true));
}

// Covers three languages written right to left and two that are not, one of them with a script
// part in its tag.
TEST(WidgetManagerLanguage, RightToLeftFollowsTheAppLanguage) {
    testing::TestEnvironment environment;
    for (const auto& [language, rtl] : std::vector<std::pair<std::string, bool>>{
             {"en", false}, {"zh-Hans", false}, {"ar", true}, {"he", true}, {"fa", true}}) {
        Platform::Localization::setCurrentLanguage(language);
        EXPECT_EQ(WidgetManager::isLanguageRTL(), rtl) << language;
    }
}

}  // namespace
}  // namespace quillet
