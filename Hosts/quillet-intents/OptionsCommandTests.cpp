/*
 * Runs optionQuery and allOptionQueries in-process and checks the JSON they return, the PNG files
 * they write and the preview cache they leave. A test first lays out its input in the
 * environment's container (app group defaults, the background and category documents, skin files),
 * then queries and compares. The input is read at each query, so a test may change a file, a
 * default or the device idiom and ask again. Previews are judged by the colour of their middle
 * pixel, which is why the pictures made here have one colour each.
 */
#include "Hosts/quillet-intents/OptionsCommand.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletIntents/OptionPreviewNames.h"
#include "QuilletIntents/PreviewTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Ids = std::vector<std::string>;

// The body of the constructor runs after the members below are built, so the in-memory previews
// are dropped once the environment stands. They belong to the process, not to the fixture: without
// this a test could meet previews left by the one before it.
class OptionsCommand : public ::testing::Test {
protected:
    OptionsCommand() { testing::forgetPreviewsInMemory(); }

    // Takes the bare records, separated by commas, and supplies the list and root around them. A
    // second call in a test replaces the first document as a whole; records are not added up.
    void writeBackgrounds(const std::string& records) {
        environment.writeFile("widgetBackgroundJson.json", R"({"widgetBackgroundModelArr": [)" + records + "]}");
    }
    // The code is pasted into the intent's type: "11004" asks Custom11004ConfigurationIntent. It
    // need not be a number, as "NO" shows.
    static Json backgrounds(const std::string& code, const std::optional<fs::path>& images = std::nullopt) {
        return optionQuery("Custom" + code + "ConfigurationIntent", "dynamicBackground", images);
    }
    // Keeps the order and any duplicates of the answer, so comparing with a list checks both. The
    // section must exist: indexing a const array past its end is undefined in nlohmann::json, so
    // check the number of sections first where it is in doubt.
    static Ids ids(const Json& answer, size_t section) {
        Ids out;
        for (const auto& item : answer["sections"][section]["items"]) out.push_back(item["identifier"]);
        return out;
    }
    // Searches the sections in order and returns a copy of the first match. An identifier that is
    // not offered fails the test but still returns an empty object, so a following ["image"] reads
    // null and the test runs on to its other checks.
    static Json item(const Json& answer, const std::string& identifier) {
        for (const auto& section : answer["sections"]) {
            for (const auto& item : section["items"]) {
                if (item["identifier"] == identifier) return item;
            }
        }
        ADD_FAILURE() << identifier << " is not offered";
        return Json::object();
    }
    // The middle pixel of the option's preview, written to the images directory.
    uint32_t previewCentre(const std::string& code, const std::string& identifier) {
        // Each call makes a new query with an images directory, as the answer carries a file to
        // open only then.
        auto image = item(backgrounds(code, environment.root() / "images"), identifier)["image"];
        EXPECT_EQ(image["source"], "png") << identifier;
        // A preview left to the system by name has no file, and get<std::string>() on its null
        // would throw and hide the failure recorded above.
        if (image["source"] != "png") return 0;
        // Pixels read as alpha, red, green, blue: a picture of 0x3366CC gives 0xFF3366CC. The 0
        // for an unreadable picture is fully transparent and so equals none of the opaque colours
        // the tests expect.
        return testing::centrePixel(*Platform::Files::read(image["file"].get<std::string>())).value_or(0);
    }
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        std::error_code ec;
        // With the error code a cache directory that does not exist yet gives an empty list
        // instead of an exception. The order of the entries is unspecified, so compare the whole
        // list only where one name is expected, and search it otherwise.
        for (const auto& entry :
             fs::directory_iterator(environment.container() / "Resource/IntentBackgroundPreviewCache", ec)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    testing::TestEnvironment environment;
    Platform::Console::Capture console;
};

// Nothing is stored and no document is written, so the answers rest on built-in data alone.
TEST_F(OptionsCommand, WithoutPreferenceOrDocumentTheDefaultsThroughBuiltInRecords) {
    struct Case {
        std::string code;
        Ids first, second;
    };
    // Each row holds the code, then the identifiers of the first and the second section. The first
    // section has at most four here: 11001 has five defaults, and its fifth, TextureGrid, opens
    // the second section.
    const Case cases[] = {
        {"11004", {"white", "blue", "dark", "sunflower"}, {}},
        {"11001", {"RainyGlow", "Blush", "FluffyList", "ChillTime"}, {"TextureGrid"}},
        {"41001", {"dark", "blue"}, {}},
        {"22001", {"pinkScene1", "Galaxy", "blue"}, {}},
        {"11003", {"sunflower"}, {}},
        {"33002", {"white", "sunflower", "blue", "Galaxy"}, {}},
        {"NO", {"Galaxy"}, {}},
    };
    for (const auto& c : cases) {
        auto answer = backgrounds(c.code);
        EXPECT_EQ(answer["intent"], "Custom" + c.code + "ConfigurationIntent");
        // Asserted, not expected, since the lines below index both sections.
        ASSERT_EQ(answer["sections"].size(), 2u);
        EXPECT_EQ(answer["sections"][0]["title"], "Suggested for this widget");
        EXPECT_EQ(answer["sections"][1]["title"], "More backgrounds");
        EXPECT_EQ(ids(answer, 0), c.first) << c.code;
        EXPECT_EQ(ids(answer, 1), c.second) << c.code;
    }
    auto sunflower = item(backgrounds("11004"), "sunflower");
    EXPECT_EQ(sunflower["displayString"], "Sunflower");
    EXPECT_EQ(sunflower["subtitle"], nullptr);
    // Objects of ordered_json compare as sequences of pairs, so this checks the order of the keys
    // as well as their values. isLight is the number 1, not true.
    EXPECT_EQ(sunflower["properties"], Json::parse(R"({"chPrimary": "#079D97", "chText": "#031B38", "isLight": 1,
        "skinId": "sunflower", "widgetBgColor": "#DBF2FB", "widgetBgLagre": "skin_widget_large_sunflower",
        "widgetBgMedium": "skin_widget_medium_sunflower", "widgetBgSmall": "skin_widget_small_sunflower",
        "widgetCustomBgImage": "widget_sunflower_currentWidgetId_bgimage"})"));
}

TEST_F(OptionsCommand, StoredPreferenceFollowsTheDefaults) {
    // Spaces are trimmed, and the blank entry and the second blue are dropped, which leaves blue,
    // Galaxy and mint. The first two are among the defaults already and change nothing, not even
    // the order.
    appGroupDefaults().set("33002_App", " blue,  ,Galaxy ,blue,mint");
    auto answer = backgrounds("33002");
    EXPECT_EQ(ids(answer, 0), (Ids{"white", "sunflower", "blue", "Galaxy"}));
    EXPECT_EQ(ids(answer, 1), Ids{}) << "mint is a built-in cover skin, not Galaxy";

    // Now mint and paper have records. The four defaults still fill the first section; mint, fifth
    // through the preference, and paper, known from the document alone, go to the second.
    writeBackgrounds(R"({"skinID": "mint", "themeType": 1, "chPrimary": "#2BB8A0"},
                        {"skinID": "paper", "themeType": 1})");
    answer = backgrounds("33002");
    EXPECT_EQ(ids(answer, 0), (Ids{"white", "sunflower", "blue", "Galaxy"}));
    EXPECT_EQ(ids(answer, 1), (Ids{"mint", "paper"})) << "the fifth preferred id comes first in section 2";
}

// Galaxy's record carries colours and an isLight that differ from the expected ones, to show that
// the fixed values win, while widgetBgSmall and the background image still come from the record.
// The image is read from "widgetThemeBgImage" and answered as "widgetCustomBgImage".
TEST_F(OptionsCommand, GalaxysColoursIsLightAndThemeTypeTwo) {
    appGroupDefaults().set("33002_App", "paper");
    writeBackgrounds(R"({"skinID": "Galaxy", "themeType": 4, "chPrimary": "#123456", "chText": "#654321",
                         "widgetBgColor": "#FFFFFF", "isLight": true, "coverImg": "galaxy_cover",
                         "widgetThemeBgImage": "widget_Galaxy_currentWidgetId_bgimage", "widgetBgSmall": "g_small"},
                        {"skinID": "sunflower", "themeType": 3, "coverImg": "skin_cover_sunflower", "isLight": false},
                        {"skinID": "white", "themeType": 0, "showName": "White"},
                        {"skinID": "paper", "themeType": 2, "showName": "Paper"},
                        {"skinID": "sky", "themeType": 1})");
    auto answer = backgrounds("33002");
    auto galaxy = item(answer, "Galaxy")["properties"];
    EXPECT_EQ(galaxy["chPrimary"], "#FFF0A4");
    EXPECT_EQ(galaxy["chText"], "#FFFFFF");
    EXPECT_EQ(galaxy["widgetBgColor"], "#000000");
    EXPECT_EQ(galaxy["isLight"], 0);
    EXPECT_EQ(galaxy["widgetBgSmall"], "g_small");
    EXPECT_EQ(galaxy["widgetCustomBgImage"], "widget_Galaxy_currentWidgetId_bgimage");
    EXPECT_EQ(item(answer, "Galaxy")["image"], (Json{{"source", "named"}, {"name", "galaxy_cover"}}));

    // The boolean false of the record is answered as 0. A record without the key, like white or
    // sky, gives 1.
    EXPECT_EQ(item(answer, "sunflower")["properties"]["isLight"], 0);
    EXPECT_EQ(item(answer, "white")["properties"]["isLight"], 1) << "absent isLight is light";
    EXPECT_EQ(item(answer, "sky")["properties"]["isLight"], 1);
    EXPECT_EQ(ids(answer, 0), (Ids{"white", "sunflower", "blue", "Galaxy"}));
    // paper is both preferred and in the document, so only its theme type can keep it out; sky has
    // type 1 and stays.
    EXPECT_EQ(ids(answer, 1), Ids{"sky"}) << "theme type 2 is never offered, also when preferred";
}

TEST_F(OptionsCommand, PreviewNamesAndCacheKeys) {
    // Blush (a shared cover skin, 11002's code not used) has an asset; FluffyList has nothing and is left to the
    // system by name; night_travel (not a shared cover skin) takes the code.
    appGroupDefaults().set("11002_App", "night_travel");
    // No images directory is passed, so the answer describes the previews without a file, yet the
    // cache is still filled.
    auto answer = backgrounds("11002");
    EXPECT_EQ(item(answer, "FluffyList")["image"],
              (Json{{"source", "named"}, {"name", "widget_FluffyList_11001_coverimage"}}));
    EXPECT_EQ(item(answer, "night_travel")["image"],
              (Json{{"source", "named"}, {"name", "widget_night_travel_11002_bgimage"}}));
    auto blush = item(answer, "Blush")["image"];
    EXPECT_EQ(blush["source"], "png");
    // The cache name below says 30.0 by 30.0 and the picture is 90 pixels wide: three pixels to
    // the point.
    EXPECT_EQ(blush["pixelWidth"], 90);
    EXPECT_EQ(blush["file"], nullptr) << "without --images nothing is written";
    EXPECT_EQ(cacheFiles(), Ids{"asset-square-artwork-v1_1_widget_Blush_11001_coverimage_30_0x30_0.png"});

    // A cover named with an upper-case ".WEBP" is found as "<base>.webp"; its key names the file, size and time.
    environment.writeFile("Resource/skin/sky/Cover.webp", testing::webpPicture(200, 100, 0x3366CC));
    auto file = environment.container() / "Resource/skin/sky/Cover.webp";
    // The modification time is part of the cache key, so it is pinned to a whole second that the
    // expected key can spell out.
    fs::last_write_time(
        file, fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1773568800))));
    writeBackgrounds(R"({"skinID": "sky", "themeType": 3, "coverImg": "Cover.WEBP"})");
    EXPECT_EQ(previewCentre("11004", "sky"), 0xFF3366CCu);
    auto expectedKey =
        "webp-square-artwork-v4|" + file.string() + "|" + std::to_string(fs::file_size(file)) + "|1773568800|30.0x30.0";
    auto files = cacheFiles();
    // Blush's entry is still in the directory, so the new name is searched for rather than
    // compared with the whole list.
    EXPECT_TRUE(std::find(files.begin(), files.end(), previewCacheFileName(expectedKey) + ".png") != files.end());
}

// The same cover lies in three folders in three colours, so the middle pixel tells which one was
// used: red for sunflower_ipad, green for the plain paidskin folder, blue for skin. Taking away
// the winner then shows what comes next.
TEST_F(OptionsCommand, LookupOrderOnPadAndPhone) {
    environment.writeFile("Resource/paidskin/sunflower_ipad/skin_cover_sunflower.webp",
                          testing::webpPicture(60, 60, 0xFF0000));
    environment.writeFile("Resource/paidskin/sunflower/skin_cover_sunflower.webp",
                          testing::webpPicture(60, 60, 0x00FF00));
    environment.writeFile("Resource/skin/sunflower/skin_cover_sunflower.webp", testing::webpPicture(60, 60, 0x0000FF));
    EXPECT_EQ(previewCentre("11004", "sunflower"), 0xFF0000FFu) << "a phone looks in skin/ only";

    environment.env().idiom = Platform::DeviceIdiom::pad;
    EXPECT_EQ(previewCentre("11004", "sunflower"), 0xFFFF0000u) << "the _ipad folder wins on a pad";
    fs::remove(environment.container() / "Resource/paidskin/sunflower_ipad/skin_cover_sunflower.webp");
    EXPECT_EQ(previewCentre("11004", "sunflower"), 0xFF00FF00u) << "then the plain paidskin folder";

    environment.env().idiom = Platform::DeviceIdiom::phone;
    // The green file in paidskin/sunflower is still there. Getting the name back shows that the
    // phone passes it by, and also that the blue preview made earlier does not outlive its file.
    fs::remove(environment.container() / "Resource/skin/sunflower/skin_cover_sunflower.webp");
    EXPECT_EQ(item(backgrounds("11004"), "sunflower")["image"],
              (Json{{"source", "named"}, {"name", "skin_cover_sunflower"}}))
        << "a phone never finds the paidskin file";
}

TEST_F(OptionsCommand, SwatchesForDarkWhiteAndRecordsWithoutColour) {
    writeBackgrounds(R"({"skinID": "dark", "themeType": 0, "chPrimary": "#FF0000"},
                        {"skinID": "mint", "themeType": 1},
                        {"skinID": "Galaxy", "themeType": 4, "chPrimary": "#0000FF"},
                        {"skinID": "sky", "themeType": 1, "chPrimary": "#2BB8A0"})");
    // dark is black although its record asks for red.
    EXPECT_EQ(previewCentre("11004", "dark"), 0xFF000000u);
    EXPECT_EQ(previewCentre("11004", "mint"), 0xFFFFFFFFu) << "no chPrimary is white";
    EXPECT_EQ(previewCentre("11004", "sky"), 0xFF2BB8A0u);
    // The outline shows in the width: 99 pixels against the 90 of Blush's artwork.
    EXPECT_EQ(item(backgrounds("11004", environment.root() / "images"), "white")["image"]["pixelWidth"], 99)
        << "white has an outline";
    // Galaxy under galaxyOnly without a cover: the swatch of the record's colour, not Galaxy's fixed one.
    EXPECT_EQ(previewCentre("33002", "Galaxy"), 0xFF0000FFu);
    // This replaces the document, so Galaxy's blue is gone and the swatch falls back to white like
    // mint's.
    writeBackgrounds(R"({"skinID": "Galaxy", "themeType": 4})");
    EXPECT_EQ(previewCentre("33002", "Galaxy"), 0xFFFFFFFFu);
}

// The inputs are an empty file, JSON cut off in the middle, an object where the list belongs, a
// root that is an array, and bytes that are no text. None may throw or leave a partial result: the
// answer equals the one without a document.
TEST_F(OptionsCommand, UnusableDocumentsGiveTheDefaults) {
    const Ids defaults = {"white", "blue", "dark", "sunflower"};
    for (const char* bytes : {"", R"({"widgetBackgroundModelArr": [{"skinID": "mint", "themeTy)",
                              R"({"widgetBackgroundModelArr": {"skinID": "mint"}})", R"(["mint"])", "\x89PNG"}) {
        environment.writeFile("widgetBackgroundJson.json", bytes);
        environment.writeFile("widgetCategoryJson.json", bytes);
        auto answer = backgrounds("11004");
        EXPECT_EQ(ids(answer, 0), defaults) << bytes;
        EXPECT_EQ(ids(answer, 1), Ids{}) << bytes;
        // Without a usable category document the fixed entry "-1", "All Tasks", is still offered,
        // so the list is not empty.
        auto categories = optionQuery("Custom11004ConfigurationIntent", "dynamicCategory", std::nullopt);
        EXPECT_EQ(ids(categories, 0), Ids{"-1"}) << bytes;
    }
}

// Both skin files bear the expected names but cannot be decoded. Blush has an asset to fall back
// on and still becomes a PNG; sunflower has none, so its name is handed to the system.
TEST_F(OptionsCommand, CorruptSkinFilesFallBackToTheAssetOrTheName) {
    environment.writeFile("Resource/skin/Blush/widget_Blush_11001_coverimage.webp", "RIFFxxxxWEBPVP8 not a picture");
    environment.writeFile("Resource/skin/sunflower/skin_cover_sunflower.webp", "\x89PNG\r\n");
    auto blush = item(backgrounds("11001"), "Blush")["image"];
    EXPECT_EQ(blush["source"], "png");
    // Read before the next query, so the list holds only what the query for 11001 left.
    auto files = cacheFiles();
    EXPECT_EQ(files, Ids{"asset-square-artwork-v1_1_widget_Blush_11001_coverimage_30_0x30_0.png"})
        << "the corrupt file made no cache entry";
    EXPECT_EQ(item(backgrounds("11004"), "sunflower")["image"],
              (Json{{"source", "named"}, {"name", "skin_cover_sunflower"}}));
}

TEST_F(OptionsCommand, CategoryOptions) {
    // Only the first record is complete. The one without a name and the one without an id are
    // dropped, and the numeric id 7 becomes the identifier "7".
    environment.writeFile("widgetCategoryJson.json", R"({"widgetCategoryModelArr": [
        {"categoryId": 7, "categoryName": "Work"}, {"categoryId": 8}, {"categoryName": "x"}]})");
    auto answer = optionQuery("Custom11001ConfigurationIntent", "dynamicCategory", std::nullopt);
    ASSERT_EQ(answer["sections"].size(), 1u);
    EXPECT_EQ(answer["sections"][0]["title"], nullptr);
    EXPECT_EQ(answer["sections"][0]["items"], Json::parse(R"([
        {"identifier": "-1", "displayString": "All Tasks", "subtitle": null, "properties": {"categoryname": ""},
         "image": null},
        {"identifier": "7", "displayString": "Work", "subtitle": null, "properties": {"categoryname": "Work"},
         "image": null}])"));
    // The categories do not depend on the intent: another code gives the same sections.
    auto same = optionQuery("CustomNOConfigurationIntent", "dynamicCategory", std::nullopt);
    EXPECT_EQ(same["sections"], answer["sections"]);
}

TEST_F(OptionsCommand, ImagesAreWrittenUnderNamesMadeSafe) {
    // The id comes from the document and ends up in a file name. Each of the six characters of
    // "../../" becomes an underscore there, while the identifier in the answer stays as it was.
    writeBackgrounds(R"({"skinID": "../../escape", "themeType": 1, "chPrimary": "#2BB8A0"})");
    // Neither "out" nor "images" exists yet; the query has to create both.
    auto images = environment.root() / "out/images";
    auto answer = backgrounds("11004", images);
    auto escape = item(answer, "../../escape")["image"];
    // The name is made of the intent, the parameter, the section, the place in the section and the
    // identifier: 1-0 is the first item of the second section.
    EXPECT_EQ(escape["file"],
              (images / "Custom11004ConfigurationIntent-dynamicBackground-1-0-______escape.png").string());
    auto white = item(answer, "white")["image"];
    EXPECT_EQ(white["file"], (images / "Custom11004ConfigurationIntent-dynamicBackground-0-0-white.png").string());
    size_t written = 0;
    for (const auto& entry : fs::directory_iterator(images)) {
        ++written;
        EXPECT_TRUE(Platform::UI::Bitmap::fromPNG(*Platform::Files::read(entry.path()))) << entry.path();
    }
    EXPECT_EQ(written, 4u) << "white, blue, dark and the escaping id; sunflower's cover is left to the system";
    // Two levels up from out/images is the root, where the raw id would have pointed.
    EXPECT_FALSE(fs::exists(environment.root() / "escape.png"));
}

TEST_F(OptionsCommand, QueriesTheExtensionDoesNotAnswer) {
    // Covers an unknown type, an intent of another kind, a configuration intent without
    // categories, and two parameters that have no options.
    const std::pair<const char*, const char*> refused[] = {
        {"NoSuchIntent", "dynamicBackground"},
        {"QuilletViewSmallIntent", "dynamicBackground"},
        {"Custom42003ConfigurationIntent", "dynamicCategory"},
        {"Custom12001ConfigurationIntent", "dynamicFontSize"},
        {"Custom12001ConfigurationIntent", "nothing"},
    };
    for (auto [intent, parameter] : refused) {
        EXPECT_THROW(optionQuery(intent, parameter, std::nullopt), std::invalid_argument) << intent << parameter;
    }
    // writeFile puts this plain file in the container, where the path below needs a directory, so
    // "blocked/images" cannot be created.
    environment.writeFile("blocked", "a file");
    EXPECT_ANY_THROW(
        optionQuery("Custom11004ConfigurationIntent", "dynamicBackground", environment.container() / "blocked/images"));
}

// The input brings several kinds of answer into play: a stored preference, covers from skin files,
// a swatch coloured by its record and a category. The concurrent answers must match those of the
// same queries made one by one.
TEST_F(OptionsCommand, AllQueriesAtOnceAnswerAsEachAlone) {
    appGroupDefaults().set("12001_App", "sunflower, mint");
    environment.writeFile("Resource/skin/sunflower/skin_cover_sunflower.webp", testing::webpPicture(90, 60, 0xF6C21C));
    environment.writeFile("Resource/skin/RainyGlow/widget_RainyGlow_11001_coverimage.webp",
                          testing::webpPicture(60, 60, 0x1B2140));
    writeBackgrounds(R"({"skinID": "mint", "themeType": 1, "chPrimary": "#2BB8A0"})");
    environment.writeFile("widgetCategoryJson.json",
                          R"({"widgetCategoryModelArr": [{"categoryId": 1, "categoryName": "Work"}]})");

    auto all = allOptionQueries(environment.root() / "all");
    const auto& queries = all["queries"];
    ASSERT_EQ(queries.size(), 32u) << "18 background queries and 14 category queries";
    EXPECT_EQ(queries[0]["intent"], "Custom11001ConfigurationIntent");
    EXPECT_EQ(queries[0]["parameter"], "dynamicBackground");
    EXPECT_EQ(queries[1]["parameter"], "dynamicCategory");
    // Makes the single queries below start without the previews that the concurrent run left in
    // memory.
    testing::forgetPreviewsInMemory();
    for (const auto& query : queries) {
        auto alone = optionQuery(query["intent"], query["parameter"], environment.root() / "alone");
        // The sizes are asserted at each level because the concurrent answer is indexed with the
        // counters of the single one.
        ASSERT_EQ(alone["sections"].size(), query["sections"].size());
        for (size_t s = 0; s < alone["sections"].size(); ++s) {
            const auto& items = alone["sections"][s]["items"];
            const auto& concurrent = query["sections"][s]["items"];
            ASSERT_EQ(items.size(), concurrent.size()) << query["intent"];
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i]["identifier"], concurrent[i]["identifier"]);
                EXPECT_EQ(items[i]["properties"], concurrent[i]["properties"]);
                auto image = items[i]["image"], other = concurrent[i]["image"];
                // A category's image is null, and indexing a null value that is not const would
                // turn it into an object, so is_object() has to come first.
                if (image.is_object() && image["source"] == "png") {
                    // The two runs write to different directories, so the paths differ by design
                    // and the bytes are compared. Other images, named or null, are compared as
                    // they are.
                    EXPECT_EQ(Platform::Files::read(image["file"].get<std::string>()),
                              Platform::Files::read(other["file"].get<std::string>()))
                        << query["intent"] << " " << items[i]["identifier"];
                } else {
                    EXPECT_EQ(image, other);
                }
            }
        }
    }
}

}  // namespace
}  // namespace quillet::hosts
