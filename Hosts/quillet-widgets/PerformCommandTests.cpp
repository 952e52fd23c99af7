#include "Hosts/quillet-widgets/PerformCommand.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

const std::string kTask =
    R"({"schemaVersion":3,"widgetModelArr":[{"title":"A","createTime":7,"triggerTime":1773572400}]})";

TEST(PerformCommand, CompletesATaskAndListsTheReloads) {
    testing::TestEnvironment environment;
    environment.writeFile("widgetTaskJson.json", kTask);
    auto output = performIntent("ZVWidgetTaskCompletionIntent",
                                {"taskCreateTime=7", "targetIsFinish=true", "occurrenceTriggerTime=1773572400"});
    EXPECT_EQ(output["result"], nlohmann::ordered_json::object());
    EXPECT_TRUE(output["error"].is_null());
    ASSERT_EQ(output["reloads"].size(), 22u);
    EXPECT_EQ(output["reloads"][0], "QuilletSmallWidget");
    EXPECT_EQ(output["reloads"][21], "LockAddTaskWidget");
    EXPECT_EQ(output.dump().substr(0, 30), R"({"result":{},"error":null,"rel)");
}

TEST(PerformCommand, ReportsTheIntentsErrorAndResult) {
    testing::TestEnvironment environment;
    environment.env().isiOSAppOnMac = true;
    environment.removeSharedContainer();
    auto failed = performIntent("ZVWidgetLastTaskCompletionIntent", {"taskCreateTime=7"});
    EXPECT_EQ(failed.dump(), R"({"result":null,"error":{"domain":"ZVMacWidgetMutation","code":1},"reloads":[]})");

    auto opened = performIntent("OpenContainerAction", {});
    EXPECT_EQ(opened.dump(), R"({"result":{"openURL":"https://cdn.marrowick.com"},"error":null,"reloads":[]})");
}

TEST(PerformCommand, RefusesUnknownIntentsAndUnusableParameters) {
    testing::TestEnvironment environment;
    for (const auto& [intent, parameters] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"NoSuchIntent", {}},
             {"ZVWidgetTaskCompletionIntent", {"taskCreateTime"}},
             {"ZVWidgetTaskCompletionIntent", {"taskCreateTime=seven"}},
             {"ZVWidgetTaskCompletionIntent", {"targetIsFinish=1"}},
             {"ZVWidgetTaskCompletionIntent", {"color=red"}},
         }) {
        EXPECT_THROW(performIntent(intent, parameters), std::invalid_argument) << intent;
    }
}

}  // namespace
}  // namespace quillet::hosts
