#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Database/Database.h"
#include "Platform/Database/TableCodable.h"
#include "Platform/Foundation/JSONFields.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// A row of the phone app's widget-kind table: a widget (widgetid) with a skin (skinId) under one unique key,
// with list fields named like the style row's and a whole style row. Every field is coded: a column of the same
// name and a key of the keyed JSON and of the mapper's dictionary. In the table the style row is its column
// value (a style value that does not decode reads as none); in keyed JSON it is its keyed JSON object; in the
// mapper's dictionary its dictionary of 22 fields. The widget extension itself reads and writes no such row.
struct ZVWidgetKindAndSkinModel {
    std::optional<std::string> widgetandskinid;
    std::optional<std::string> widgetid;
    std::optional<std::string> skinId;
    bool showCompletedTask = false;
    int64_t widgeSizeType = 1;
    int64_t widgetCategoryId = 1;
    std::optional<std::string> widgetCategoryName;
    bool isShowGuide = false;
    bool isnewArrivals = false;
    std::shared_ptr<ZVWidgetStyleModel> currentWidgetStyleModel;

    // A new row with the same values and its own copy of the style row.
    std::shared_ptr<ZVWidgetKindAndSkinModel> copy() const {
        auto row = std::make_shared<ZVWidgetKindAndSkinModel>(*this);
        if (currentWidgetStyleModel) row->currentWidgetStyleModel = currentWidgetStyleModel->copy();
        return row;
    }
};

}  // namespace quillet

namespace quillet::Platform::Database {

template <>
inline constexpr auto columns<ZVWidgetKindAndSkinModel> =
    table(column("widgetandskinid", &ZVWidgetKindAndSkinModel::widgetandskinid, "UNIQUE"),
          column("widgetid", &ZVWidgetKindAndSkinModel::widgetid), column("skinId", &ZVWidgetKindAndSkinModel::skinId),
          column("showCompletedTask", &ZVWidgetKindAndSkinModel::showCompletedTask),
          column("widgeSizeType", &ZVWidgetKindAndSkinModel::widgeSizeType),
          column("widgetCategoryId", &ZVWidgetKindAndSkinModel::widgetCategoryId),
          column("widgetCategoryName", &ZVWidgetKindAndSkinModel::widgetCategoryName),
          column("isShowGuide", &ZVWidgetKindAndSkinModel::isShowGuide),
          column("isnewArrivals", &ZVWidgetKindAndSkinModel::isnewArrivals),
          column("currentWidgetStyleModel", &ZVWidgetKindAndSkinModel::currentWidgetStyleModel));

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVWidgetKindAndSkinModel> = Database::mapperFields<ZVWidgetKindAndSkinModel>();

}  // namespace quillet::Platform::JSON
