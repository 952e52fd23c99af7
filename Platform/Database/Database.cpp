#include "Platform/Database/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Database {

namespace {

// A writer holds its lock for the few milliseconds of a commit; waiting for it beats failing the read.
constexpr int kBusyTimeoutMs = 2000;

Error errorFrom(const SQLite::Exception& e) {
    return Error("SQLite", e.getErrorCode(), e.what());
}

std::string quoted(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

std::string definitionText(const ColumnDefinition& column) {
    std::string text = quoted(column.name) + " " + std::string(column.sqlType);
    if (!column.constraint.empty()) text += " " + std::string(column.constraint);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

void bind(SQLite::Statement& statement, int index, const Value& value) {
    switch (value.type) {
        case Value::Type::null:
            statement.bind(index);
            break;
        case Value::Type::integer:
            statement.bind(index, value.integer);
            break;
        case Value::Type::text:
            statement.bind(index, value.bytes);
            break;
        case Value::Type::blob:
            statement.bind(index, value.bytes.data(), static_cast<int>(value.bytes.size()));
            break;
    }
}

// A column read as the member's storage, with SQLite's own conversions; NULL stays NULL.
Value read(SQLite::Column column, Value::Type storage) {
    if (column.isNull()) return {};
    switch (storage) {
        case Value::Type::integer:
            return Value::ofInteger(column.getInt64());
        case Value::Type::text: {
            const char* text = column.getText();
            auto size = static_cast<size_t>(column.getBytes());
            return Value::ofText(size ? std::string(text, size) : std::string());
        }
        case Value::Type::blob: {
            const auto* blob = static_cast<const char*>(column.getBlob());
            auto size = static_cast<size_t>(column.getBytes());
            return Value::ofBlob(size ? std::string(blob, size) : std::string());
        }
        case Value::Type::null:
            break;
    }
    return {};
}

// SQLite opens by path: the file is first made sure to be a regular file reached without links (inside the
// shared container, Files.h), so that neither a FIFO (whose open would wait for ever) nor a planted link is opened.
const std::filesystem::path& checkedDatabasePath(const std::filesystem::path& path) {
    if (!Files::openForReading(path)) throw SQLite::Exception("unable to open database file", SQLITE_CANTOPEN);
    return path;
}

}  // namespace

struct Connection::Handle {
    explicit Handle(const std::filesystem::path& path)
        : database(checkedDatabasePath(path).string(), SQLite::OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, kBusyTimeoutMs) {
        // A quoted name that matches no column must fail the statement, not read as a text literal.
        sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    }
    // A read made often (a widget's style row in every render) is parsed once: its statement is kept for the
    // connection's life and reset after each use. SQLite prepares it again by itself when the schema changes.
    SQLite::Statement& preparedRead(const std::string& sql) {
        constexpr size_t kKeptStatements = 16;
        if (auto it = reads.find(sql); it != reads.end()) return *it->second;
        auto statement = std::make_unique<SQLite::Statement>(database, sql);
        if (reads.size() == kKeptStatements) reads.clear();
        return *reads.emplace(sql, std::move(statement)).first->second;
    }

    SQLite::Database database;
    std::map<std::string, std::unique_ptr<SQLite::Statement>> reads;  // finalised before the database closes
};

namespace {

// Resets a kept statement whichever way its use ends, so that it holds no read open between uses (each use binds
// every parameter again).
class StatementUse {
public:
    explicit StatementUse(SQLite::Statement& statement) : statement_(statement) {}
    ~StatementUse() { statement_.tryReset(); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    SQLite::Statement& statement_;
};

}  // namespace

Connection::Connection(std::filesystem::path path) : path_(std::move(path)) {}

Connection::~Connection() = default;

Connection::Handle& Connection::open() {
    if (!handle_) handle_ = std::make_unique<Handle>(path_);
    return *handle_;
}

std::vector<std::vector<Value>> Connection::select(std::string_view table, const std::vector<ColumnDefinition>& columns,
                                                   std::string_view whereColumn, const Value& equals) {
    std::string sql = "SELECT ";
    for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + quoted(columns[i].name);
    sql += " FROM " + quoted(table) + " WHERE " + quoted(whereColumn) + " IS ?";

    std::lock_guard lock(mutex_);
    try {
        auto& statement = open().preparedRead(sql);
        StatementUse use(statement);
        bind(statement, 1, equals);
        std::vector<std::vector<Value>> rows;
        while (statement.executeStep()) {
            std::vector<Value> row;
            row.reserve(columns.size());
            for (size_t i = 0; i < columns.size(); ++i) {
                row.push_back(read(statement.getColumn(static_cast<int>(i)), columns[i].storage));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    } catch (const SQLite::Exception& e) {
        throw errorFrom(e);
    }
}

void Connection::insertOrReplace(std::string_view table, const std::vector<ColumnDefinition>& columns,
                                 const std::vector<Value>& values) {
    std::string names;
    std::string parameters;
    for (size_t i = 0; i < columns.size(); ++i) {
        names += (i ? ", " : "") + quoted(columns[i].name);
        parameters += i ? ", ?" : "?";
    }
    std::string sql = "INSERT OR REPLACE INTO " + quoted(table) + " (" + names + ") VALUES (" + parameters + ")";

    std::lock_guard lock(mutex_);
    try {
        SQLite::Statement statement(open().database, sql);
        for (size_t i = 0; i < values.size(); ++i) bind(statement, static_cast<int>(i) + 1, values[i]);
        statement.exec();
    } catch (const SQLite::Exception& e) {
        throw errorFrom(e);
    }
}

void Connection::createTable(std::string_view table, const std::vector<ColumnDefinition>& columns) {
    std::lock_guard lock(mutex_);
    try {
        auto& database = open().database;
        SQLite::Transaction transaction(database);
        std::vector<std::string> existing;
        SQLite::Statement info(database, "PRAGMA table_info(" + quoted(table) + ")");
        while (info.executeStep()) existing.push_back(info.getColumn(1).getString());

        if (existing.empty()) {
            std::string sql = "CREATE TABLE " + quoted(table) + " (";
            for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + definitionText(columns[i]);
            database.exec(sql + ")");
        } else {
            for (const auto& column : columns) {
                bool present = std::any_of(existing.begin(), existing.end(),
                                           [&](const std::string& name) { return sameName(name, column.name); });
                if (!present) database.exec("ALTER TABLE " + quoted(table) + " ADD COLUMN " + definitionText(column));
            }
        }
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        throw errorFrom(e);
    }
}

void Connection::addColumn(std::string_view table, const ColumnDefinition& column) {
    std::lock_guard lock(mutex_);
    try {
        open().database.exec("ALTER TABLE " + quoted(table) + " ADD COLUMN " + definitionText(column));
    } catch (const SQLite::Exception& e) {
        throw errorFrom(e);
    }
}

}  // namespace quillet::Platform::Database
