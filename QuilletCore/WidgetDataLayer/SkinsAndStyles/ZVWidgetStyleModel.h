#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Database/Database.h"
#include "Platform/Database/TableCodable.h"
#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// The style of one widget: skin, background image, colours (hex colour texts), font size class, which tasks it
// lists and the options of the newer widgets. Rows are shared by reference (std::shared_ptr); a default-made
// row is the default row every reader falls back on. 19 fields are coded: they are the columns of the style
// table and the keys of the row's keyed JSON (Database::encodeKeyed / decodeKeyed); chbg, isShowGuide and
// listType are not coded. All 22 fields are keys of the mapper's dictionary (JSON::encode / decode).
struct ZVWidgetStyleModel {
    std::optional<std::string> widgetThemeName;
    int64_t size = 0;
    std::optional<std::string> widgetThemeBgImage;
    std::optional<std::string> widgetBgColor;
    std::optional<std::string> widgetid;  // the widget code, the key of the style table
    std::optional<std::string> chPrimary;
    std::optional<std::string> chbg;
    std::optional<std::string> chText;
    std::optional<std::string> skinId;
    int64_t fontSizeType = 0;  // 0, 1 or 2
    bool showCompletedTask = false;
    int64_t widgeSizeType = 1;     // 1 small, 2 medium, 3 large
    int64_t widgetCategoryId = 1;  // the series: first digit of the widget code
    std::optional<std::string> widgetCategoryName;
    bool isLight = true;
    std::string selTaskCategoryName;  // empty or the localised "HomeCategory_All": every category
    bool isShowGuide = false;
    std::string listType = "0";  // "0" today's tasks, "1" the full list
    // Added by the upgrade of the style table; older rows read these defaults.
    bool dailyInspirationShowsDate = true;
    std::string dailyInspirationIllustrationIDs = "inspiration_leaf,inspiration_sun,inspiration_flower";
    std::string todayNextCategoryFilter = "ALL";
    int64_t widgetDataSchemaVersion = 1;

    // The fields added by the upgrade, in the order the upgrade adds their columns.
    static constexpr std::array<std::string_view, 4> upgradeFields = {
        "dailyInspirationShowsDate", "dailyInspirationIllustrationIDs", "todayNextCategoryFilter",
        "widgetDataSchemaVersion"};

    // The row as a column value of another table: the bytes of its keyed JSON (compact UTF-8; texts that are
    // not UTF-8 have their bad bytes replaced, so encoding cannot fail).
    std::string columnValue() const;
    // A row from a column value, or none for no bytes or a value whose keyed JSON does not decode. A stored
    // object that lacks the upgrade keys reads their defaults; the uncoded fields keep their defaults.
    static std::shared_ptr<ZVWidgetStyleModel> fromColumnValue(std::string_view bytes);

    // A new row with the same 22 field values.
    std::shared_ptr<ZVWidgetStyleModel> copy() const;
};

}  // namespace quillet

namespace quillet::Platform::Database {

template <>
inline constexpr auto columns<ZVWidgetStyleModel> =
    table(column("widgetThemeName", &ZVWidgetStyleModel::widgetThemeName, "DEFAULT ''"),
          column("size", &ZVWidgetStyleModel::size, "DEFAULT 0"),
          column("widgetThemeBgImage", &ZVWidgetStyleModel::widgetThemeBgImage),
          column("widgetBgColor", &ZVWidgetStyleModel::widgetBgColor),
          column("widgetid", &ZVWidgetStyleModel::widgetid, "UNIQUE"),
          column("chPrimary", &ZVWidgetStyleModel::chPrimary), column("chText", &ZVWidgetStyleModel::chText),
          column("skinId", &ZVWidgetStyleModel::skinId), column("fontSizeType", &ZVWidgetStyleModel::fontSizeType),
          column("showCompletedTask", &ZVWidgetStyleModel::showCompletedTask),
          column("widgeSizeType", &ZVWidgetStyleModel::widgeSizeType, "DEFAULT 1"),
          column("widgetCategoryId", &ZVWidgetStyleModel::widgetCategoryId, "DEFAULT 1"),
          column("widgetCategoryName", &ZVWidgetStyleModel::widgetCategoryName),
          column("isLight", &ZVWidgetStyleModel::isLight),
          column("selTaskCategoryName", &ZVWidgetStyleModel::selTaskCategoryName),
          column("dailyInspirationShowsDate", &ZVWidgetStyleModel::dailyInspirationShowsDate, "DEFAULT 1"),
          column("dailyInspirationIllustrationIDs", &ZVWidgetStyleModel::dailyInspirationIllustrationIDs,
                 "DEFAULT 'inspiration_leaf,inspiration_sun,inspiration_flower'"),
          column("todayNextCategoryFilter", &ZVWidgetStyleModel::todayNextCategoryFilter, "DEFAULT 'ALL'"),
          column("widgetDataSchemaVersion", &ZVWidgetStyleModel::widgetDataSchemaVersion, "DEFAULT 1"));

// A nested style row is stored as its column value (BLOB); bytes that do not decode read as no row.
template <>
struct ColumnCodec<std::shared_ptr<ZVWidgetStyleModel>> {
    static constexpr Value::Type storage = Value::Type::blob;
    static constexpr std::string_view sqlType = "BLOB";
    static Value encode(const std::shared_ptr<ZVWidgetStyleModel>& row);
    static void decode(const Value& v, std::shared_ptr<ZVWidgetStyleModel>& row);
};

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetStyleModel> =
    table(field("widgetThemeName", &ZVWidgetStyleModel::widgetThemeName), field("size", &ZVWidgetStyleModel::size),
          field("widgetThemeBgImage", &ZVWidgetStyleModel::widgetThemeBgImage),
          field("widgetBgColor", &ZVWidgetStyleModel::widgetBgColor), field("widgetid", &ZVWidgetStyleModel::widgetid),
          field("chPrimary", &ZVWidgetStyleModel::chPrimary), field("chbg", &ZVWidgetStyleModel::chbg),
          field("chText", &ZVWidgetStyleModel::chText), field("skinId", &ZVWidgetStyleModel::skinId),
          field("fontSizeType", &ZVWidgetStyleModel::fontSizeType),
          field("showCompletedTask", &ZVWidgetStyleModel::showCompletedTask),
          field("widgeSizeType", &ZVWidgetStyleModel::widgeSizeType),
          field("widgetCategoryId", &ZVWidgetStyleModel::widgetCategoryId),
          field("widgetCategoryName", &ZVWidgetStyleModel::widgetCategoryName),
          field("isLight", &ZVWidgetStyleModel::isLight),
          field("selTaskCategoryName", &ZVWidgetStyleModel::selTaskCategoryName),
          field("isShowGuide", &ZVWidgetStyleModel::isShowGuide), field("listType", &ZVWidgetStyleModel::listType),
          field("dailyInspirationShowsDate", &ZVWidgetStyleModel::dailyInspirationShowsDate),
          field("dailyInspirationIllustrationIDs", &ZVWidgetStyleModel::dailyInspirationIllustrationIDs),
          field("todayNextCategoryFilter", &ZVWidgetStyleModel::todayNextCategoryFilter),
          field("widgetDataSchemaVersion", &ZVWidgetStyleModel::widgetDataSchemaVersion));

}  // namespace quillet::Platform::JSON
