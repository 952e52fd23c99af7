/*
 * Exercises the ways a style row is carried: keyed JSON, column value, mapper dictionary and plain
 * copy. Keyed decoding is strict about types and required keys. A column value is the same JSON,
 * but fromColumnValue first fills in absent upgrade keys, so a row can be readable that way and
 * still fail a direct decodeKeyed. The mapper converts loosely and also carries the three uncoded
 * fields. Rows are built in memory, with no database involved.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

#include <gtest/gtest.h>

#include "Platform/Database/TableCoding.h"

namespace quillet {
namespace {

using Platform::Database::decodeKeyed;
using Platform::Database::encodeKeyed;

// A keyed object of a row written before the upgrade: every coded key but the four upgrade keys.
nlohmann::ordered_json oldStoredObject() {
    // The optional texts left out here, such as chText and widgetBgColor, do not stop decoding: an
    // absent optional key reads as none.
    return {{"widgetThemeName", "Sky"}, {"size", 2},         {"widgetid", "12001"},          {"chPrimary", "#3875F7"},
            {"skinId", "sky"},          {"fontSizeType", 1}, {"showCompletedTask", true},    {"widgeSizeType", 2},
            {"widgetCategoryId", 1},    {"isLight", false},  {"selTaskCategoryName", "Work"}};
}

// Of the 19 coded fields, 8 are optional texts that a default row leaves unset, and unset texts
// write no key, which leaves 11. The comparison is on text, so it also fixes the key order, which
// follows the column table.
TEST(ZVWidgetStyleModel, DefaultRowEncodesElevenKeys) {
    auto json = encodeKeyed(ZVWidgetStyleModel{});
    EXPECT_EQ(json.dump(),
              R"({"size":0,"fontSizeType":0,"showCompletedTask":false,"widgeSizeType":1,"widgetCategoryId":1,)"
              R"("isLight":true,"selTaskCategoryName":"","dailyInspirationShowsDate":true,)"
              R"("dailyInspirationIllustrationIDs":"inspiration_leaf,inspiration_sun,inspiration_flower",)"
              R"("todayNextCategoryFilter":"ALL","widgetDataSchemaVersion":1})");
}

TEST(ZVWidgetStyleModel, KeyedCodingRoundTripsCodedFieldsOnly) {
    ZVWidgetStyleModel row;
    row.widgetid = "33001";
    row.skinId = "blue";
    row.widgetBgColor = "#FFFFFF";
    // These three uncoded fields get values other than their defaults, so reading the defaults
    // back proves that they were not carried.
    row.chbg = "#000000";
    row.isShowGuide = true;
    row.listType = "1";
    row.todayNextCategoryFilter = "Work";
    auto decoded = decodeKeyed<ZVWidgetStyleModel>(encodeKeyed(row).dump());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->widgetid, "33001");
    EXPECT_EQ(decoded->skinId, "blue");
    EXPECT_EQ(decoded->widgetBgColor, "#FFFFFF");
    EXPECT_EQ(decoded->todayNextCategoryFilter, "Work");
    EXPECT_FALSE(decoded->chbg);
    EXPECT_FALSE(decoded->isShowGuide);
    EXPECT_EQ(decoded->listType, "0");
}

TEST(ZVWidgetStyleModel, KeyedDecodingIsStrict) {
    auto full = encodeKeyed(ZVWidgetStyleModel{});
    struct Case {
        const char* name;
        nlohmann::ordered_json object;
        bool decodes;
    };
    // Both helpers change one key in a fresh copy of the full object, so a refusal can come only
    // from that key.
    auto with = [&](const char* key, nlohmann::ordered_json value) {
        auto o = full;
        o[key] = std::move(value);
        return o;
    };
    auto without = [&](const char* key) {
        auto o = full;
        o.erase(key);
        return o;
    };
    // The missing upgrade key fails here because decodeKeyed adds no defaults; that step belongs
    // to fromColumnValue.
    const Case cases[] = {
        {"all required keys", full, true},
        {"optional text null", with("skinId", nullptr), true},
        {"required key missing", without("size"), false},
        {"upgrade key missing", without("widgetDataSchemaVersion"), false},
        {"boolean as number", with("isLight", 1), false},
        {"integer as text", with("fontSizeType", "1"), false},
        {"optional text as number", with("chText", 5), false},
        {"required null", with("selTaskCategoryName", nullptr), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeKeyed<ZVWidgetStyleModel>(c.object.dump()).has_value(), c.decodes);
    }
}

TEST(ZVWidgetStyleModel, OldColumnValueReadsUpgradeDefaults) {
    auto row = ZVWidgetStyleModel::fromColumnValue(oldStoredObject().dump());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->widgetThemeName, "Sky");
    EXPECT_EQ(row->size, 2);
    EXPECT_EQ(row->skinId, "sky");
    // This and isLight are stored as the opposite of their defaults, so the checks show that
    // stored values win over the default row.
    EXPECT_TRUE(row->showCompletedTask);
    EXPECT_FALSE(row->isLight);
    EXPECT_EQ(row->selTaskCategoryName, "Work");
    EXPECT_TRUE(row->dailyInspirationShowsDate);
    EXPECT_EQ(row->dailyInspirationIllustrationIDs, "inspiration_leaf,inspiration_sun,inspiration_flower");
    EXPECT_EQ(row->todayNextCategoryFilter, "ALL");
    EXPECT_EQ(row->widgetDataSchemaVersion, 1);
}

TEST(ZVWidgetStyleModel, ColumnValueRoundTrip) {
    ZVWidgetStyleModel row;
    row.widgetid = "42003";
    // An upgrade key that is present must survive the filling step, even when its value is false.
    row.dailyInspirationShowsDate = false;
    row.dailyInspirationIllustrationIDs = "inspiration_sun";
    row.chbg = "#111111";
    auto back = ZVWidgetStyleModel::fromColumnValue(row.columnValue());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->widgetid, "42003");
    EXPECT_FALSE(back->dailyInspirationShowsDate);
    EXPECT_EQ(back->dailyInspirationIllustrationIDs, "inspiration_sun");
    EXPECT_FALSE(back->chbg);
}

TEST(ZVWidgetStyleModel, UnreadableColumnValuesGiveNone) {
    auto presentNull = oldStoredObject();
    presentNull["dailyInspirationShowsDate"] = nullptr;  // present, so no default is added
    // Defaults are added for the four upgrade keys alone, so a missing isLight stays missing and
    // costs the whole row.
    auto lacksRequired = oldStoredObject();
    lacksRequired.erase("isLight");
    // The empty text returns before parsing. The array, the plain text and the cut-off object are
    // not JSON objects, so they reach the keyed decoding unchanged and are refused there.
    const std::string values[] = {"", "[1,2]", "not json", "{\"size\":", presentNull.dump(), lacksRequired.dump()};
    for (const auto& value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ZVWidgetStyleModel::fromColumnValue(value), nullptr);
    }
}

TEST(ZVWidgetStyleModel, CopyIsIndependent) {
    ZVWidgetStyleModel row;
    row.skinId = "sky";
    // copy() duplicates the struct itself, so the uncoded fields come along, which a trip through
    // columnValue() would lose.
    row.chbg = "#123456";
    row.isShowGuide = true;
    row.listType = "1";
    auto copy = row.copy();
    EXPECT_EQ(copy->skinId, "sky");
    EXPECT_EQ(copy->chbg, "#123456");
    EXPECT_TRUE(copy->isShowGuide);
    EXPECT_EQ(copy->listType, "1");
    copy->skinId = "blue";
    EXPECT_EQ(row.skinId, "sky");
}

TEST(ZVWidgetStyleModel, MapperDictionaryHasAllFields) {
    ZVWidgetStyleModel row;
    row.chbg = "#000000";
    auto dictionary = Platform::JSON::encode(row);
    EXPECT_EQ(dictionary["chbg"], "#000000");
    EXPECT_EQ(dictionary["listType"], "0");
    EXPECT_EQ(dictionary["isShowGuide"], false);

    // Each value has a type other than its field's, except skinId: the number 1 becomes the text
    // "1", "yes" becomes true and "3" becomes 3. Strict keyed decoding refuses such mismatches.
    auto mapped = Platform::JSON::decode<ZVWidgetStyleModel>(
        std::string(R"({"listType":1,"isShowGuide":"yes","size":"3","skinId":"sky"})"), Platform::JSON::Coding::mapper);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->listType, "1");
    EXPECT_TRUE(mapped->isShowGuide);
    EXPECT_EQ(mapped->size, 3);
    EXPECT_EQ(mapped->skinId, "sky");
    // isLight is not in the input, and a key the mapper does not find leaves the field at its
    // default instead of failing the row.
    EXPECT_TRUE(mapped->isLight);
}

}  // namespace
}  // namespace quillet
