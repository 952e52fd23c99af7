/*
 * Exercises the month switch against the app group settings and the widget centre's record of
 * reload requests. Each test sets up the stored offset it needs, runs the intent and then looks at
 * both the stored value and the requests. One test blocks the settings' lock file to force a
 * failed write, one runs the intent from several processes at once, and the last builds intents by
 * name through the registry.
 */
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002SwitchIntent.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <thread>

#include "Platform/Foundation/Error.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarIntents.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::WidgetKit::WidgetCenter;
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

class ZuvoLargeMonth33002SwitchIntentTest : public ::testing::Test {
protected:
    testing::TestEnvironment test;
};

TEST_F(ZuvoLargeMonth33002SwitchIntentTest, OffsetsStayWithinSixHundredMonthsAndTheKindReloads) {
    // Besides plain steps, the table covers sums that overflow (kMax + 1 ends at 600), a stored
    // value already out of range (1000 - 1 = 999, limited to 600) and stored values of other
    // types: the text "7" counts as 7, and 2.9 is cut to 2 before 1 is added.
    const struct {
        std::optional<Platform::PropertyValue> stored;
        std::optional<int64_t> delta;
        int64_t offset;
    } cases[] = {
        {std::nullopt, 1, 1},
        {int64_t{0}, -1, -1},
        {int64_t{600}, 1, 600},
        {int64_t{-600}, -1, -600},
        {int64_t{599}, 5, 600},
        {int64_t{5}, 0, 5},
        {int64_t{5}, std::nullopt, 5},
        {kMax, 1, 600},
        {kMin, -1, -600},
        {int64_t{0}, kMax, 600},
        {int64_t{-3}, kMin, -600},
        {int64_t{1000}, -1, 600},
        {std::string("7"), 1, 8},
        {2.9, 1, 3},
    };
    auto& defaults = appGroupDefaults();
    for (const auto& c : cases) {
        if (c.stored) {
            defaults.set(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey, *c.stored);
        } else {
            defaults.remove(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey);
        }
        // Takes out requests left from before, so the comparison below sees just the one made by
        // this perform().
        WidgetCenter::shared().takeRequests();
        ZuvoLargeMonth33002SwitchIntent intent;
        intent.delta = c.delta;
        EXPECT_EQ(intent.perform(), Platform::AppIntents::IntentResult{});
        EXPECT_EQ(defaults.object(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey), Platform::PropertyValue(c.offset))
            << c.delta.value_or(0) << " -> " << c.offset;
        EXPECT_EQ(WidgetCenter::shared().takeRequests(),
                  (std::vector<WidgetCenter::ReloadRequest>{{"ZuvoLargeMonthNew33002Widget"}}));
    }
}

// The settings cannot be written (a directory stands where their lock file goes): the intent reports the failed
// write as its error, and no reload is asked for.
TEST_F(ZuvoLargeMonth33002SwitchIntentTest, AFailedSettingsWriteIsTheIntentsErrorAndNothingReloads) {
    auto& defaults = appGroupDefaults();
    ASSERT_TRUE(defaults.set(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey, int64_t{2}));
    const std::filesystem::path lock = defaults.path().string() + ".lock";
    // The successful write above may have left a lock file here, and a directory cannot be created
    // over a regular file.
    std::filesystem::remove(lock);
    std::filesystem::create_directory(lock);
    WidgetCenter::shared().takeRequests();
    ZuvoLargeMonth33002SwitchIntent intent;
    intent.delta = 1;
    try {
        intent.perform();
        // Without this line a perform() that returned normally would skip the catch block and its
        // checks unnoticed.
        ADD_FAILURE() << "the failed write was reported as success";
    } catch (const Platform::Error& error) {
        EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
        EXPECT_EQ(error.code, 512);
    }
    EXPECT_TRUE(WidgetCenter::shared().takeRequests().empty());
    EXPECT_EQ(defaults.integer(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey), 2);
}

// Taps that run at the same time in several extension processes and threads each move the month once.
TEST_F(ZuvoLargeMonth33002SwitchIntentTest, ConcurrentTapsEachMoveOneMonth) {
    constexpr int kProcesses = 3;
    constexpr int kThreads = 2;
    constexpr int kTaps = 10;
    auto tap = [] {
        for (int i = 0; i < kTaps; ++i) ZuvoLargeMonth33002SwitchIntent(1).perform();
    };
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // The parent forks before any tapping thread exists; fork copies only the calling thread,
        // so each child starts its own threads afterwards.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::vector<std::thread> threads;
            for (int t = 0; t < kThreads; ++t) threads.emplace_back(tap);
            for (auto& thread : threads) thread.join();
            // _exit ends the child here, so it neither runs on into the parent's part of the test
            // nor calls the exit handlers it inherited.
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        // An exception that leaves a thread's function terminates the process by a signal, so a
        // tap that throws in a child shows up here as WIFEXITED being false.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // 3 * 2 * 10 = 60 taps. A lost update would leave a smaller number, and 60 is far enough below
    // 600 that the limit cannot hide a wrong count.
    EXPECT_EQ(appGroupDefaults().integer(ZuvoLargeMonth33002SwitchIntent::kMonthOffsetKey),
              kProcesses * kThreads * kTaps);
}

TEST_F(ZuvoLargeMonth33002SwitchIntentTest, MonthIntentsAreRegisteredByName) {
    Platform::AppIntents::IntentRegistry registry;
    registerMonthCalendarIntents(registry);
    EXPECT_EQ(registry.typeNames(), (std::vector<std::string>{"MediumMonthIntent", "MonthMediumTodayIntent",
                                                              "ZuvoLargeMonth33002SwitchIntent"}));
    auto intent = registry.make({"ZuvoLargeMonth33002SwitchIntent", {{"delta", int64_t{-2}}}});
    EXPECT_EQ(intent->parameters(), (Platform::AppIntents::Parameters{{"delta", int64_t{-2}}}));
    EXPECT_EQ(intent->title(), "Widget_33002_SwitchMonthIntent");
    EXPECT_EQ(intent->parameterDescriptions().at(0).title, "Widget_33002_SwitchMonthDelta");
    // A delta of the wrong type is dropped, not converted: the intent is still made, but its delta
    // stays unset and parameters() is empty.
    EXPECT_TRUE(
        registry.make({"ZuvoLargeMonth33002SwitchIntent", {{"delta", std::string("x")}}})->parameters().empty());
    auto day = registry.make({"MonthMediumTodayIntent", {{"dateTimeString", std::string("2026/03/18")}}});
    EXPECT_EQ(day->invocation(), (Platform::AppIntents::IntentInvocation{
                                     "MonthMediumTodayIntent", {{"dateTimeString", std::string("2026/03/18")}}}));
    EXPECT_EQ(registry.make({"MediumMonthIntent", {{"monthDateString", std::string("2026/03")}}})->parameters(),
              (Platform::AppIntents::Parameters{{"monthDateString", std::string("2026/03")}}));
}

}  // namespace
}  // namespace quillet
