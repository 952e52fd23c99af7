/*
 * Runs the option document readers against real files in a test container. Each test writes a
 * document, loads it through WidgetManager and compares the models, covering unusable and
 * oversized files, loosely typed records and a missing shared container. Console output is
 * captured because a successful load also logs the document.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "Platform/Foundation/Console.h"
#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetCategoryModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

class OptionDocuments : public ::testing::Test {
protected:
    // As a fixture member it is built anew for each test, so documents written by one test are not
    // handed to the next.
    testing::TestEnvironment environment;
};

TEST_F(OptionDocuments, MissingOrUnusableDocumentsGiveEmptyLists) {
    EXPECT_TRUE(WidgetManager::loadWidgetBackgroundList().empty());
    EXPECT_TRUE(WidgetManager::loadWidgetCategoryList().empty());

    // The inputs are no bytes, a wrong top level, a cut-off array, a valid empty list, text after
    // the document, and bytes that are not UTF-8. The trailing text matters: a lenient parser
    // would return one category there.
    for (const char* bytes : {"", "[]", "{\"widgetCategoryModelArr\": [", "{\"widgetCategoryModelArr\": []}",
                              "{\"widgetCategoryModelArr\": [{\"categoryId\": 1}]} trailing", "\xff\xfe{}"}) {
        environment.writeFile("widgetCategoryJson.json", bytes);
        Platform::Console::Capture console;
        EXPECT_TRUE(WidgetManager::loadWidgetCategoryList().empty()) << bytes;
    }

    // A huge file is not read: a readable list padded to 16 MiB, or extended to 2 GiB with a hole.
    const std::string readable = "{\"widgetCategoryModelArr\": [{\"categoryId\": 1}]}";
    const auto path = environment.container() / "widgetCategoryJson.json";
    Platform::Console::Capture console;
    // The sizes are 16,777,216 and 2,147,483,648 bytes, both above the reader's limit of
    // 1,048,576.
    for (off_t size : {off_t{16} << 20, off_t{2} << 30}) {
        environment.writeFile("widgetCategoryJson.json", readable);
        // Loading the small file first shows that its content is usable, so the empty list below
        // comes from the enlargement.
        EXPECT_EQ(WidgetManager::loadWidgetCategoryList().size(), 1u);
        if (size < (off_t{1} << 30)) {
            // Trailing spaces are valid JSON whitespace, so size is the one reason to refuse this
            // file.
            environment.writeFile("widgetCategoryJson.json", readable + std::string(size - readable.size(), ' '));
        } else {
            // Extending by truncate leaves a hole, so the test need not write 2 GiB.
            ASSERT_EQ(::truncate(path.c_str(), size), 0);
        }
        EXPECT_TRUE(WidgetManager::loadWidgetCategoryList().empty()) << size;
    }
}

TEST_F(OptionDocuments, CategoriesKeepTheirOrderAndAbsentNames) {
    environment.writeFile("widgetCategoryJson.json", R"({"widgetCategoryModelArr": [
        {"categoryId": 7, "categoryName": "Work"},
        {"categoryId": "8"},
        {"categoryName": "Home", "colour": "#fff"},
        "not a record"
    ]})");
    Platform::Console::Capture console;
    auto categories = WidgetManager::loadWidgetCategoryList();
    // Four entries give three categories: the bare text is dropped without spoiling the rest. The
    // text "8" is read as the number 8, the unknown "colour" is ignored, and missing fields stay
    // absent.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0], (ZVWidgetCategoryModel{7, "Work"}));
    EXPECT_EQ(categories[1], (ZVWidgetCategoryModel{8, std::nullopt}));
    EXPECT_EQ(categories[2], (ZVWidgetCategoryModel{std::nullopt, "Home"}));
    EXPECT_EQ(console.lines().size(), 1u) << "the mapped document is dumped to the console";
}

TEST_F(OptionDocuments, BackgroundRecordsKeepDefaultsAndDuplicates) {
    environment.writeFile("widgetBackgroundJson.json", R"({"widgetBackgroundModelArr": [
        {"skinID": "blue"},
        {"skinID": "sunflower", "themeType": 3, "isLight": 1, "widgetBgLagre": "large", "chbg": "#DBF2FB"},
        {"skinID": "blue", "themeType": "0", "isLight": false, "showName": "Blue"}
    ]})");
    Platform::Console::Capture console;
    auto backgrounds = WidgetManager::loadWidgetBackgroundList();
    // Both "blue" records survive, as the reader does not merge equal skin ids. The first equals a
    // model with nothing but its id set, and isLight accepts 1 as well as false.
    ASSERT_EQ(backgrounds.size(), 3u);
    EXPECT_EQ(backgrounds[0], (ZVWidgetBackgroundModel{.skinID = "blue"}));
    EXPECT_EQ(backgrounds[1].themeType, 3);
    EXPECT_EQ(backgrounds[1].isLight, true);
    EXPECT_EQ(backgrounds[1].widgetBgLagre, "large");
    EXPECT_EQ(backgrounds[1].chbg, "#DBF2FB");
    EXPECT_EQ(backgrounds[2].skinID, "blue");
    EXPECT_EQ(backgrounds[2].isLight, false);
    EXPECT_EQ(backgrounds[2].showName, "Blue");
}

// The dump of a long document is one short console line.
TEST_F(OptionDocuments, TheConsoleDumpOfALongDocumentIsCut) {
    std::string records;
    for (int i = 0; i < 100; ++i) {
        // The comma goes before each record but the first. The 100 records come to 2,089
        // characters, far beyond the 260 allowed for the line below.
        records += std::string(i ? "," : "") + R"({"skinID": "skin)" + std::to_string(i) + R"("})";
    }
    environment.writeFile("widgetBackgroundJson.json", R"({"widgetBackgroundModelArr": [)" + records + "]}");
    Platform::Console::Capture console;
    // The full count shows that shortening affects the logged text and not the returned list.
    EXPECT_EQ(WidgetManager::loadWidgetBackgroundList().size(), 100u);
    ASSERT_EQ(console.lines().size(), 1u);
    const std::string line = console.lines().front();
    EXPECT_TRUE(line.starts_with("widgetBackgroundJson.json: {")) << line;
    EXPECT_TRUE(line.ends_with(" bytes)")) << line;
    EXPECT_LT(line.size(), 260u) << line;
}

TEST_F(OptionDocuments, WithoutSharedContainerTheFallbackHasNoDocuments) {
    environment.writeFile("widgetCategoryJson.json", R"({"widgetCategoryModelArr": [{"categoryId": 1}]})");
    // The document just written would give one category; with the shared container gone, the load
    // ends in an empty list instead of an error.
    environment.removeSharedContainer();
    EXPECT_TRUE(WidgetManager::loadWidgetCategoryList().empty());
}

}  // namespace
}  // namespace quillet
