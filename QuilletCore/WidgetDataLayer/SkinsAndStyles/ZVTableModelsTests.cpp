/*
 * Pins how the table row models are coded as keyed JSON, as the mapper's dictionary and as
 * database columns. Keyed decoding is strict and gives no row when a required key is missing,
 * while a table read still returns the row when its nested style value cannot be decoded. The
 * style row inside ZVWidgetKindAndSkinModel gets the most attention, since keyed JSON leaves out a
 * style field that the mapper includes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Database/Database.h"
#include "Platform/Database/TableCoding.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVCustomWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetKindAndSkinModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Database::decodeKeyed;
using Platform::Database::encodeKeyed;

TEST(ZVThemeModel, DefaultRowEncodesSixKeys) {
    // An absent optional such as skinId is left out, not written as null, so the text is far
    // shorter than the 51 columns suggest; comparing the dump also fixes the key order.
    EXPECT_EQ(encodeKeyed(ZVThemeModel{}).dump(),
              R"({"type":0,"premium":false,"newskin":false,"downloaded":false,"hide":false,"light":false})");
    EXPECT_EQ(Platform::Database::columnDefinitions<ZVThemeModel>().size(), 51u);
}

TEST(ZVThemeModel, KeyedDecoding) {
    // "type" alone is missing, and that is enough to reject the row although the struct has a
    // default of 0 for it.
    EXPECT_FALSE(decodeKeyed<ZVThemeModel>(R"({"premium":false,"newskin":false,"downloaded":false,"hide":false,)"
                                           R"("light":false})"));
    auto row = decodeKeyed<ZVThemeModel>(R"({"type":3,"premium":true,"newskin":false,"downloaded":false,)"
                                         R"("hide":false,"light":true})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->type, 3);
    EXPECT_TRUE(row->premium);
    // Missing optional keys do not reject the row; they come back absent.
    EXPECT_FALSE(row->identifier);
    EXPECT_FALSE(row->skinId);
    EXPECT_FALSE(row->widgetBgLagre);
    EXPECT_FALSE(row->firstshowtime);

    auto full = decodeKeyed<ZVThemeModel>(R"({"identifier":7,"skinId":"sky","type":3,"premium":true,)"
                                          R"("newskin":false,"downloaded":true,"hide":false,"light":true,)"
                                          R"("firstshowtime":1700000000,"widgetBgLagre":"skin_widget_large_sky"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->identifier, 7);
    EXPECT_EQ(full->firstshowtime, 1700000000);
    EXPECT_EQ(full->widgetBgLagre, "skin_widget_large_sky");
}

TEST(ZVCustomWidgetModel, DefaultRowAndStrictKeys) {
    EXPECT_EQ(encodeKeyed(ZVCustomWidgetModel{}).dump(), R"({"premium":false,"newskin":false,"light":false})");
    // The missing "light" fails the whole row; its default of false is not used.
    EXPECT_FALSE(decodeKeyed<ZVCustomWidgetModel>(R"({"premium":false,"newskin":false})"));
    // An explicit null reads the same as a missing key for an optional field, and the other fields
    // still decode.
    auto row = decodeKeyed<ZVCustomWidgetModel>(
        R"({"customWidegtName":"Mine","customWidgetBgColor":null,"premium":true,"newskin":false,"light":true})");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->customWidegtName, "Mine");
    EXPECT_FALSE(row->customWidgetBgColor);
    EXPECT_TRUE(row->premium);
}

TEST(ZVWidgetKindAndSkinModel, DefaultRowEncodesFiveKeys) {
    // currentWidgetStyleModel is null here and leaves no key, as absent texts do.
    EXPECT_EQ(encodeKeyed(ZVWidgetKindAndSkinModel{}).dump(),
              R"({"showCompletedTask":false,"widgeSizeType":1,"widgetCategoryId":1,"isShowGuide":false,)"
              R"("isnewArrivals":false})");
}

TEST(ZVWidgetKindAndSkinModel, NestedStyleRowInKeyedJSON) {
    ZVWidgetKindAndSkinModel row;
    row.widgetandskinid = "12001_sky";
    row.currentWidgetStyleModel = std::make_shared<ZVWidgetStyleModel>();
    row.currentWidgetStyleModel->skinId = "sky";
    row.currentWidgetStyleModel->listType = "1";  // not coded: stays out of keyed JSON
    auto json = encodeKeyed(row);
    EXPECT_EQ(json["currentWidgetStyleModel"]["skinId"], "sky");
    EXPECT_FALSE(json["currentWidgetStyleModel"].contains("listType"));

    auto back = decodeKeyed<ZVWidgetKindAndSkinModel>(json.dump());
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->currentWidgetStyleModel);
    EXPECT_EQ(back->currentWidgetStyleModel->skinId, "sky");
    // The "1" was never written, so decoding leaves the default "0".
    EXPECT_EQ(back->currentWidgetStyleModel->listType, "0");

    // Strictness reaches into the nested object: one missing style key makes the outer row fail,
    // not just its style.
    json["currentWidgetStyleModel"].erase("isLight");
    EXPECT_FALSE(decodeKeyed<ZVWidgetKindAndSkinModel>(json.dump()));
}

TEST(ZVWidgetKindAndSkinModel, MapperDictionaryNestsAllStyleFields) {
    ZVWidgetKindAndSkinModel row;
    row.currentWidgetStyleModel = std::make_shared<ZVWidgetStyleModel>();
    row.currentWidgetStyleModel->listType = "1";
    // This encoding uses the mapper's fields, which include listType; the decoding names
    // Coding::mapper so that it is read back.
    auto dictionary = Platform::JSON::encode(row);
    EXPECT_EQ(dictionary["currentWidgetStyleModel"]["listType"], "1");
    auto back = Platform::JSON::decode<ZVWidgetKindAndSkinModel>(dictionary.dump(), Platform::JSON::Coding::mapper);
    ASSERT_TRUE(back && back->currentWidgetStyleModel);
    EXPECT_EQ(back->currentWidgetStyleModel->listType, "1");
}

TEST(ZVWidgetKindAndSkinModel, CopyHasItsOwnStyleRow) {
    ZVWidgetKindAndSkinModel row;
    row.widgetid = "12001";
    row.currentWidgetStyleModel = std::make_shared<ZVWidgetStyleModel>();
    row.currentWidgetStyleModel->skinId = "sky";
    auto copy = row.copy();
    // copy() has to duplicate the style row too; copying the shared_ptr alone would let the change
    // to "blue" reach the original.
    ASSERT_NE(copy->currentWidgetStyleModel, row.currentWidgetStyleModel);
    copy->currentWidgetStyleModel->skinId = "blue";
    EXPECT_EQ(row.currentWidgetStyleModel->skinId, "sky");
    EXPECT_EQ(copy->widgetid, "12001");
}

TEST(ZVWidgetKindAndSkinModel, TableStoresStyleRowAsColumnValue) {
    testing::TestEnvironment environment;
    auto path = environment.container() / "kinds.db";
    std::ofstream(path).close();  // an empty file is an empty database
    Platform::Database::Connection connection(path);
    connection.createTable<ZVWidgetKindAndSkinModel>("kinds");

    ZVWidgetKindAndSkinModel row;
    row.widgetandskinid = "12001_sky";
    row.isnewArrivals = true;
    row.currentWidgetStyleModel = std::make_shared<ZVWidgetStyleModel>();
    row.currentWidgetStyleModel->skinId = "sky";
    connection.insertOrReplace("kinds", row);

    // A style value written before the upgrade, and one that does not decode; the other columns NULL.
    using Platform::Database::Value;
    auto old = nlohmann::ordered_json{{"size", 0},
                                      {"fontSizeType", 0},
                                      {"showCompletedTask", false},
                                      {"widgeSizeType", 1},
                                      {"widgetCategoryId", 1},
                                      {"isLight", true},
                                      {"selTaskCategoryName", ""},
                                      {"skinId", "autumn"}};
    const auto& definitions = Platform::Database::columnDefinitions<ZVWidgetKindAndSkinModel>();
    // insertOrReplace with definitions takes raw column values, which lets the test store style
    // bytes that do not come from the model; "[]" is valid JSON but an array, not an object.
    for (auto [id, bytes] : {std::pair<std::string, std::string>{"old", old.dump()}, {"bad", "[]"}}) {
        // The vector has one Value per column, and the row relies on column order: the first
        // column holds the id that read searches, the last holds the style.
        std::vector<Value> values(definitions.size());
        values.front() = Value::ofText(id);
        values.back() = Value::ofBlob(bytes);
        connection.insertOrReplace("kinds", definitions, values);
    }
    auto read = [&](const std::string& id) {
        return connection.rows<ZVWidgetKindAndSkinModel>("kinds", "widgetandskinid", Value::ofText(id));
    };

    auto stored = read("12001_sky");
    ASSERT_EQ(stored.size(), 1u);
    // isnewArrivals is false by default, so true proves it was stored.
    EXPECT_TRUE(stored[0].isnewArrivals);
    ASSERT_TRUE(stored[0].currentWidgetStyleModel);
    EXPECT_EQ(stored[0].currentWidgetStyleModel->skinId, "sky");

    auto upgraded = read("old");
    ASSERT_EQ(upgraded.size(), 1u);
    ASSERT_TRUE(upgraded[0].currentWidgetStyleModel);
    EXPECT_EQ(upgraded[0].currentWidgetStyleModel->skinId, "autumn");
    // The stored JSON lacks this key, yet it decodes with "ALL" filled in; a missing isLight, by
    // contrast, makes keyed decoding fail.
    EXPECT_EQ(upgraded[0].currentWidgetStyleModel->todayNextCategoryFilter, "ALL");
    EXPECT_EQ(upgraded[0].widgeSizeType, 1);  // a NULL column keeps the default

    // An undecodable style costs only that field: the row is still returned, with a null style.
    auto bad = read("bad");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_FALSE(bad[0].currentWidgetStyleModel);
}

}  // namespace
}  // namespace quillet
