/*
 * Performs intents inside a fresh TestEnvironment and compares the printed JSON, often as a whole
 * dump so that key order and extra keys count too. The first tests pin the result, error and
 * reload fields for success, failure and refusal. The last one closes the loop: it renders a
 * timeline, finds a button in the view tree, passes its intent and parameters to performIntent,
 * and renders again. Nothing is handed from one call to the next, so the second timeline can only
 * show the tap through what the environment stored.
 */
#include "Hosts/quillet-widgets/PerformCommand.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

// The completion tests address this one task: createTime 7 matches taskCreateTime=7 and
// triggerTime matches occurrenceTriggerTime.
const std::string kTask =
    R"({"schemaVersion":3,"widgetModelArr":[{"title":"A","createTime":7,"triggerTime":1773572400}]})";

TEST(PerformCommand, CompletesATaskAndListsTheReloads) {
    testing::TestEnvironment environment;
    environment.writeFile("widgetTaskJson.json", kTask);
    auto output = performIntent("ZVWidgetTaskCompletionIntent",
                                {"taskCreateTime=7", "targetIsFinish=true", "occurrenceTriggerTime=1773572400"});
    // An empty object means the intent succeeded without a URL to open; a failed intent prints
    // null here instead.
    EXPECT_EQ(output["result"], nlohmann::ordered_json::object());
    EXPECT_TRUE(output["error"].is_null());
    // The size is asserted before indexing, and entries 0 and 21 then pin both ends of the ordered
    // list of 22.
    ASSERT_EQ(output["reloads"].size(), 22u);
    EXPECT_EQ(output["reloads"][0], "QuilletSmallWidget");
    EXPECT_EQ(output["reloads"][21], "LockAddTaskWidget");
    // The first 30 characters stop inside the "reloads" key, so this checks the order of the three
    // keys without spelling out the reload list.
    EXPECT_EQ(output.dump().substr(0, 30), R"({"result":{},"error":null,"rel)");
}

// Both calls share one environment, so the second also shows that the error of the first does not
// carry over into a later result.
TEST(PerformCommand, ReportsTheIntentsErrorAndResult) {
    testing::TestEnvironment environment;
    environment.env().isiOSAppOnMac = true;
    environment.removeSharedContainer();
    auto failed = performIntent("ZVWidgetLastTaskCompletionIntent", {"taskCreateTime=7"});
    // Comparing the whole dump also proves that this error has no "description" key, which the
    // unreadable document's error below does have.
    EXPECT_EQ(failed.dump(), R"({"result":null,"error":{"domain":"ZVMacWidgetMutation","code":1},"reloads":[]})");

    auto opened = performIntent("OpenContainerAction", {});
    EXPECT_EQ(opened.dump(), R"({"result":{"openURL":"https://cdn.marrowick.com"},"error":null,"reloads":[]})");
}

// A completion that cannot read a document says which one.
TEST(PerformCommand, ACompletionNamesTheDocumentItCannotRead) {
    testing::TestEnvironment environment;
    environment.writeFile("widgetTaskJson.json", kTask);
    // The text ends after the opening bracket, so the file exists but is not valid JSON. The other
    // document is intact, which makes the file name in the error meaningful.
    environment.writeFile("widget30TaskJson.json", R"({"schemaVersion":3,"widgetModelArr":[)");
    auto output = performIntent("ZVWidgetTaskCompletionIntent",
                                {"taskCreateTime=7", "targetIsFinish=true", "occurrenceTriggerTime=1773572400"});
    EXPECT_EQ(output["error"].dump(),
              R"({"domain":"ZVWidgetTaskDocuments","code":3,"description":"widget30TaskJson.json cannot be read"})");
    EXPECT_TRUE(output["result"].is_null());
}

// Each row breaks a different rule: an unknown intent, a parameter without "=", a word for an
// integer, "1" for a boolean that must be "true" or "false", and a name the intent does not
// declare.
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

// Every object of a printed tree with the given kind, depth first (children, modifiers' views, properties).
void collect(const nlohmann::ordered_json& node, const std::string& kind, std::vector<nlohmann::ordered_json>& found) {
    // The is_object test has to come first because value() throws on arrays and scalars. An object
    // without a "kind" yields the empty text and so does not match.
    if (node.is_object() && node.value("kind", "") == kind) found.push_back(node);
    // Iterating an object visits its values, so this one loop descends through arrays and named
    // properties alike. A node is stored before its descendants, which keeps the outermost match
    // first.
    if (node.is_structured()) {
        for (const auto& child : node) collect(child, kind, found);
    }
}

std::vector<nlohmann::ordered_json> nodes(const nlohmann::ordered_json& output, const std::string& kind) {
    std::vector<nlohmann::ordered_json> found;
    // Only the first entry's view is searched. The output is const, so operator[] cannot add a
    // missing key: the caller must pass a timeline document with at least one entry.
    collect(output["entries"][0]["view"], kind, found);
    return found;
}

bool shows(const nlohmann::ordered_json& output, const std::string& text) {
    for (const auto& node : nodes(output, "Text")) {
        // The whole text must be equal; a longer text that merely contains the wanted one does not
        // count.
        if (node["properties"]["text"] == text) return true;
    }
    return false;
}

// A button's intent with its parameters as `perform` takes them.
std::vector<std::string> parametersOf(const nlohmann::ordered_json& button) {
    std::vector<std::string> parameters;
    for (const auto& [name, value] : button["properties"]["parameters"].items()) {
        // dump() writes a number or boolean just as performIntent parses it, for example 3 as
        // "delta=3". A text would keep its JSON quotes, so the helper suits buttons with integer
        // and boolean parameters.
        parameters.push_back(name + "=" + value.dump());
    }
    return parameters;
}

// The today-next arrows and the week switch run through `perform`, and the next timeline shows their effect.
TEST(PerformCommand, SummaryButtonsShowInTheNextTimeline) {
    testing::TestEnvironment environment;
    environment.writeFile(
        "widgetV394Projection.json",
        R"({"schemaVersion": 1, "updateTime": 0, "todayKey": "20260315", "todayCompletedCount": 0,
            "recentCompletionDays": [], "recentCompletionCategories": [], "weekDays": [], "todayTasks": [
            {"title": "First", "triggerTime": 0, "occurrenceTriggerTime": 0, "createTime": 1, "isFinished": false,
             "isOnlyDay": false, "categoryName": "", "categoryColor": "", "sortIndex": 0, "eventID": "", "repeatType": 0},
            {"title": "Second", "triggerTime": 0, "occurrenceTriggerTime": 0, "createTime": 2, "isFinished": false,
             "isOnlyDay": false, "categoryName": "", "categoryColor": "", "sortIndex": 1, "eventID": "", "repeatType": 0}]})");
    auto before = widgetTimeline(ProviderRequest::timeline, "ZuvoTodayNext11004Widget", std::nullopt);
    EXPECT_TRUE(shows(before, "First"));
    // at(0) throws when the view has no button, where operator[] would be undefined. The first
    // button in depth-first order has to be the one that moves to the next task, which the intent
    // check below confirms.
    auto next = nodes(before, "Button").at(0);
    EXPECT_EQ(next["properties"]["intent"], "ZVWidgetV394TodayNextSwitchIntent");
    auto performed = performIntent(next["properties"]["intent"], parametersOf(next));
    EXPECT_EQ(performed.dump(), R"({"result":{},"error":null,"reloads":["ZuvoTodayNext11004Widget"]})");
    // A new timeline is requested because the performed intent prints no view; "Second" appears
    // only if the switch was stored and read back.
    EXPECT_TRUE(shows(widgetTimeline(ProviderRequest::timeline, "ZuvoTodayNext11004Widget", std::nullopt), "Second"));

    EXPECT_TRUE(shows(widgetTimeline(ProviderRequest::timeline, "ZuvoWeekView22002Widget", std::nullopt), "MAR, 2026"));
    // Counted in weeks from todayKey 20260315, a delta of 3 leads to 5 April, far enough to change
    // the month in the heading. A delta of 1 would reach 22 March and leave the heading as it was.
    performIntent("ZVWidgetV394WeekSwitchIntent", {"delta=3"});
    EXPECT_TRUE(shows(widgetTimeline(ProviderRequest::timeline, "ZuvoWeekView22002Widget", std::nullopt), "APR, 2026"));
    // The reset must name the week widget alone in its reloads, and the timeline after it must be
    // back at the month shown before the switch.
    EXPECT_EQ(performIntent("ZVWidgetV394WeekResetIntent", {})["reloads"],
              nlohmann::ordered_json::array({"ZuvoWeekView22002Widget"}));
    EXPECT_TRUE(shows(widgetTimeline(ProviderRequest::timeline, "ZuvoWeekView22002Widget", std::nullopt), "MAR, 2026"));
}

}  // namespace
}  // namespace quillet::hosts
