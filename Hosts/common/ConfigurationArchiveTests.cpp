/*
 * Checks how a JSON file reaches an intent: values that are taken, values a parameter cannot use,
 * and files that are refused whole. The fixture writes the file into its test environment's
 * container, and applyConfigurationArchive then loads it from the returned path.
 */
#include "Hosts/common/ConfigurationArchive.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "QuilletCore/WidgetDataLayer/Configuration/ConfigurationIntents.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

class ConfigurationArchive : public ::testing::Test {
protected:
    // Each call writes the same config.json, so a path returned earlier leads to the newest bytes.
    std::string write(const std::string& bytes) {
        environment.writeFile("config.json", bytes);
        return (environment.container() / "config.json").string();
    }
    testing::TestEnvironment environment;
};

TEST_F(ConfigurationArchive, FillsTheWidgetsIntent) {
    // Enumerations are archived as numbers: the 3 comes back as FontSize::large, and isLight 0 as
    // false.
    auto path = write(R"({"intent": "Custom33002ConfigurationIntent", "parameters": {
        "dynamicBackground": {"identifier": "Galaxy", "displayString": "Galaxy",
                              "properties": {"skinId": "Galaxy", "isLight": 0}},
        "dynamicFontSize": 3, "dynamicShowCompleted": true, "dynamicList": 2}})");
    Custom33002ConfigurationIntent intent;
    applyConfigurationArchive(intent, path);
    ASSERT_TRUE(intent.dynamicBackground());
    EXPECT_EQ(intent.dynamicBackground()->skinId(), "Galaxy");
    EXPECT_FALSE(intent.dynamicBackground()->isLightSkin());
    EXPECT_EQ(intent.dynamicFontSize(), FontSize::large);
    EXPECT_TRUE(intent.dynamicShowCompleted()->boolValue());
    EXPECT_FALSE(intent.value("dynamicList")) << "the 33002 intent has no list parameter";
}

TEST_F(ConfigurationArchive, UnusableValuesStayUnset) {
    // One wrong type does not refuse the archive. It also loads without an "intent" name and with
    // the extra "note".
    auto path = write(R"({"parameters": {"dynamicFontSize": "large", "dynamicCategory": 5}, "note": "x"})");
    Custom12001ConfigurationIntent intent;
    applyConfigurationArchive(intent, path);
    EXPECT_EQ(intent.dynamicFontSize(), FontSize::unspecified);
    EXPECT_FALSE(intent.dynamicCategory());
}

TEST_F(ConfigurationArchive, UnusableFilesAreClearErrors) {
    // The four files fail in turn at reading, at parsing (cut short), and twice at restoring (an
    // array, another intent's name).
    Custom12001ConfigurationIntent intent;
    EXPECT_THROW(applyConfigurationArchive(intent, (environment.root() / "missing.json").string()),
                 std::invalid_argument);
    EXPECT_THROW(applyConfigurationArchive(intent, write("{\"parameters\": ")), std::invalid_argument);
    EXPECT_THROW(applyConfigurationArchive(intent, write("[]")), std::invalid_argument);
    EXPECT_THROW(applyConfigurationArchive(intent, write(R"({"intent": "CustomNOConfigurationIntent"})")),
                 std::invalid_argument);
}

}  // namespace
}  // namespace quillet::hosts
