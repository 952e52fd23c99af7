#pragma once

// A small table-mapping layer over SQLite. A row type binds to a table through its list of coded columns
// (name, member, constraint), declared once as Database::columns<Row>; rows are read with a condition on one
// column and written column by column under the column names. Values always reach SQLite as bound parameters;
// table and column names are written as quoted identifiers.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace quillet::Platform::Database {

// One stored value.
struct Value {
    enum class Type { null, integer, text, blob };
    Type type = Type::null;
    int64_t integer = 0;
    std::string bytes;  // the text or the blob

    static Value ofInteger(int64_t v) { return {Type::integer, v, {}}; }
    static Value ofText(std::string v) { return {Type::text, 0, std::move(v)}; }
    static Value ofBlob(std::string v) { return {Type::blob, 0, std::move(v)}; }
};

// How a member is stored in its column. Specialise it for further member types with
//   static constexpr Value::Type storage;        what the column is read as
//   static constexpr std::string_view sqlType;
//   static Value encode(const T&);
//   static void decode(const Value&, T&);        also given NULL
// A member that cannot be absent keeps its value when the column holds NULL.
template <typename T>
struct ColumnCodec;

template <>
struct ColumnCodec<int64_t> {
    static constexpr Value::Type storage = Value::Type::integer;
    static constexpr std::string_view sqlType = "INTEGER";
    static Value encode(int64_t v) { return Value::ofInteger(v); }
    static void decode(const Value& v, int64_t& out) {
        if (v.type == Value::Type::integer) out = v.integer;
    }
};

template <>
struct ColumnCodec<bool> {
    static constexpr Value::Type storage = Value::Type::integer;
    static constexpr std::string_view sqlType = "INTEGER";
    static Value encode(bool v) { return Value::ofInteger(v ? 1 : 0); }
    static void decode(const Value& v, bool& out) {
        if (v.type == Value::Type::integer) out = v.integer != 0;
    }
};

template <>
struct ColumnCodec<std::string> {
    static constexpr Value::Type storage = Value::Type::text;
    static constexpr std::string_view sqlType = "TEXT";
    static Value encode(const std::string& v) { return Value::ofText(v); }
    static void decode(const Value& v, std::string& out) {
        if (v.type == Value::Type::text) out = v.bytes;
    }
};

template <typename T>
struct ColumnCodec<std::optional<T>> {
    static constexpr Value::Type storage = ColumnCodec<T>::storage;
    static constexpr std::string_view sqlType = ColumnCodec<T>::sqlType;
    static Value encode(const std::optional<T>& v) { return v ? ColumnCodec<T>::encode(*v) : Value{}; }
    static void decode(const Value& v, std::optional<T>& out) {
        if (v.type == Value::Type::null) {
            out.reset();
            return;
        }
        T inner{};
        ColumnCodec<T>::decode(v, inner);
        out = std::move(inner);
    }
};

template <typename Row, typename Member>
struct Column {
    std::string_view name;
    Member Row::*member;
    std::string_view constraint;  // "UNIQUE", "DEFAULT 1", ... as written in the table's definition
};

template <typename Row, typename Member>
constexpr Column<Row, Member> column(std::string_view name, Member Row::*member, std::string_view constraint = {}) {
    return {name, member, constraint};
}

template <typename... C>
constexpr auto table(C... c) {
    return std::tuple<C...>(c...);
}

// A row type's coded columns, in table order; each row type specialises this.
template <typename T>
constexpr auto columns = nullptr;

template <typename T>
constexpr bool hasColumns = !std::is_same_v<std::remove_cv_t<decltype(columns<T>)>, std::nullptr_t>;

struct ColumnDefinition {
    std::string_view name;
    std::string_view sqlType;
    std::string_view constraint;
    Value::Type storage = Value::Type::null;
};

template <typename Row>
const std::vector<ColumnDefinition>& columnDefinitions() {
    static const std::vector<ColumnDefinition> definitions = std::apply(
        [](const auto&... c) {
            return std::vector<ColumnDefinition>{ColumnDefinition{
                c.name, ColumnCodec<std::remove_cvref_t<decltype(std::declval<Row&>().*(c.member))>>::sqlType,
                c.constraint,
                ColumnCodec<std::remove_cvref_t<decltype(std::declval<Row&>().*(c.member))>>::storage}...};
        },
        columns<Row>);
    return definitions;
}

// A handle on one database file. Nothing is opened when it is made: each operation opens the file read-write
// when it is not open yet and never creates it, so a missing file fails the operation and a file that appears
// later is found. Once open, the file stays open for the handle's life. A writer's lock is waited for briefly
// before an operation fails. Operations may come from several threads; they run one at a time.
class Connection {
public:
    explicit Connection(std::filesystem::path path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Every operation throws Platform::Error (domain "SQLite", SQLite's result code, its message) on failure.

    // The given columns of the rows of table whose whereColumn IS equals, in the table's order.
    std::vector<std::vector<Value>> select(std::string_view table, const std::vector<ColumnDefinition>& columns,
                                           std::string_view whereColumn, const Value& equals);
    void insertOrReplace(std::string_view table, const std::vector<ColumnDefinition>& columns,
                         const std::vector<Value>& values);
    // Creates the table with these columns, or adds to an existing table the columns it lacks.
    void createTable(std::string_view table, const std::vector<ColumnDefinition>& columns);
    void addColumn(std::string_view table, const ColumnDefinition& column);

    template <typename Row>
    std::vector<Row> rows(std::string_view table, std::string_view whereColumn, const Value& equals);
    template <typename Row>
    void insertOrReplace(std::string_view table, const Row& row);
    template <typename Row>
    void createTable(std::string_view table) {
        createTable(table, columnDefinitions<Row>());
    }

private:
    struct Handle;
    Handle& open();

    std::filesystem::path path_;
    std::mutex mutex_;
    std::unique_ptr<Handle> handle_;
};

template <typename Row>
std::vector<Row> Connection::rows(std::string_view table, std::string_view whereColumn, const Value& equals) {
    auto stored = select(table, columnDefinitions<Row>(), whereColumn, equals);
    std::vector<Row> out;
    out.reserve(stored.size());
    for (const auto& values : stored) {
        Row row{};
        size_t index = 0;
        std::apply(
            [&](const auto&... c) {
                ((ColumnCodec<std::remove_cvref_t<decltype(row.*(c.member))>>::decode(values[index++],
                                                                                      row.*(c.member))),
                 ...);
            },
            columns<Row>);
        out.push_back(std::move(row));
    }
    return out;
}

template <typename Row>
void Connection::insertOrReplace(std::string_view table, const Row& row) {
    std::vector<Value> values = std::apply(
        [&](const auto&... c) {
            return std::vector<Value>{
                ColumnCodec<std::remove_cvref_t<decltype(row.*(c.member))>>::encode(row.*(c.member))...};
        },
        columns<Row>);
    insertOrReplace(table, columnDefinitions<Row>(), values);
}

}  // namespace quillet::Platform::Database
