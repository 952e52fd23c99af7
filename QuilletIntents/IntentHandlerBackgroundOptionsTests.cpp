/*
 * Checks which skins the background query offers, in which section and order, and what an option
 * carries. Most tests write a skin document, in two cases with a settings value, then run the
 * whole query for an intent class and compare the ids of both sections; one builds options
 * directly from hand-made records. Document and settings must be in place before the query runs,
 * because it asks for both on each call.
 */
#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletIntents/IntentHandler.h"
#include "QuilletIntents/PreviewTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Ids = std::vector<std::string>;
using M = ZVWidgetBackgroundModel;

class BackgroundOptionsTest : public ::testing::Test {
protected:
    // Previews are looked up in memory before they are drawn, so one left by an earlier test could
    // otherwise be returned here.
    BackgroundOptionsTest() { testing::forgetPreviewsInMemory(); }

    // The argument is the inside of the JSON array: records separated by commas, without the
    // brackets.
    void writeDocument(const std::string& records) {
        environment.writeFile("widgetBackgroundJson.json", R"({"widgetBackgroundModelArr": [)" + records + "]}");
    }
    BackgroundOptionsRequest request(const char* intentType) const {
        // handledIntent gives null for an unknown class and is dereferenced here, so tests must
        // pass the name of a handled intent.
        return handler.backgroundRequest(*IntentHandler::handledIntent(intentType));
    }
    // The skin ids of the two sections.
    std::pair<Ids, Ids> sections(const char* intentType) const {
        auto collection = IntentHandler::backgroundOptions(request(intentType));
        // A wrong count does not stop the test here; a missing section then makes at() below
        // throw.
        EXPECT_EQ(collection.sections().size(), 2u);
        std::pair<Ids, Ids> ids;
        for (const auto& option : collection.sections().at(0).items) ids.first.push_back(*option.identifier());
        for (const auto& option : collection.sections().at(1).items) ids.second.push_back(*option.identifier());
        return ids;
    }
    DynamicBackgroundType option(const char* intentType, const std::string& id) const {
        for (const auto& option : IntentHandler::backgroundOptions(request(intentType)).allItems()) {
            if (option.identifier() == id) return option;
        }
        // The failure is recorded and a placeholder returned, so the caller's remaining
        // expectations still run.
        ADD_FAILURE() << id << " is not offered";
        return DynamicBackgroundType(id, "");
    }

    // Members are constructed in this order, so the environment and the console capture exist
    // before the handler and outlive it.
    testing::TestEnvironment environment;
    Platform::Console::Capture console;
    IntentHandler handler;
};

TEST_F(BackgroundOptionsTest, DocumentRecordsAndDuplicates) {
    appGroupDefaults().set("33002_App", "mint, sky");
    writeDocument(R"(
        {"skinID": "blue", "showName": "first blue", "themeType": 0},
        {"skinID": "paper", "themeType": 2},
        {"skinID": "rose", "showName": "first rose", "themeType": 2},
        {"skinID": "rose", "showName": "second rose", "themeType": 1},
        {"skinID": "rose", "showName": "third rose", "themeType": 1},
        {"skinID": "", "themeType": 1},
        {"themeType": 1},
        {"skinID": "blue", "showName": "second blue", "themeType": 0},
        {"skinID": "mint", "showName": "Mint", "themeType": 1},
        {"skinID": "white", "themeType": 2}
    )");
    // white: preferred, but its only record is theme type 2; blue: preferred, from its later record; sky: a
    // built-in cover skin, not Galaxy; rose: not preferred, from the first record that passes the skips.
    auto [first, second] = sections("Custom33002ConfigurationIntent");
    EXPECT_EQ(first, (Ids{"sunflower", "blue", "Galaxy", "mint"}));
    EXPECT_EQ(second, (Ids{"rose"}));
    // The display name tells which duplicate was used: a preferred id takes its last record
    // through the index, hence the second blue.
    EXPECT_EQ(option("Custom33002ConfigurationIntent", "blue").displayString(), "second blue");
    // The first rose is rejected without being marked as offered, the second is accepted, and the
    // third is then a repeat.
    EXPECT_EQ(option("Custom33002ConfigurationIntent", "rose").displayString(), "second rose");
    EXPECT_EQ(option("Custom33002ConfigurationIntent", "mint").displayString(), "Mint");
}

TEST_F(BackgroundOptionsTest, SectionOneHoldsFourInPreferenceOrder) {
    appGroupDefaults().set("11004_App", "mint,sky");
    // white, blue and sunflower have no record here and come from the built-in ones. The document
    // lists rose, sky, mint, but the preferred pass runs first, so section 2 reads mint, sky,
    // rose.
    writeDocument(R"({"skinID": "rose", "themeType": 1}, {"skinID": "sky", "themeType": 1},
                     {"skinID": "mint", "themeType": 1}, {"skinID": "dark", "themeType": 0})");
    // The fifth and sixth accepted preferred ids go to section 2, ahead of the ids only the document has.
    EXPECT_EQ(sections("Custom11004ConfigurationIntent"),
              (std::pair<Ids, Ids>{{"white", "blue", "dark", "sunflower"}, {"mint", "sky", "rose"}}));

    // white's last record is skipped, so white arrives in the second pass, last, and is sorted to its place.
    appGroupDefaults().remove("11004_App");
    // The index holds white's theme type 2 record, so the first pass rejects it and fills only
    // three places. The theme type 0 record then takes the fourth.
    writeDocument(R"({"skinID": "white", "themeType": 0}, {"skinID": "white", "themeType": 2})");
    EXPECT_EQ(sections("Custom11004ConfigurationIntent"),
              (std::pair<Ids, Ids>{{"white", "blue", "dark", "sunflower"}, {}}));
}

TEST_F(BackgroundOptionsTest, GalaxyAndWhiteRules) {
    writeDocument(R"({"skinID": "Galaxy", "themeType": 4}, {"skinID": "white", "themeType": 1})");
    // TextureGrid is not in the document: it is a preferred skin with a built-in record that
    // arrives once section 1 is full, so it precedes the document's own skins.
    EXPECT_EQ(sections("Custom11002ConfigurationIntent").second, (Ids{"TextureGrid", "white"}))
        << "a theme type 4 Galaxy is skipped";
    EXPECT_EQ(sections("Custom11001ConfigurationIntent").second, (Ids{"TextureGrid", "Galaxy", "white"}));
    EXPECT_EQ(sections("Custom11003ConfigurationIntent"), (std::pair<Ids, Ids>{{"sunflower"}, {}}))
        << "white is skipped whatever its theme type";

    // The same two ids with other theme types: the Galaxy exclusion applies to theme type 4 alone,
    // while the white exclusion looks only at the id.
    writeDocument(R"({"skinID": "Galaxy", "themeType": 3}, {"skinID": "white", "themeType": 0})");
    EXPECT_EQ(sections("Custom11002ConfigurationIntent").second, (Ids{"TextureGrid", "Galaxy", "white"}))
        << "a theme type 3 Galaxy is offered";
    // Section 1 has three free places, yet Galaxy goes to section 2 because it is not a preferred
    // skin of this intent.
    EXPECT_EQ(sections("Custom11003ConfigurationIntent"), (std::pair<Ids, Ids>{{"sunflower"}, {"Galaxy"}}));
}

TEST_F(BackgroundOptionsTest, OptionCarriesTheRecordsColoursAndImageNames) {
    auto request12001 = request("Custom12001ConfigurationIntent");
    M record{.skinID = "sky",
             .chPrimary = "#112233",
             .chbg = "#445566",
             .chText = "#778899",
             .widgetBgColor = "#AABBCC",
             .widgetThemeBgImage = "widget_sky_currentWidgetId_bgimage",
             .coverImg = "skin_cover_sky",
             .widgetBgSmall = "s",
             .themeType = 1,
             .widgetBgLagre = "l",
             .widgetBgMedium = "m",
             .showName = "Sky"};
    // Called directly, so neither the document nor the offering rules take part.
    auto option = IntentHandler::makeBackgroundOption(record, "sky", request12001);
    EXPECT_EQ(option.identifier(), "sky");
    EXPECT_EQ(option.displayString(), "Sky");
    EXPECT_EQ(option.subtitle(), std::nullopt);
    EXPECT_EQ(option.skinId(), "sky");
    EXPECT_EQ(option.chPrimary(), "#112233");
    EXPECT_EQ(option.chText(), "#778899");
    EXPECT_EQ(option.widgetBgColor(), "#AABBCC");
    EXPECT_EQ(option.widgetBgSmall(), "s");
    EXPECT_EQ(option.widgetBgLagre(), "l");
    EXPECT_EQ(option.widgetBgMedium(), "m");
    EXPECT_EQ(option.widgetCustomBgImage(), "widget_sky_currentWidgetId_bgimage");
    EXPECT_EQ(option.isLight(), Platform::Intents::Number(1)) << "absent is light";
    // The nine are the skin id, three colours, the light flag and four image names.
    EXPECT_EQ(option.properties().size(), 9u) << "chbg and coverImg are not copied";
    // Must stop the test on failure, since the next line dereferences the image.
    ASSERT_TRUE(option.displayImage());
    // The pixel is chPrimary "#112233" with full alpha in the top byte.
    EXPECT_EQ(testing::centrePixel(option.displayImage()->pngData), 0xFF112233u) << "a theme type 1 swatch";

    record.isLight = false;
    EXPECT_EQ(IntentHandler::makeBackgroundOption(record, "sky", request12001).isLight(), Platform::Intents::Number(0));

    // A missing name becomes an empty string, while missing colours and image names stay absent.
    auto bare = IntentHandler::makeBackgroundOption(M{.skinID = "mint", .themeType = 1}, "mint", request12001);
    EXPECT_EQ(bare.displayString(), "");
    EXPECT_EQ(bare.chPrimary(), std::nullopt);
    EXPECT_EQ(bare.widgetCustomBgImage(), std::nullopt);
}

TEST_F(BackgroundOptionsTest, AbsentMissingOrWronglyTypedDocumentsGiveThePreferredBuiltInRecords) {
    // With no usable record and no stored preference, the four default skins come from built-in
    // records and exactly fill section 1.
    const std::pair<Ids, Ids> expected{{"white", "blue", "dark", "sunflower"}, {}};
    // The cases run from an empty file and cut-off JSON through a wrong top level, a wrong array
    // and wrong elements to wrongly typed fields and invalid UTF-8.
    for (const char* bytes :
         {"", "{", R"({"widgetBackgroundModelArr": [{"skinID": "mint")", "[1, 2]",
          R"({"widgetBackgroundModelArr": "mint"})", R"({"widgetBackgroundModelArr": [7, "x", null]})",
          R"({"widgetBackgroundModelArr": [{"skinID": 5, "themeType": "two"}]})", "\xEF\xBB\xBF\xFF\xFE"}) {
        environment.writeFile("widgetBackgroundJson.json", bytes);
        auto ids = sections("Custom11004ConfigurationIntent");
        if (std::string_view(bytes).find("\"skinID\": 5") != std::string_view::npos) {
            // A number for a text field is its decimal text (the mapper's rule): skin "5" of theme type 0.
            EXPECT_EQ(ids.second, Ids{"5"});
            // Emptied once checked, so that this case can share the comparison below.
            ids.second.clear();
        }
        EXPECT_EQ(ids, expected) << bytes;
    }
}

}  // namespace
}  // namespace quillet
