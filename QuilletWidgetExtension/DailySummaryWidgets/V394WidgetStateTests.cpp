/*
 * Checks the shared widget state by writing settings directly and observing the result: the match
 * of a focus session to a task, the reset of the today-next index when its context changes, and
 * the delta parameter.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WidgetState.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

TEST(V394WidgetState, FocusSessionOfTheTask) {
    struct Case {
        std::optional<std::string> taskID;
        std::optional<std::string> phase;
        bool active;
    };
    // A session counts only when both texts match exactly. Paused and completed phases count as
    // running, while a missing, empty or differently capitalised phase does not.
    const Case cases[] = {
        {"1773302400123", "focusing", true},
        {"1773302400123", "focusPaused", true},
        {"1773302400123", "restCompleted", true},
        {"1773302400123", std::nullopt, false},
        {"1773302400123", "", false},
        {"1773302400123", "Focusing", false},
        {"01773302400123", "focusing", false},  // the id written with a leading zero is another text
        {"1773302400124", "focusing", false},
        {std::nullopt, "focusing", false},
    };
    for (const auto& c : cases) {
        // A new environment for each case, so a key that a case leaves out is really absent and
        // not left over from the one before.
        testing::TestEnvironment test;
        if (c.taskID) appGroupDefaults().set(kFocusSessionTaskIDKey, *c.taskID);
        if (c.phase) appGroupDefaults().set(kFocusSessionPhaseKey, *c.phase);
        EXPECT_EQ(isFocusSessionActive(1773302400123), c.active)
            << c.taskID.value_or("-") << " " << c.phase.value_or("-");
    }
    // A negative id is matched by its decimal text with the sign, "-5".
    testing::TestEnvironment test;
    appGroupDefaults().set(kFocusSessionTaskIDKey, "-5");
    appGroupDefaults().set(kFocusSessionPhaseKey, "resting");
    EXPECT_TRUE(isFocusSessionActive(-5));
}

TEST(V394WidgetState, ANewDayOrCategoryStartsAtTheFirstTask) {
    testing::TestEnvironment test;
    auto& defaults = appGroupDefaults();
    // A non-zero index makes the reset visible. It is set again before each later call for the
    // same reason.
    defaults.set(kTodayNextIndexKey, int64_t{3});
    syncTodayNextContext("20260315", "ALL");  // nothing stored yet: the first call resets too
    EXPECT_EQ(defaults.string(kTodayNextContextKey), "20260315|ALL");
    EXPECT_EQ(defaults.integer(kTodayNextIndexKey), 0);

    defaults.set(kTodayNextIndexKey, int64_t{3});
    // The context is the same as the stored one, so the index must stay at 3.
    syncTodayNextContext("20260315", "ALL");
    EXPECT_EQ(defaults.integer(kTodayNextIndexKey), 3);

    // Only the category differs here, and only the day in the last call; either change alone must
    // reset the index.
    syncTodayNextContext("20260315", "Work");
    EXPECT_EQ(defaults.string(kTodayNextContextKey), "20260315|Work");
    EXPECT_EQ(defaults.integer(kTodayNextIndexKey), 0);

    defaults.set(kTodayNextIndexKey, int64_t{2});
    syncTodayNextContext("20260316", "Work");
    EXPECT_EQ(defaults.integer(kTodayNextIndexKey), 0);
}

// Without an argument the delta is 0, a step that moves nothing, and a negative delta is kept as
// given.
TEST(V394WidgetState, DeltaParameter) {
    EXPECT_EQ(makeDeltaParameter().value, 0);
    EXPECT_EQ(makeDeltaParameter(-1).value, -1);
    auto description = V394DeltaParameter::description();
    EXPECT_EQ(description.title, "Delta");
    EXPECT_EQ(description.type, Platform::AppIntents::ParameterType::integer);
}

}  // namespace
}  // namespace quillet
