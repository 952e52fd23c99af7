/*
 * Exercises the perfect-day decision from stored documents and settings up to the button and
 * intents that act on it. The fixture writes a today document with two of three tasks done and a
 * general list holding one more open task, so a single tap is one step from the all-tasks goal.
 * Each test then changes one stored value at a time and asks again; outside a request scope the
 * state is read afresh, so a change shows in the next call. Later tests cover reading ahead within
 * a request and what a finish leaves behind.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/TaskRulesCore/WidgetManagerPerfectDay.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayStateStore.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerPerfectDayLaunch.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetCompletionIntents.h"
#include "QuilletCore/WidgetDataLayer/Completion/ZVWidgetTaskCompletionButton.h"

namespace quillet {
namespace {

using testing::kToday;
constexpr int64_t kOpen = 1;  // the one open task of today, at 01:00
constexpr int64_t kDue = kToday + 3600;
constexpr int64_t kElsewhere = 4;  // open at 11:00 in the general list only
constexpr const char* kDayIdentifier = "2026-03-15";

// The settings are stored as the raw bytes of the JSON text, not as a string value.
void setJSON(const char* key, const std::string& json) {
    appGroupDefaults().set(key, Platform::PropertyValue::Data(json.begin(), json.end()));
}

void setTaskCountGoal(int64_t count) {
    // The revision takes effect on 2026-01-01, before the test day, so it is the goal in force on
    // kDayIdentifier.
    setJSON(kPerfectDayGoalRevisionsKey,
            R"([{"goal":{"type":"taskCount","count":)" + std::to_string(count) +
                R"(},"effectiveLocalDayIdentifier":"2026-01-01","updatedAt":1,"revisionID":"r"}])");
}

// The day is a parameter so that a test can store a count that belongs to another day, which the
// decision must ignore.
void setLiveCount(const std::string& day, int64_t count) {
    setJSON(kPerfectDayLiveCompletedTodayKey, R"({"localDayIdentifier":")" + day + R"(","completedTaskCount":)" +
                                                  std::to_string(count) + R"(,"updatedAt":1})");
}

class PerfectDayLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        // Three tasks count for today; two are done.
        testing::writeTaskDocument(
            environment, kWidgetTodayTaskJsonFileName,
            testing::taskDocument({testing::taskRow(kOpen, kDue),
                                   testing::finishedRow(testing::taskRow(2, kToday + 60), kToday + 120),
                                   testing::finishedRow(testing::taskRow(3, kToday + 90), kToday + 150)}));
        // kElsewhere is here but not in today's document: it has no open row of today, yet
        // completion metadata can be found for it.
        testing::writeTaskDocument(
            environment, kWidgetTaskJsonFileName,
            testing::taskDocument({testing::taskRow(kOpen, kDue), testing::taskRow(kElsewhere, kToday + 11 * 3600)}));
    }
    bool decide(int64_t createTime, int64_t occurrence) {
        return WidgetManager::shouldOpenAppAfterCompletingTodayTask(createTime, occurrence);
    }
    testing::TestEnvironment environment;
};

TEST_F(PerfectDayLaunch, AllTasksGoal) {
    // No goal is stored, so all tasks count: completed 2 of eligible 3 is goal minus one, and
    // kOpen has the open row.
    EXPECT_TRUE(decide(kOpen, kDue));
    EXPECT_FALSE(decide(kOpen, 0));                        // no open row of today at that occurrence
    EXPECT_FALSE(decide(kElsewhere, kToday + 11 * 3600));  // not a task of today's document

    // Handling the day leaves the state without a summary, which alone makes the answer no.
    appGroupDefaults().set(kPerfectDayHandledLocalDayKey, kDayIdentifier);
    EXPECT_FALSE(decide(kOpen, kDue));
    appGroupDefaults().set(kPerfectDayHandledLocalDayKey, "2026-03-14");
    EXPECT_TRUE(decide(kOpen, kDue));
    // The handled day is still yesterday's here, so the no comes from the celebration switch
    // alone.
    setJSON(kPerfectDayCelebrationKey, R"({"isEnabled":false,"updatedAt":1,"revisionID":"c"})");
    EXPECT_FALSE(decide(kOpen, kDue));
}

TEST_F(PerfectDayLaunch, AllTasksGoalWithoutAReadableTodayDocument) {
    environment.writeFile(kWidgetTodayTaskJsonFileName, "[]");
    // Missing rows and fewer than one eligible task end at the same early return, so both
    // documents in this test give no.
    EXPECT_FALSE(decide(kOpen, kDue));
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName, testing::taskDocument({}));
    EXPECT_FALSE(decide(kOpen, kDue));
}

TEST_F(PerfectDayLaunch, TaskCountGoal) {
    environment.writeFile(kWidgetTodayTaskJsonFileName, "unreadable");
    setTaskCountGoal(3);
    // Today's rows cannot be read, so the stored count supplies the 2 that puts a goal of 3 one
    // completion away.
    setLiveCount(kDayIdentifier, 2);
    EXPECT_TRUE(decide(kElsewhere, 0));  // counts through its metadata
    // A count dated yesterday is left out: soFar falls back to 0, which is below the 2 needed.
    setLiveCount("2026-03-14", 2);
    EXPECT_FALSE(decide(kElsewhere, 0));

    setTaskCountGoal(0);  // counts as 1
    // The live count is still yesterday's, so soFar is 0, exactly one short of the clamped goal of
    // 1.
    EXPECT_TRUE(decide(kElsewhere, 0));
    EXPECT_FALSE(decide(99, 0));  // no row anywhere: this completion does not count
    setTaskCountGoal(150);        // counts as 99
    setLiveCount(kDayIdentifier, 98);
    // 98 is one short of the clamped goal of 99; the 97 stored next is two short.
    EXPECT_TRUE(decide(kElsewhere, 0));
    setLiveCount(kDayIdentifier, 97);
    EXPECT_FALSE(decide(kElsewhere, 0));
}

TEST_F(PerfectDayLaunch, AllEligibleTodayTasksAreFinished) {
    // The fixture's kOpen is still open.
    EXPECT_FALSE(WidgetManager::allEligibleTodayTasksAreFinishedInCache());
    auto done = [](int64_t id) { return testing::finishedRow(testing::taskRow(id, kToday + id), kToday + 500); };
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName, testing::taskDocument({done(1), done(2)}));
    EXPECT_TRUE(WidgetManager::allEligibleTodayTasksAreFinishedInCache());
    // Both rows are finished, so the no must come from the count of 1 given for the day beside
    // them.
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName,
                               testing::taskDocument({done(1), done(2)}, {{"20260315", 1}}));
    EXPECT_FALSE(WidgetManager::allEligibleTodayTasksAreFinishedInCache());  // the phone app counts one open
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName, testing::taskDocument({}));
    // No rows at all is not the same as all rows finished.
    EXPECT_FALSE(WidgetManager::allEligibleTodayTasksAreFinishedInCache());
}

// A request starts reading today's document for its check boxes while it reads its list. The state it gets is that
// of the document as it is when the state is asked for: one the phone app replaced meanwhile is read again.
TEST_F(PerfectDayLaunch, AStateReadAheadIsThatOfTheDocumentWhenItIsAskedFor) {
    {
        // Each block opens its own request, so no state is carried from one to the next.
        Platform::RequestScope request;
        WidgetManager::prepareRequestPerfectDayLaunchState();
        auto state = WidgetManager::requestPerfectDayLaunchState();
        ASSERT_TRUE(state->summary);
        EXPECT_EQ(state->summary->remaining, 1);
        EXPECT_EQ(state->summary->completed, 2);
        EXPECT_TRUE(WidgetManager::shouldOpenAppAfterCompletingTodayTask(*state, kOpen, kDue));
    }
    {
        Platform::RequestScope request;
        WidgetManager::prepareRequestPerfectDayLaunchState();
        // The phone app finishes the open task and replaces the document.
        auto finished = testing::taskDocument({testing::finishedRow(testing::taskRow(kOpen, kDue), kToday + 200),
                                               testing::finishedRow(testing::taskRow(2, kToday + 60), kToday + 120),
                                               testing::finishedRow(testing::taskRow(3, kToday + 90), kToday + 150)});
        // The write falls between the read ahead and the first ask for the state, so a state built
        // from the earlier read would still show one task remaining.
        ASSERT_TRUE(Platform::Files::writeAtomically(environment.container() / kWidgetTodayTaskJsonFileName,
                                                     Platform::JSON::encodeString(finished)));
        auto state = WidgetManager::requestPerfectDayLaunchState();
        ASSERT_TRUE(state->summary);
        EXPECT_EQ(state->summary->remaining, 0);
        EXPECT_EQ(state->summary->completed, 3);
        // soFar 3 has already reached the goal of 3, so a further completion is not the one that
        // reaches it.
        EXPECT_FALSE(WidgetManager::shouldOpenAppAfterCompletingTodayTask(*state, kOpen, kDue));
    }
    appGroupDefaults().set(kPerfectDayHandledLocalDayKey, kDayIdentifier);
    {
        Platform::RequestScope request;
        WidgetManager::prepareRequestPerfectDayLaunchState();
        // With the day handled there is no summary to read, and the call to prepare must not bring
        // one in.
        EXPECT_FALSE(WidgetManager::requestPerfectDayLaunchState()->summary);
    }
}

TEST_F(PerfectDayLaunch, TheLastTaskIntentLeavesAHomeLaunchRequest) {
    Platform::AppIntents::IntentRegistry registry;
    registerWidgetCompletionIntents(registry);
    // Going through the registry also checks that the parameters survive being packed into an
    // invocation and read back.
    auto intent = registry.make(ZVWidgetLastTaskCompletionIntent(kOpen, kDue).invocation());
    ASSERT_TRUE(intent->openAppWhenRun());
    EXPECT_EQ(intent->perform(), Platform::AppIntents::IntentResult{});
    // The request must name this very occurrence, not just exist.
    EXPECT_TRUE(WidgetManager::isCurrentPerfectDayHomeLaunchTarget(kOpen, kDue));
    EXPECT_EQ(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size(), 1u);
}

TEST_F(PerfectDayLaunch, NoRequestWhenTheCandidateCannotBeStored) {
    // The goal is within reach, but the pending list cannot take the candidate, so the callback
    // that leaves the launch request must not run.
    setJSON(kPendingCompletionsStorageKey, "not a list");
    // The completion fails, and the intent says so.
    EXPECT_THROW(ZVWidgetLastTaskCompletionIntent(kOpen, kDue).perform(), Platform::Error);
    EXPECT_FALSE(WidgetManager::hasCurrentPerfectDayHomeLaunchRequest());
    // The finish event is recorded before the completion starts, so it remains although the
    // completion threw.
    EXPECT_EQ(loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey).size(), 1u);
}

TEST_F(PerfectDayLaunch, TheButtonRunsTheIntentThatFitsTheTap) {
    auto label = Platform::UI::Text("check box");
    auto invocation = [&](int64_t createTime, int64_t occurrence, bool finish) {
        // There is no request scope here, so each body reads its own perfect-day state.
        auto tree = ZVWidgetTaskCompletionButton{createTime, occurrence, finish, label}.body({});
        EXPECT_EQ(tree.kind(), Platform::UI::ViewKind::Button);
        EXPECT_EQ(Platform::UI::textOf(tree.children().at(0)), "check box");
        return *tree.as<Platform::AppIntents::IntentInvocation>();
    };
    EXPECT_EQ(invocation(kOpen, kDue, true), ZVWidgetLastTaskCompletionIntent(kOpen, kDue).invocation());
    // Opening a task again is never a last-task completion, even for the row that would reach the
    // goal.
    EXPECT_EQ(invocation(kOpen, kDue, false), ZVWidgetTaskCompletionIntent(kOpen, false, kDue).invocation());
    // Task 2 is already finished and has no open row, so finishing it again gets the plain intent.
    EXPECT_EQ(invocation(2, kToday + 60, true), ZVWidgetTaskCompletionIntent(2, true, kToday + 60).invocation());
    EXPECT_EQ(invocation(kOpen, kDue, true).parameters.at("occurrenceTriggerTime"),
              Platform::AppIntents::ParameterValue(kDue));
}

}  // namespace
}  // namespace quillet
