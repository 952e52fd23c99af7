#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Hosts/common/SampleContainerTestSupport.h"
#include "Hosts/quillet-intents/OptionsCommand.h"
#include "Hosts/quillet-widgets/WidgetCommands.h"
#include "Hosts/quillet-widgets/WidgetTimelineCommands.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

using Json = nlohmann::ordered_json;

// Skin pictures fill a widget; the programs' icons are at most 24 points (72 pixels).
constexpr int64_t kSmallestSkinPicturePixels = 200;

bool drawsSkinPicture(const Json& node) {
    if (node.value("kind", "") == "Image") {
        const auto& image = node["properties"];
        if (image.value("source", "") == "bitmap" && image.value("pixelWidth", 0) >= kSmallestSkinPicturePixels) {
            return true;
        }
    }
    if (!node.contains("children")) return false;
    for (const auto& child : node["children"]) {
        if (drawsSkinPicture(child)) return true;
    }
    return false;
}

// A background option names a picture when it carries an image name; the colour skins carry none.
bool namesPicture(const Json& option) {
    const auto& properties = option["properties"];
    for (const char* key : {"widgetBgSmall", "widgetBgMedium", "widgetBgLagre", "widgetCustomBgImage"}) {
        if (properties.contains(key) && properties[key].is_string() && !properties[key].get<std::string>().empty()) {
            return true;
        }
    }
    return false;
}

// Every picture background the intents extension offers a widget draws its picture there, on the bundled
// sample: each widget's timeline, configured with each such background, shows a skin picture.
TEST(OfferedBackgroundPictures, EveryOfferedPictureBackgroundDrawsOnItsWidget) {
    testing::TestEnvironment test;
    useSampleContainer(test);
    const auto config = test.root() / "config.json";

    size_t drawn = 0;
    for (const auto& widget : widgetList()) {
        if (!widget["kind"].is_string() || !widget["intent"].is_string()) continue;
        const std::string kind = widget["kind"], intent = widget["intent"];
        if (intent == "QuilletViewSmallIntent") continue;  // the lock-screen widgets take no background
        const auto offered = optionQuery(intent, "dynamicBackground", std::nullopt);
        for (const auto& section : offered["sections"]) {
            for (const auto& option : section["items"]) {
                if (!namesPicture(option)) continue;
                std::ofstream(config) << Json{{"intent", intent},
                                              {"parameters",
                                               {{"dynamicBackground",
                                                 {{"identifier", option["identifier"]},
                                                  {"displayString", option["displayString"]},
                                                  {"properties", option["properties"]}}}}}}
                                             .dump();
                auto timeline = widgetTimeline(ProviderRequest::timeline, kind, config.string());
                EXPECT_TRUE(drawsSkinPicture(timeline["entries"][0]["view"]))
                    << kind << " with the background " << option["identifier"];
                ++drawn;
            }
        }
    }
    EXPECT_GE(drawn, 60u) << "sixteen widgets, two to eight picture backgrounds each";
}

}  // namespace
}  // namespace quillet::hosts
