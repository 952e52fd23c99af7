/*
 * Drives the three switch intents against the app group settings and checks the number each leaves
 * there, the widget kind it asks to reload and the error it raises when the write fails. Most
 * tests go through the perform helper, which makes the intent from an invocation by type name and
 * parameters. A test environment has to exist before the settings are touched, and the table tests
 * create a new one for each case. The last test forks processes that share one environment, to
 * check that steps are not lost.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394SwitchIntents.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "Platform/Foundation/Error.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/TaskRulesCore/AppGroupStorage.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace AppIntents = Platform::AppIntents;
using Platform::WidgetKit::WidgetCenter;

// The ends of the integer range, used to push stored value plus delta past what an int64_t can
// hold.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Runs the intent of the registry made from the invocation; returns the reload requests it made.
std::vector<WidgetCenter::ReloadRequest> perform(const AppIntents::IntentInvocation& invocation) {
    // Going through the registry also covers the registration and the reading of the parameters,
    // which constructing the intent directly would skip.
    AppIntents::IntentRegistry registry;
    registerV394SwitchIntents(registry);
    auto intent = registry.make(invocation);
    EXPECT_TRUE(intent) << invocation.typeName;
    // Drops the requests still queued from earlier work, so that the list returned below holds
    // this run's requests alone.
    WidgetCenter::shared().takeRequests();
    EXPECT_EQ(intent->perform(), AppIntents::IntentResult{});
    return WidgetCenter::shared().takeRequests();
}

// The settings cannot be written (a directory stands where their lock file goes): each intent reports the failed
// write as its error, and no reload is asked for.
TEST(V394SwitchIntents, AFailedSettingsWriteIsTheIntentsErrorAndNothingReloads) {
    const AppIntents::IntentInvocation invocations[] = {
        {ZVWidgetV394TodayNextSwitchIntent::kTypeName, {{V394DeltaParameter::kName, int64_t{1}}}},
        {ZVWidgetV394WeekSwitchIntent::kTypeName, {{V394DeltaParameter::kName, int64_t{1}}}},
        {ZVWidgetV394WeekResetIntent::kTypeName, {}},
    };
    for (const auto& invocation : invocations) {
        testing::TestEnvironment test;
        // Both values go in while writing still works. They are not 0, so a reset that got through
        // despite the blocked lock would show in the checks at the end of the loop.
        ASSERT_TRUE(appGroupDefaults().set(kWeekOffsetKey, int64_t{3}));
        ASSERT_TRUE(appGroupDefaults().set(kTodayNextIndexKey, int64_t{3}));
        const std::filesystem::path lock = appGroupDefaults().path().string() + ".lock";
        // The writes above may have left a lock file, and the directory can only be created once
        // that name is free.
        std::filesystem::remove(lock);
        std::filesystem::create_directory(lock);
        AppIntents::IntentRegistry registry;
        registerV394SwitchIntents(registry);
        auto intent = registry.make(invocation);
        ASSERT_TRUE(intent) << invocation.typeName;
        // Emptied before the attempt, so that the check for no reload cannot be upset by older
        // requests.
        WidgetCenter::shared().takeRequests();
        try {
            intent->perform();
            // Reached only when perform() returns normally. An exception of another type is not
            // caught here and fails the test through the framework.
            ADD_FAILURE() << invocation.typeName << ": the failed write was reported as success";
        } catch (const Platform::Error& error) {
            EXPECT_EQ(error.domain, "NSCocoaErrorDomain") << invocation.typeName;
            EXPECT_EQ(error.code, 512) << invocation.typeName;
        }
        EXPECT_TRUE(WidgetCenter::shared().takeRequests().empty()) << invocation.typeName;
        // Both keys are checked for each intent, so a partial write or a write to the other
        // widget's key would be noticed too.
        EXPECT_EQ(appGroupDefaults().integer(kWeekOffsetKey), 3) << invocation.typeName;
        EXPECT_EQ(appGroupDefaults().integer(kTodayNextIndexKey), 3) << invocation.typeName;
    }
}

// The expected index is stored value plus delta, raised to 0 when negative: -5 + 1 = -4 gives 0,
// while 3 + 1 gives 4. At the ends the sum stops at the limit first, so kMin - 1 stays kMin and
// then becomes 0, and kMax + 1 stays kMax.
TEST(V394SwitchIntents, TodayNextIndexSteps) {
    struct Case {
        // None leaves the key unset, which has to count as index 0: a delta of 1 then gives 1.
        std::optional<int64_t> stored;
        std::optional<int64_t> delta;  // none: made by the system without a value
        int64_t expected;
    };
    const Case cases[] = {
        {0, -1, 0},
        {3, 1, 4},  // no upper bound here: the view clamps to the last task
        {-5, 1, 0},
        {std::nullopt, 1, 1},
        {-2, std::nullopt, 0},  // the system's intent (delta 0) raises a negative index
        {7, std::nullopt, 7},
        // The sums saturate instead of overflowing.
        {kMax, 1, kMax},
        {kMin, -1, 0},
        {1, kMin, 0},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment test;
        if (c.stored) appGroupDefaults().set(kTodayNextIndexKey, *c.stored);
        AppIntents::Parameters parameters;
        // Without a delta the parameter is left out of the invocation altogether, which is
        // different from passing 0 even though both must act as 0.
        if (c.delta) parameters[V394DeltaParameter::kName] = *c.delta;
        auto reloads = perform({ZVWidgetV394TodayNextSwitchIntent::kTypeName, parameters});
        // The -99 only labels a case without a stored value in the failure message; no case stores
        // it.
        EXPECT_EQ(appGroupDefaults().integer(kTodayNextIndexKey), c.expected) << c.stored.value_or(-99);
        // One reload is expected even when the index stays the same, as with 0 and -1.
        EXPECT_EQ(reloads, (std::vector<WidgetCenter::ReloadRequest>{{"ZuvoTodayNext11004Widget"}}));
    }
}

// The offset is held between -2600 and 2600 after the step: -2599 - 5 = -2604 becomes -2600, and
// 9000 with no delta becomes 2600. Sums beyond the integer range must end at the limit on their
// own side and not wrap to the other one.
TEST(V394SwitchIntents, WeekOffsetStepsWithinTheLimits) {
    struct Case {
        std::optional<int64_t> stored;
        std::optional<int64_t> delta;
        int64_t expected;
    };
    const Case cases[] = {
        {std::nullopt, -1, -1},
        {2600, 1, 2600},
        {-2599, -5, -2600},
        {5, std::nullopt, 5},
        {9000, std::nullopt, 2600},  // a value no writer stored is brought back within the limits
        {kMax, 1, 2600},
        {kMin, -1, -2600},
        {0, kMax, 2600},
    };
    for (const auto& c : cases) {
        testing::TestEnvironment test;
        if (c.stored) appGroupDefaults().set(kWeekOffsetKey, *c.stored);
        AppIntents::Parameters parameters;
        if (c.delta) parameters[V394DeltaParameter::kName] = *c.delta;
        auto reloads = perform({ZVWidgetV394WeekSwitchIntent::kTypeName, parameters});
        EXPECT_EQ(appGroupDefaults().integer(kWeekOffsetKey), c.expected) << c.stored.value_or(-99);
        EXPECT_EQ(reloads, (std::vector<WidgetCenter::ReloadRequest>{{"ZuvoWeekView22002Widget"}}));
    }
}

TEST(V394SwitchIntents, ResetShowsTheCurrentWeekAndReloadsEvenWhenShownAlready) {
    for (int64_t stored : {-40, 0}) {
        testing::TestEnvironment test;
        appGroupDefaults().set(kWeekOffsetKey, stored);
        auto reloads = perform({ZVWidgetV394WeekResetIntent::kTypeName, {}});
        // Compares the stored object, so the reset has to write an integer 0; removing the key
        // would not pass.
        EXPECT_EQ(appGroupDefaults().object(kWeekOffsetKey), Platform::PropertyValue(int64_t{0}));
        EXPECT_EQ(reloads, (std::vector<WidgetCenter::ReloadRequest>{{"ZuvoWeekView22002Widget"}}));
    }
}

TEST(V394SwitchIntents, ButtonsCarryTheirDelta) {
    EXPECT_EQ(ZVWidgetV394TodayNextSwitchIntent(-1).invocation(),
              (AppIntents::IntentInvocation{"ZVWidgetV394TodayNextSwitchIntent", {{"delta", int64_t{-1}}}}));
    // An intent made without a delta still carries the parameter, with value 0; at() throws if it
    // is absent.
    EXPECT_EQ(ZVWidgetV394WeekSwitchIntent().invocation().parameters.at("delta"),
              AppIntents::ParameterValue(int64_t{0}));
    auto declared = ZVWidgetV394WeekSwitchIntent().parameterDescriptions();
    // Stops the test on a wrong size, because the lines below index the first element.
    ASSERT_EQ(declared.size(), 1u);
    EXPECT_EQ(declared[0].name, "delta");
    EXPECT_EQ(declared[0].title, "Delta");
    EXPECT_EQ(declared[0].type, AppIntents::ParameterType::integer);
    EXPECT_TRUE(ZVWidgetV394WeekResetIntent().parameters().empty());
}

// Taps of two widgets in two extension processes at once: each step is one locked read-modify-write of the
// suite, so no step is lost.
TEST(V394SwitchIntents, ConcurrentStepsInSeveralProcessesAllLand) {
    // Created before the forks, so that parent and children work on the same settings.
    testing::TestEnvironment test;
    constexpr int kProcesses = 3;
    constexpr int kSteps = 15;
    appGroupDefaults().set(kTodayNextIndexKey, int64_t{0});
    appGroupDefaults().set(kWeekOffsetKey, int64_t{-100});
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Each child alternates between the two keys, so writes to one key also compete with
            // writes to the other.
            for (int i = 0; i < kSteps; ++i) {
                ZVWidgetV394TodayNextSwitchIntent(1).perform();
                ZVWidgetV394WeekSwitchIntent(2).perform();
            }
            // Ends the child at once. Leaving the block normally would let it go on with the fork
            // loop and the checks, and run the destructors of objects the parent still uses.
            _exit(0);
        }
        children.push_back(pid);
    }
    // The totals may be read only after every child has ended. A child killed by a signal fails
    // WIFEXITED, so its missing steps are not mistaken for lost ones.
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 3 processes with 15 steps each give 45. The week offset goes from -100 to -100 + 2 * 45 =
    // -10, far from its limits, so clamping cannot hide a lost step.
    EXPECT_EQ(appGroupDefaults().integer(kTodayNextIndexKey), kProcesses * kSteps);
    EXPECT_EQ(appGroupDefaults().integer(kWeekOffsetKey), -100 + 2 * kProcesses * kSteps);
}

}  // namespace
}  // namespace quillet
