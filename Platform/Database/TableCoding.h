/*
 * Turns rows into keyed JSON objects and back, driven by the columns<Row> table. Encoding walks
 * the columns, and keyedValue and encodeKeyed call each other to go down into nested rows.
 * Decoding goes through Keyed<Row>, whose field table is built from the same columns.
 */
#pragma once

// The keyed and nested-row codings declared in TableCodable.h.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Database/TableCodable.h"
#include "Platform/Foundation/JSONMapping.h"

namespace quillet::Platform::Database {

template <typename T>
nlohmann::ordered_json keyedValue(const T& value) {
    if constexpr (hasColumns<T>) {
        return encodeKeyed(value);
    } else {
        return JSON::encode(value);
    }
}

template <typename Row>
nlohmann::ordered_json encodeKeyed(const Row& row) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    std::apply(
        [&](const auto&... c) {
            (([&] {
                 const auto& member = row.*(c.member);
                 if constexpr (IsAbsentable<std::remove_cvref_t<decltype(member)>>::value) {
                     // An empty optional or null pointer writes no key. A filled one is
                     // dereferenced first, so a nested row reaches keyedValue as the row itself.
                     if (member) object[std::string(c.name)] = keyedValue(*member);
                 } else {
                     object[std::string(c.name)] = keyedValue(member);
                 }
             }()),
             ...);
        },
        columns<Row>);
    return object;
}

template <typename Row>
std::optional<Row> decodeKeyed(std::string_view bytes) {
    auto keyed = JSON::decode<Keyed<Row>>(bytes, JSON::Coding::keyed, bytes.size());
    if (!keyed) return std::nullopt;
    // Keyed<Row> adds no members to Row, so moving out its base part takes the whole decoded row.
    return std::optional<Row>(std::move(static_cast<Row&>(*keyed)));
}

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

// Changes out only for a null or a successful read; on failure it keeps what it held.
template <typename Row>
requires Database::hasColumns<Row> Status Codec<std::shared_ptr<Row>>::decode(Input in, std::shared_ptr<Row>& out,
                                                                              Coding coding) {
    auto& v = in.value;
    bool isNull = false;
    if (auto e = v.is_null().get(isNull)) return detail::errorStatus(e);
    if (isNull) {
        out.reset();
        return Status::ok;
    }
    if (coding == Coding::keyed) {
        // Keyed<Row> selects the field table with the optional and required rules; the plain Row
        // below selects its own.
        Database::Keyed<Row> row{};
        Status s = detail::decodeValue(v, row, coding, 0);
        if (s == Status::ok) out = std::make_shared<Row>(std::move(static_cast<Row&>(row)));
        return s;
    }
    Row row{};
    Status s = detail::decodeValue(v, row, coding, 0);
    if (s == Status::ok) out = std::make_shared<Row>(std::move(row));
    return s;
}

template <typename Row>
requires Database::hasColumns<Row> nlohmann::ordered_json Codec<std::shared_ptr<Row>>::encode(
    const std::shared_ptr<Row>& row) {
    return row ? JSON::encode(*row) : nlohmann::ordered_json(nullptr);
}

}  // namespace quillet::Platform::JSON
