#pragma once

// Keyed JSON of a table row type: its coded columns (Database::columns<Row>) are also its JSON keys, in column
// order. Encoding leaves an absent member out and always writes every other member. Decoding reads the same
// keys strictly: a member that may be absent may be missing or null, every other member is required, and a
// value of the wrong type fails the whole row. A nested row (std::shared_ptr to a row type with columns) is
// written and read the same way. The codings are defined in TableCoding.h, for the sources that use them.

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "Platform/Database/Database.h"
#include "Platform/Foundation/JSONFields.h"

namespace quillet::Platform::Database {

// A member that may be absent: stored as NULL, left out of keyed JSON.
template <typename T>
struct IsAbsentable : std::false_type {};
template <typename T>
struct IsAbsentable<std::optional<T>> : std::true_type {};
template <typename T>
struct IsAbsentable<std::shared_ptr<T>> : std::true_type {};

// The keyed view of a row type, through which the JSON layer reads it.
template <typename Row>
struct Keyed : Row {};

template <typename Row, typename Member>
constexpr JSON::Field<Row, Member> keyedField(const Column<Row, Member>& c) {
    return {c.name, c.member, IsAbsentable<Member>::value ? JSON::Rule::optional : JSON::Rule::required};
}

template <typename Row>
constexpr auto keyedFields() {
    return std::apply([](const auto&... c) { return JSON::table(keyedField(c)...); }, columns<Row>);
}

// The mapper's field table of a row type whose every field is a column.
template <typename Row>
constexpr auto mapperFields() {
    return std::apply([](const auto&... c) { return JSON::table(JSON::field(c.name, c.member)...); }, columns<Row>);
}

template <typename Row>
nlohmann::ordered_json encodeKeyed(const Row& row);

// A row from keyed JSON bytes; none when the JSON is broken or the row is unreadable.
template <typename Row>
std::optional<Row> decodeKeyed(std::string_view bytes);

}  // namespace quillet::Platform::Database

namespace quillet::Platform::JSON {

template <typename Row>
constexpr auto fields<Database::Keyed<Row>> = Database::keyedFields<Row>();

// A nested row: null is none; keyed coding reads it as keyed JSON, mapper coding as its mapper dictionary.
// Encoding (the mapper's dictionary) writes the mapper dictionary, or null for none.
template <typename Row>
requires Database::hasColumns<Row>
struct Codec<std::shared_ptr<Row>> {
    static Status decode(Input in, std::shared_ptr<Row>& out, Coding coding);
    static nlohmann::ordered_json encode(const std::shared_ptr<Row>& row);
};

}  // namespace quillet::Platform::JSON
