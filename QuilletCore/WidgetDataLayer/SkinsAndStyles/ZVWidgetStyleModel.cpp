#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

#include "Platform/Database/TableCoding.h"

namespace quillet {

std::string ZVWidgetStyleModel::columnValue() const {
    return Platform::Database::encodeKeyed(*this).dump(-1, ' ', false,
                                                       nlohmann::ordered_json::error_handler_t::replace);
}

std::shared_ptr<ZVWidgetStyleModel> ZVWidgetStyleModel::fromColumnValue(std::string_view bytes) {
    if (bytes.empty()) return nullptr;

    // Values written before the upgrade lack its keys: give them the default row's values. Anything that is not
    // a JSON object goes to the keyed decoding as it is, and fails there.
    std::string upgraded;
    auto object = nlohmann::ordered_json::parse(bytes, nullptr, /*allow_exceptions*/ false);
    if (object.is_object()) {
        bool added = false;
        nlohmann::ordered_json defaults;
        for (std::string_view key : upgradeFields) {
            if (object.contains(key)) continue;
            if (defaults.is_null()) defaults = Platform::Database::encodeKeyed(ZVWidgetStyleModel{});
            object[std::string(key)] = defaults[std::string(key)];
            added = true;
        }
        if (added) {
            upgraded = object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            bytes = upgraded;
        }
    }

    auto decoded = Platform::Database::decodeKeyed<ZVWidgetStyleModel>(bytes);
    if (!decoded) return nullptr;
    // Keyed JSON carries only the coded fields; the others are the default row's.
    return std::make_shared<ZVWidgetStyleModel>(std::move(*decoded));
}

std::shared_ptr<ZVWidgetStyleModel> ZVWidgetStyleModel::copy() const {
    return std::make_shared<ZVWidgetStyleModel>(*this);
}

}  // namespace quillet

namespace quillet::Platform::Database {

Value ColumnCodec<std::shared_ptr<ZVWidgetStyleModel>>::encode(const std::shared_ptr<ZVWidgetStyleModel>& row) {
    return row ? Value::ofBlob(row->columnValue()) : Value{};
}

void ColumnCodec<std::shared_ptr<ZVWidgetStyleModel>>::decode(const Value& v,
                                                              std::shared_ptr<ZVWidgetStyleModel>& row) {
    row = v.type == Value::Type::null ? nullptr : ZVWidgetStyleModel::fromColumnValue(v.bytes);
}

}  // namespace quillet::Platform::Database
