/*
 * Checks the configuration loaded for a fixed day from a suite that is empty, fully filled or
 * holding incomplete JSON. The values are written as literal JSON, so these tests also pin the
 * stored field names and the shape of a goal, which a round trip through the encoder would not.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayWidgetConfiguration.h"

#include <gtest/gtest.h>

#include "QuilletCore/TaskRulesCore/ZVPerfectDayStateStore.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::PropertyValue;

PropertyValue settingData(const std::string& json) {
    return PropertyValue::Data(json.begin(), json.end());
}

class ZVPerfectDayWidgetConfigurationTest : public ::testing::Test {
protected:
    testing::TestEnvironment environment;
    // Initialised after the environment, whose container it needs.
    Platform::UserDefaults& defaults = *Platform::UserDefaults::suite("perfect", environment.container());
};

TEST_F(ZVPerfectDayWidgetConfigurationTest, DefaultsWithoutAnyKey) {
    EXPECT_EQ(ZVPerfectDayWidgetConfiguration::load("2024-03-05", defaults),
              (ZVPerfectDayWidgetConfiguration{ZVPerfectDayGoal::allTasks(), true}));
}

TEST_F(ZVPerfectDayWidgetConfigurationTest, ReadsEveryValue) {
    defaults.set(kPerfectDayInstallationDefaultDayKey, "2024-03-01");
    defaults.set(kPerfectDayCelebrationKey, settingData(R"({"isEnabled":false,"updatedAt":1,"revisionID":"c"})"));
    defaults.set(kPerfectDayHandledLocalDayKey, "2024-03-04");
    defaults.set(kPerfectDayLiveCompletedTodayKey,
                 settingData(R"({"localDayIdentifier":"2024-03-04","completedTaskCount":2,"updatedAt":9})"));
    // The goal of 3 follows from the installation default day, 1 March, which is not after 5
    // March. The live count is for 4 March, not the requested day, and is still passed on;
    // comparing the days is left to the reader of the configuration.
    EXPECT_EQ(ZVPerfectDayWidgetConfiguration::load("2024-03-05", defaults),
              (ZVPerfectDayWidgetConfiguration{ZVPerfectDayGoal::taskCount(3), false, "2024-03-04", "2024-03-04", 2}));

    defaults.set(kPerfectDayGoalRevisionsKey,
                 settingData(R"([{"goal":{"type":"taskCount","count":6},"effectiveLocalDayIdentifier":"2024-03-02",)"
                          R"("updatedAt":1,"revisionID":"r"}])"));
    // A revision effective since 2 March now takes precedence over the default of 3.
    EXPECT_EQ(ZVPerfectDayWidgetConfiguration::load("2024-03-05", defaults).goal, ZVPerfectDayGoal::taskCount(6));
}

// Each value is valid JSON but lacks required fields. The whole value is then discarded: the
// stored false does not disable the celebration, and the live day is not kept without its count.
TEST_F(ZVPerfectDayWidgetConfigurationTest, UnreadableValuesGiveDefaults) {
    defaults.set(kPerfectDayCelebrationKey, settingData(R"({"isEnabled":false})"));
    defaults.set(kPerfectDayLiveCompletedTodayKey, settingData(R"({"localDayIdentifier":"2024-03-05"})"));
    auto configuration = ZVPerfectDayWidgetConfiguration::load("2024-03-05", defaults);
    EXPECT_TRUE(configuration.celebrationEnabled);
    EXPECT_EQ(configuration.liveCompletedTodayDayIdentifier, std::nullopt);
    EXPECT_EQ(configuration.liveCompletedTodayCount, std::nullopt);
}

}  // namespace
}  // namespace quillet
