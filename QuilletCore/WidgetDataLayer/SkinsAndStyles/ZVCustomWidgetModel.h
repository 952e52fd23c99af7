#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Database/Database.h"
#include "Platform/Database/TableCodable.h"
#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// A row of the phone app's custom widget table: one custom widget design, by its unique name. Every field is
// coded: a column of the same name and a key of the keyed JSON and of the mapper's dictionary. The widget
// extension itself reads and writes no such row.
struct ZVCustomWidgetModel {
    std::optional<std::string> customWidegtName;
    std::optional<std::string> customWidgetCoverImageName;
    std::optional<std::string> customwidgetBgImageName;
    std::optional<std::string> customWidgetBgColor;
    std::optional<std::string> customWidgetid;
    std::optional<std::string> customChPrimary;
    std::optional<std::string> chText;
    bool premium = false;
    bool newskin = false;
    bool light = false;

    std::shared_ptr<ZVCustomWidgetModel> copy() const { return std::make_shared<ZVCustomWidgetModel>(*this); }
};

}  // namespace quillet

namespace quillet::Platform::Database {

template <>
inline constexpr auto columns<ZVCustomWidgetModel> =
    table(column("customWidegtName", &ZVCustomWidgetModel::customWidegtName, "UNIQUE DEFAULT ''"),
          column("customWidgetCoverImageName", &ZVCustomWidgetModel::customWidgetCoverImageName),
          column("customwidgetBgImageName", &ZVCustomWidgetModel::customwidgetBgImageName),
          column("customWidgetBgColor", &ZVCustomWidgetModel::customWidgetBgColor),
          column("customWidgetid", &ZVCustomWidgetModel::customWidgetid),
          column("customChPrimary", &ZVCustomWidgetModel::customChPrimary),
          column("chText", &ZVCustomWidgetModel::chText), column("premium", &ZVCustomWidgetModel::premium, "DEFAULT 0"),
          column("newskin", &ZVCustomWidgetModel::newskin, "DEFAULT 0"),
          column("light", &ZVCustomWidgetModel::light, "DEFAULT 0"));

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

template <>
inline constexpr auto fields<ZVCustomWidgetModel> = Database::mapperFields<ZVCustomWidgetModel>();

}  // namespace quillet::Platform::JSON
