// Every check box a list widget draws shows a picture, on every skin the sample container and the skin tables
// name.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "Platform/Foundation/Files.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVZuvoWidgetSpecialStyle.h"
#include "QuilletWidgetExtension/CompactListWidgets/QuilletMedium2001View.h"
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLarge3001View.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "QuilletWidgetExtension/WidgetParts/QuilletSmallInAppView.h"
#include "SourcePaths.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;
namespace fs = std::filesystem;

// The skins of the sample's style rows and background list, the skins the list views' tables name, and the
// skins with a special style.
std::set<std::string> skinsToDraw() {
    // A set, because the sources overlap and each skin should be drawn once. A skin added to a
    // list view's table has to be added here by hand; the special styles and the sample's skins
    // are picked up below.
    std::set<std::string> skins = {
        // decorated
        "caisehuaxian", "yekongxingqiu", "jianyuebiji", "xiaokonglong", "plainnotes", "merrychrismas",
        "caihongxiangrikui", "lansehuaduo", "Galaxy", "Blossom", "FloralWhisper", "NeonBorder", "StickyNotes",
        "HalloweenBat", "HalloweenCastle", "BakeryShop", "ChristmasCheer", "CozyChristmas",
        // solid colours
        "blue", "pink", "green", "dark", "orange", "purple", "yellow", "red", "white",
        // scenes and textures
        "autumn", "clocktower", "darkcastle", "wintercabin", "christmaseve", "tower", "night_planet", "night_travel",
        "nightbeach", "celebrate", "sky", "santa_claus", "goldengate", "lighthouse", "mountfuji", "cuteotter",
        "grasspuppy", "green2Texture", "orangeScene", "pinkScene1", "bear", "purpleScene", "sunflower", "tennis",
        "windmill", "climbmountain", "autumn_puppy", "yellowflower", "afternoon_tea", "pinkchrismas", "ski",
        "astronaut", "campingnight", "springouting", "blueTexture"};
    for (const auto& [skin, style] : specialStyleTable()) skins.insert(skin);

    const fs::path sample = QUILLET_SAMPLE_CONTAINER;
    // Opened read-only so that the run cannot alter the sample. SQLiteCpp throws if the database
    // cannot be opened, which fails the test instead of quietly drawing fewer skins.
    SQLite::Database database((sample / "widgetStyle.db").string(), SQLite::OPEN_READONLY);
    SQLite::Statement rows(database, "SELECT skinId FROM ZVWidgetStyleModel WHERE skinId IS NOT NULL");
    while (rows.executeStep()) skins.insert(rows.getColumn(0).getString());
    // The read is limited to 1 << 20, or 1,048,576 bytes. The result is dereferenced at once, so
    // the file must be present and readable.
    auto backgrounds =
        nlohmann::json::parse(*Platform::Files::readCapped(sample / "widgetBackgroundJson.json", 1 << 20));
    for (const auto& background : backgrounds["widgetBackgroundModelArr"]) {
        // The key is spelled "skinID" here but "skinId" in the database. Entries without it are
        // skipped, since indexing would yield a null that cannot be converted to a string.
        if (background.contains("skinID")) skins.insert(background["skinID"].get<std::string>());
    }
    return skins;
}

// The images inside the task rows of a tree (the rows draw no other picture than their check boxes here).
std::vector<UI::View> rowImages(const UI::View& tree) {
    // Searching inside the row cells keeps header and background pictures out of the count. A new
    // row type must be added to this list, or its check boxes are not found and the count of two
    // fails. The images come grouped by row type, not in screen order.
    std::vector<UI::View> images;
    for (const char* row :
         {"QuilletMedium2001Cell", "QuilletMediumCaiSeHuaXian2001Cell", "QuilletSmallInAppCell",
          "QuilletSmallInAppCellCaiSeHuaXian", "QuilletLarge2001Cell", "QuilletLargeCaiSeHuaXian2001Cell"}) {
        for (const auto& cell : UI::findAll(tree, UI::byViewType(row))) {
            for (const auto& image : UI::findAll(cell, UI::byKind(UI::ViewKind::Image))) images.push_back(image);
        }
    }
    return images;
}

TEST(ListWidgetCheckBoxes, EveryCheckBoxHasAPictureOnEverySkin) {
    testing::TestEnvironment test;
    // One open and one finished task, so that both states of the check box are drawn.
    const ZVWidgetArrModel tasks{
        .widgetModelArr = {{.title = "open", .createTime = 1}, {.title = "done", .createTime = 2, .isFinish = true}}};
    const auto skins = skinsToDraw();
    // The names written out in skinsToDraw() come to 18 + 9 + 35 = 62, so this bound holds even if
    // the other sources add nothing new.
    ASSERT_GT(skins.size(), 60u);
    for (const auto& skin : skins) {
        // Gives each view its own style object. The lambda reads the loop's current skin by
        // reference, so it is valid only within this pass.
        auto style = [&](const char* widgetId) {
            auto row = std::make_shared<ZVWidgetStyleModel>();
            row->skinId = skin;
            row->widgetid = widgetId;
            row->listType = "1";
            // Keeps the finished task in the list; without its row there would be one picture
            // instead of two.
            row->showCompletedTask = true;
            return row;
        };
        const std::vector<std::pair<std::string, UI::View>> views = {
            {"12001",
             UI::Embed(QuilletMedium2001View{.widgetStyleModel = style("12001"), .widgetModelArrModel = tasks})},
            {"11001",
             UI::Embed(QuilletSmallInAppView{.widgetStyleModel = style("11001"), .widgetModelArrModel = tasks})},
            {"11001_App",
             UI::Embed(QuilletSmallInAppView{.widgetStyleModel = style("11001_App"), .widgetModelArrModel = tasks})},
            {"13001",
             UI::Embed(QuilletLarge3001View{.widgetStyleModel = style("13001"), .widgetModelArrModel = tasks})},
        };
        // The same views are resolved again for each system version, so the version must be set
        // before resolveAt runs.
        for (int version : {16, 17}) {
            test.env().systemVersion = {version, 0};
            for (const auto& [widget, view] : views) {
                auto images = rowImages(testing::resolveAt(view, {364, 382}));
                // Checking the count first matters: with no images found, the loop below would
                // pass without testing anything.
                EXPECT_EQ(images.size(), 2u) << skin << " in " << widget << " on " << version;
                for (const auto& image : images) {
                    // An expectation rather than an assertion, so one run reports each failing
                    // combination of skin, widget and version along with the picture's name.
                    EXPECT_FALSE(image.as<UI::Image>()->isEmpty())
                        << skin << " in " << widget << " on " << version << ": " << image.as<UI::Image>()->name();
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillet
