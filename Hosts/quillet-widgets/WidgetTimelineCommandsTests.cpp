#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Hosts/quillet-widgets/PerformCommand.h"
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

// The parameters of the first button of the intent in a printed tree, depth first.
std::optional<nlohmann::ordered_json> firstButton(const nlohmann::ordered_json& node, const std::string& intent) {
    if (node.value("kind", "") == "Button" && node["properties"]["intent"] == intent) {
        return node["properties"]["parameters"];
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) {
            if (auto found = firstButton(child, intent)) return found;
        }
    }
    return std::nullopt;
}

TEST_F(WidgetTimelineCommands, AStripDayTappedThroughPerformIsTheNextTimelinesDay) {
    test.setNow("2026-03-19 09:00:00");  // a Thursday: its strip starts on Sunday the 15th
    auto before = widgetTimeline(ProviderRequest::timeline, "ZuvoMediumWeekNew22001Widget", std::nullopt);
    EXPECT_EQ(texts(before).front(), "Today");
    auto sunday = firstButton(before["entries"][0]["view"], "WeekMediumTodayIntent");
    ASSERT_TRUE(sunday);
    EXPECT_EQ((*sunday)["dateTimeString"], "2026/03/15");

    auto tap = performIntent("WeekMediumTodayIntent", {"dateTimeString=2026/03/15"});
    EXPECT_EQ(tap["reloads"], nlohmann::ordered_json::array({nullptr}));
    auto after = texts(widgetTimeline(ProviderRequest::timeline, "ZuvoMediumWeekNew22001Widget", std::nullopt));
    EXPECT_EQ(after.at(0), "Sunday");
    EXPECT_EQ(after.at(1), "(2026/03/15)");
}

TEST_F(WidgetTimelineCommands, UnknownKindsAndWidgetsWithoutProviderAreClearErrors) {
    EXPECT_THROW(widgetTimeline(ProviderRequest::timeline, "NoSuchWidget", std::nullopt), std::invalid_argument);
    EXPECT_THROW(widgetTimeline(ProviderRequest::timeline, "LockTodayWidget", std::nullopt), std::invalid_argument);
}

}  // namespace
}  // namespace quillet::hosts
