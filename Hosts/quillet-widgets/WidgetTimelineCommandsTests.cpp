#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

// The texts of every Text node in a printed tree, depth first.
void collectTexts(const nlohmann::ordered_json& node, std::vector<std::string>& texts) {
    if (node.value("kind", "") == "Text") texts.push_back(node["properties"]["text"]);
    if (node.contains("children")) {
        for (const auto& child : node["children"]) collectTexts(child, texts);
    }
}

std::vector<std::string> texts(const nlohmann::ordered_json& output) {
    std::vector<std::string> found;
    collectTexts(output["entries"][0]["view"], found);
    return found;
}

class WidgetTimelineCommands : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        WidgetManager::emptyTaskDocumentReaderCaches();
    }
    void TearDown() override { WidgetManager::emptyTaskDocumentReaderCaches(); }
    testing::TestEnvironment test;
};

TEST_F(WidgetTimelineCommands, TimelinePrintsEntriesPolicyReloadsAndEvents) {
    auto output = widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt);
    ASSERT_EQ(output["entries"].size(), 1u);
    EXPECT_EQ(output["entries"][0]["date"], "2026-03-15T11:00:00+01:00");
    EXPECT_EQ(output["policy"]["after"], "2026-03-16T00:00:00+01:00");
    EXPECT_EQ(output["reloads"], nlohmann::ordered_json::array());
    ASSERT_EQ(output["events"].size(), 1u);
    EXPECT_EQ(output["events"][0]["eventName"], "12001");
    EXPECT_EQ(output["events"][0]["eventId"], 1773568800);
    EXPECT_EQ(widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", std::nullopt)["events"].size(), 1u)
        << "only this request's events";
    // An empty container: the first-use sample rows, resolved at the device's medium size.
    auto shown = texts(output);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Tap + to add a task"), shown.end());
}

TEST_F(WidgetTimelineCommands, PlaceholderAndSnapshotHaveNoReloadDate) {
    for (auto request : {ProviderRequest::placeholder, ProviderRequest::snapshot}) {
        auto output = widgetTimeline(request, "ZuvoQuickCapture41001Widget", std::nullopt);
        EXPECT_TRUE(output["policy"]["after"].is_null());
        EXPECT_EQ(output["events"], nlohmann::ordered_json::array());
        auto shown = texts(output);
        EXPECT_EQ(shown, (std::vector<std::string>{"Capture a task"}));
    }
}

TEST_F(WidgetTimelineCommands, ConfigurationArchiveReachesTheProvider) {
    test.writeFile("config.json", R"({"parameters": {"dynamicList": 2, "dynamicCategory":
        {"identifier": "w", "displayString": "Work", "properties": {"categoryname": "Work"}}}})");
    appGroupDefaults().set("12001", true);
    auto output =
        widgetTimeline(ProviderRequest::timeline, "ZuvoMedium12001Widget", (test.container() / "config.json").string());
    auto shown = texts(output);
    EXPECT_EQ(shown.front(), "Work");
}

TEST_F(WidgetTimelineCommands, UnknownKindsAndWidgetsWithoutProviderAreClearErrors) {
    EXPECT_THROW(widgetTimeline(ProviderRequest::timeline, "NoSuchWidget", std::nullopt), std::invalid_argument);
    EXPECT_THROW(widgetTimeline(ProviderRequest::timeline, "LockTodayWidget", std::nullopt), std::invalid_argument);
}

}  // namespace
}  // namespace quillet::hosts
