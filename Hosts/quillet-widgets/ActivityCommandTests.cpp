/*
 * Checks activityPresentation by calling it directly, on sample files and on small states written
 * for the case at hand. The samples cover the structure of the output, its exact list of links and
 * some of its texts; the written states cover refusals, which must come as std::invalid_argument.
 * Texts are picked out of the returned JSON by walking its children, so the tests depend on the
 * output format and not on the view types.
 */
#include "Hosts/quillet-widgets/ActivityCommand.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

using Json = nlohmann::ordered_json;

const std::string kSamples = std::string(QUILLET_SAMPLE_CONTAINER) + "/../activity/";

// The texts of every Text node in a printed tree, depth first.
void collectActivityTexts(const Json& node, std::vector<std::string>& texts) {
    // A node without a kind is treated as having an empty one instead of throwing, and the walk
    // still goes on to its children.
    if (node.value("kind", "") == "Text" && node["properties"].contains("text")) {
        texts.push_back(node["properties"]["text"]);
    }
    if (node.contains("children")) {
        for (const auto& child : node["children"]) collectActivityTexts(child, texts);
    }
}

std::vector<std::string> activityTexts(const Json& tree) {
    std::vector<std::string> found;
    collectActivityTexts(tree, found);
    return found;
}

class ActivityCommand : public ::testing::Test {
protected:
    // Each call overwrites the same state.json, so two different contents cannot be held at once:
    // a second call also changes what an earlier returned path leads to.
    std::string stateFile(const std::string& json) const {
        test.writeFile("state.json", json);
        return (test.container() / "state.json").string();
    }
    testing::TestEnvironment test;  // 2026-03-15 10:00 UTC
};

TEST_F(ActivityCommand, TheSamplesPrintEveryPresentationAndTheirLinks) {
    struct Case {
        const char* sample;
        std::vector<std::string> links;
        std::vector<std::string> compactLeading;  // its texts
    };
    // The links are compared in order, each listed once. The empty text list for resting.json is a
    // check too: it fails if the compact leading view contains a Text node.
    for (const auto& c : std::vector<Case>{
             {"focusing.json",
              {"quillet://pushTomatoZong", "quillet://pauseisland", "quillet://stopisland",
               "quillet://pushTomatoZongIsLand"},
              {"00:00"}},
             {"resting.json",
              {"quillet://pushTomatoZong", "quillet://continueislandrestscreen", "quillet://pushTomatoZongIsLand",
               "quillet://continueisland"},
              {}},
             {"completed.json", {"quillet://pushTomatoZong", "quillet://pushTomatoZongIsLand"}, {"Done"}},
         }) {
        SCOPED_TRACE(c.sample);
        auto output = activityPresentation(kSamples + c.sample, kSamples + "attributes.json");
        EXPECT_EQ(output["links"], Json(c.links));
        const auto& island = output["dynamicIsland"];
        for (const char* region : {"leading", "trailing", "bottom"}) EXPECT_TRUE(island["expanded"].contains(region));
        for (const char* view : {"compactLeading", "compactTrailing", "minimal"}) EXPECT_TRUE(island[view].is_object());
        EXPECT_EQ(island["keylineTint"]["alpha"], 1.0);
        EXPECT_TRUE(output["lockScreen"].is_object());
        EXPECT_EQ(activityTexts(island["compactLeading"]), c.compactLeading) << "the focusing sample's end has passed";
    }
    EXPECT_EQ(activityTexts(activityPresentation(kSamples + "completed.json", std::nullopt)["lockScreen"]),
              (std::vector<std::string>{"Focus complete", "You focused for 30 minutes. Well done!"}));
}

TEST_F(ActivityCommand, AStateThatDoesNotDecodeIsAnErrorWithItsReason) {
    for (const auto& [json, reason] : std::vector<std::pair<std::string, std::string>>{
             {R"({"timingMode": "lap"})", "timingMode"},
             {R"({"deliveryTimer": [2, 1]})", "deliveryTimer"},
             {"[]", "not a JSON object"},
             {"{", "not JSON"},
         }) {
        // Reaching ADD_FAILURE means that nothing was thrown. The reason must appear in the
        // message, which ties each refusal to its own cause.
        try {
            activityPresentation(stateFile(json), std::nullopt);
            ADD_FAILURE() << json;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(activityPresentation(stateFile("{}"), stateFile("{}")), std::invalid_argument) << "no name";
    EXPECT_THROW(activityPresentation(kSamples + "missing.json", std::nullopt), std::invalid_argument);
    // Leading spaces are valid JSON, so it is the length, 5002 bytes, that has to be refused.
    EXPECT_THROW(activityPresentation(stateFile(std::string(5000, ' ') + "{}"), std::nullopt), std::invalid_argument);
}

TEST_F(ActivityCommand, BelowSeventeenTheBundleHasNoLiveActivity) {
    // The version must be set before the call, because the bundle's entries are looked up during
    // it.
    test.env().systemVersion = {16, 4};
    EXPECT_THROW(activityPresentation(stateFile("{}"), std::nullopt), std::invalid_argument);
}

}  // namespace
}  // namespace quillet::hosts
