/*
 * Keeps a model's objects in one SQLite file, with a table for each entity and Z_PK as its key. A
 * writing store first takes a lock file, then opens main_ and adds what the file lacks. Calls
 * without a transaction use main_; a long transaction has a connection of its own, and calls that
 * are given it see its uncommitted rows. mutex_ guards the connections, their cached statements
 * and the key counters, while open_ and transactionEnded_ make writers wait until the long
 * transaction has ended.
 */
#include "Platform/Store/SQLiteStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include "Platform/Foundation/Files.h"
#include "Platform/Store/StoreError.h"

namespace quillet::Platform::Store {

namespace {

constexpr size_t kMaxCachedStatements = 128;
constexpr const char* kMetadataTable = "Z_METADATA";
constexpr const char* kPrimaryKey = "\"Z_PK\"";

// Errors of a file that is not a store, or a damaged one: these make the store incompatible.
bool isIncompatible(int code) {
    // Extended codes carry the primary one in their low byte: 779, a form of SQLITE_CORRUPT, &
    // 0xff is 11, SQLITE_CORRUPT itself.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Error errorFrom(const SQLite::Exception& e, const std::string& what) {
    return storeError(isIncompatible(e.getErrorCode()) ? StoreError::incompatibleStore : StoreError::cannotOpen,
                      what + ": " + e.what());
}

// migrate() compares these words with the types declared in an existing file, so changing one
// would make stores written before it incompatible.
const char* sqlType(AttributeType type) {
    return type == AttributeType::string ? "TEXT" : "INTEGER";
}

// For DEFAULT clauses, where SQLite takes no bound values. Quotes inside a text are doubled: it's
// becomes 'it''s'.
std::string literal(const Value& v) {
    if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&v)) {
        std::string out = "'";
        for (char c : *s) {
            out += c;
            if (c == '\'') out += '\'';
        }
        return out + "'";
    }
    return "NULL";
}

// Serves both CREATE TABLE and ADD COLUMN. SQLite refuses to add a NOT NULL column without a
// default to a table that has rows, so a required column new to the model needs a default value.
std::string columnDefinition(const ColumnDescription& c) {
    std::string text = quotedIdentifier(c.name) + " " + sqlType(c.type);
    if (!c.optional) text += " NOT NULL";
    if (!std::holds_alternative<std::monostate>(c.defaultValue)) text += " DEFAULT " + literal(c.defaultValue);
    return text;
}

// index counts from 1, as SQLite numbers its parameters, while readColumn counts from 0. bind
// copies a text, so a cached statement does not depend on the value's lifetime.
void bindValue(SQLite::Statement& statement, int index, const Value& value) {
    if (const auto* i = std::get_if<int64_t>(&value)) {
        statement.bind(index, *i);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
        statement.bind(index, *s);
    } else {
        statement.bind(index);
    }
}

Value readColumn(SQLite::Statement& statement, int index, AttributeType type) {
    SQLite::Column column = statement.getColumn(index);
    if (column.isNull()) return {};
    if (type == AttributeType::string) {
        const char* text = column.getText();
        return std::string(text, static_cast<size_t>(column.getBytes()));
    }
    return column.getInt64();
}

}  // namespace

// Holds an open-file-description write lock on "<store>.lock" for the store's life; never waits.
class SQLiteStore::WriterLock {
public:
    // The lock belongs to this open file description, so a second store in the same process is
    // refused like another process. O_CLOEXEC keeps a program started from here from inheriting
    // the descriptor and with it the lock.
    explicit WriterLock(const std::filesystem::path& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd_ < 0) {
            throw storeError(StoreError::cannotOpen, "cannot open " + path.string() + ": " + std::strerror(errno));
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int result = 0;
        while ((result = ::fcntl(fd_, F_OFD_SETLK, &lock)) < 0 && errno == EINTR) {
        }
        if (result < 0) {
            // The destructor does not run for a constructor that throws, so the descriptor is
            // closed here, and errno is kept first because close may change it.
            int error = errno;
            ::close(fd_);
            if (error == EAGAIN || error == EACCES) {
                throw storeError(StoreError::inUse, "another process has " + path.parent_path().string() + " open");
            }
            throw storeError(StoreError::cannotOpen, "cannot lock " + path.string() + ": " + std::strerror(error));
        }
    }
    // Closing the descriptor gives up the lock. The file stays: after a removal, two processes
    // could each lock a different file of the same name.
    ~WriterLock() { ::close(fd_); }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

private:
    int fd_ = -1;
};

// One SQLite connection to the store's file with its prepared statements, kept by their text.
class SQLiteStore::Connection {
public:
    Connection(const std::filesystem::path& path, int flags, int busyTimeoutMs)
        : db(std::make_unique<SQLite::Database>(path, flags, busyTimeoutMs)) {}
    ~Connection() { statements_.clear(); }

    // The reference is good until the next call with a new text, which may empty the cache, so
    // callers finish with one statement before asking for another. A found statement is reset
    // because an earlier use may have ended halfway in an exception.
    SQLite::Statement& statement(const std::string& sql) {
        auto found = statements_.find(sql);
        if (found != statements_.end()) {
            found->second->reset();
            found->second->clearBindings();
            return *found->second;
        }
        if (statements_.size() >= kMaxCachedStatements) statements_.clear();
        return *statements_.emplace(sql, std::make_unique<SQLite::Statement>(*db, sql)).first->second;
    }

    std::unique_ptr<SQLite::Database> db;

private:
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> statements_;
};

StoreTransaction::StoreTransaction(SQLiteStore& store, std::unique_ptr<SQLiteStore::Connection> connection)
    : store_(store), connection_(std::move(connection)) {}

// Rolls back a transaction dropped without commit, for example by an exception. The store has to
// outlive its transactions, since they keep a reference to it.
StoreTransaction::~StoreTransaction() {
    if (connection_) store_.rollback(*this);
}

// Prepares the SQL texts that depend only on the model, then opens the file. sql_ is filled in the
// order of entities() and read by entity.index, so the two must agree. Z_PK comes first in the
// lists: a Note with the one column title gives SELECT "Z_PK","title" FROM "Note", so column c is
// result c + 1 and insert parameter c + 2.
SQLiteStore::SQLiteStore(const Model& model, std::filesystem::path path, Options options)
    : model_(model), path_(std::move(path)), options_(options), nextPrimaryKey_(model.entities().size(), 1) {
    for (const auto& entity : model_.entities()) {
        EntitySQL e;
        e.table = quotedIdentifier(entity.name);
        std::string list = kPrimaryKey;
        std::string marks = "?";
        for (const auto& c : entity.columns) {
            e.columns.push_back(quotedIdentifier(c.name));
            list += "," + e.columns.back();
            marks += ",?";
        }
        e.select = "SELECT " + list + " FROM " + e.table;
        e.insert = "INSERT INTO " + e.table + " (" + list + ") VALUES (" + marks + ")";
        e.byKey = e.select + " WHERE " + kPrimaryKey + "=?";
        e.remove = "DELETE FROM " + e.table + " WHERE " + kPrimaryKey + "=?";
        sql_.push_back(std::move(e));
    }
    open();
}

SQLiteStore::~SQLiteStore() = default;

// A read-only store whose file does not exist is left without main_, and select, row and count
// then answer as if it were empty. On failure main_ is dropped and store errors pass through
// unchanged.
void SQLiteStore::open() {
    std::error_code ec;
    if (options_.readOnly) {
        if (!std::filesystem::exists(path_, ec)) return;
    } else {
        if (auto error = Files::createDirectories(path_.parent_path())) {
            throw storeError(StoreError::cannotOpen, "cannot create " + path_.parent_path().string() + ": " + *error);
        }
        // Taken before the database is opened, so that two writing stores do not migrate the same
        // file at once.
        lock_ = std::make_unique<WriterLock>(path_.string() + ".lock");
    }
    try {
        // Read-only stores open the file read-write all the same: readers of a write-ahead log need its
        // shared-memory file. Nothing is ever written through them.
        int flags = SQLite::OPEN_READWRITE | SQLite::OPEN_NOFOLLOW | (options_.readOnly ? 0 : SQLite::OPEN_CREATE);
        main_ = std::make_unique<Connection>(path_, flags, options_.busyTimeoutMs);
        if (!options_.readOnly) {
            std::string mode = main_->db->execAndGet("PRAGMA journal_mode=WAL").getString();
            if (mode != "wal") throw storeError(StoreError::cannotOpen, "write-ahead logging refused: " + mode);
            main_->db->exec("PRAGMA synchronous=NORMAL");
        }
        migrate();
    } catch (const SQLite::Exception& e) {
        main_.reset();
        throw errorFrom(e, "cannot open " + path_.string());
    } catch (...) {
        main_.reset();
        throw;
    }
}

// Brings the file up to the model by adding tables, columns and indexes; it drops, renames and
// converts nothing. The checks run first and collect statements in changes, so an incompatible
// file is refused before its schema is altered.
void SQLiteStore::migrate() {
    SQLite::Database& db = *main_->db;
    auto tableColumns = [&](const std::string& table) {
        std::map<std::string, std::string> columns;  // name to declared type
        SQLite::Statement info(db, "PRAGMA table_info(" + quotedIdentifier(table) + ")");
        while (info.executeStep()) columns[info.getColumn(1).getString()] = info.getColumn(2).getString();
        return columns;
    };
    std::set<std::string> tables;
    {
        SQLite::Statement list(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (list.executeStep()) tables.insert(list.getColumn(0).getString());
    }
    std::erase_if(tables, [](const std::string& t) { return t.starts_with("sqlite_"); });
    bool hasMetadata = tables.count(kMetadataTable) > 0;
    if (!hasMetadata && !tables.empty()) {
        throw storeError(StoreError::incompatibleStore, path_.string() + " is not a store of " + model_.name());
    }
    if (hasMetadata) {
        std::map<std::string, std::string> metadata;
        SQLite::Statement read(db, "SELECT key, value FROM \"Z_METADATA\"");
        while (read.executeStep()) metadata[read.getColumn(0).getString()] = read.getColumn(1).getString();
        if (metadata["modelName"] != model_.name()) {
            throw storeError(StoreError::incompatibleStore, path_.string() + " holds the model \"" +
                                                                metadata["modelName"] + "\", not " + model_.name());
        }
        int64_t version = 0;
        try {
            version = std::stoll(metadata["modelVersion"]);
        } catch (const std::exception&) {
            throw storeError(StoreError::incompatibleStore, path_.string() + " has no model version");
        }
        if (version > model_.version()) {
            throw storeError(StoreError::incompatibleStore, path_.string() + " was written by version " +
                                                                std::to_string(version) + " of the model, newer than " +
                                                                std::to_string(model_.version()));
        }
    }

    // What the store lacks, checked before anything is written.
    std::vector<std::string> changes;
    if (!hasMetadata) changes.push_back("CREATE TABLE \"Z_METADATA\" (key TEXT PRIMARY KEY, value TEXT)");
    for (const auto& entity : model_.entities()) {
        std::string table = quotedIdentifier(entity.name);
        if (!tables.count(entity.name)) {
            std::string create = "CREATE TABLE " + table + " (" + kPrimaryKey + " INTEGER PRIMARY KEY";
            for (const auto& c : entity.columns) create += ", " + columnDefinition(c);
            changes.push_back(create + ")");
        } else {
            auto existing = tableColumns(entity.name);
            if (!existing.count("Z_PK")) {
                throw storeError(StoreError::incompatibleStore, entity.name + " in " + path_.string() + " has no key");
            }
            for (const auto& c : entity.columns) {
                auto found = existing.find(c.name);
                if (found == existing.end()) {
                    changes.push_back("ALTER TABLE " + table + " ADD COLUMN " + columnDefinition(c));
                } else if (found->second != sqlType(c.type)) {
                    throw storeError(StoreError::incompatibleStore, entity.name + "." + c.name + " holds " +
                                                                        found->second + ", not " + sqlType(c.type));
                }
            }
        }
        // Relationship columns are indexed even if the model does not ask for it, as writeRows()
        // searches them for each deleted object.
        std::set<std::string> indexed(entity.indexes.begin(), entity.indexes.end());
        for (const auto& c : entity.columns) {
            if (c.relationship) indexed.insert(c.name);
        }
        for (const auto& name : indexed) {
            changes.push_back("CREATE INDEX IF NOT EXISTS " + quotedIdentifier("Z_" + entity.name + "_" + name) +
                              " ON " + table + " (" + quotedIdentifier(name) + ")");
        }
    }
    // One transaction holds the schema changes and the new version: if a statement fails, its
    // destructor rolls everything back and the file keeps its former schema.
    if (!options_.readOnly) {
        SQLite::Transaction transaction(db);
        for (const auto& sql : changes) db.exec(sql);
        // Prepared only after the changes have run, since in a new store one of them creates this
        // table.
        SQLite::Statement put(db, "INSERT OR REPLACE INTO \"Z_METADATA\" (key, value) VALUES (?, ?)");
        for (const auto& [key, value] : {std::pair<std::string, std::string>{"modelName", model_.name()},
                                         {"modelVersion", std::to_string(model_.version())}}) {
            put.bind(1, key);
            put.bind(2, value);
            put.exec();
            put.reset();
        }
        transaction.commit();
    } else if (!changes.empty() && hasMetadata) {
        // A reader cannot bring the store up to the model; only missing indexes are harmless.
        for (const auto& sql : changes) {
            if (!sql.starts_with("CREATE INDEX")) {
                throw storeError(StoreError::incompatibleStore, path_.string() + " needs a migration first");
            }
        }
    }
    // What gets here is a file without tables, which a writer would turn into a new store but a
    // reader cannot.
    if (!hasMetadata && options_.readOnly) {
        throw storeError(StoreError::incompatibleStore, path_.string() + " is not a store of " + model_.name());
    }
    // The key counters are not stored but start above the highest key in each table: keys 1, 2 and
    // 7 give 8. An empty table gives NULL and keeps the initial 1.
    for (const auto& entity : model_.entities()) {
        SQLite::Statement max(db, "SELECT MAX(\"Z_PK\") FROM " + quotedIdentifier(entity.name));
        if (max.executeStep() && !max.getColumn(0).isNull())
            nextPrimaryKey_[entity.index] = max.getColumn(0).getInt64() + 1;
    }
}

// Called with mutex_ held. Reads without a transaction go to main_ and so see the last committed
// state, not what an open transaction has written.
SQLiteStore::Connection& SQLiteStore::connectionFor(Transaction* transaction) {
    if (!transaction) return *main_;
    if (!transaction->connection_) throw storeError(StoreError::badRequest, "the transaction has ended");
    return *transaction->connection_;
}

// Values come in the order of *columns, or of all the entity's columns if it is null. Rows for
// which known returns true carry only their key. known runs with mutex_ held, so it must not wait
// for another thread that uses this store.
std::vector<SQLiteStore::FetchedRow> SQLiteStore::select(
    const EntityDescription& entity, const CompiledPredicate* predicate, const std::vector<CompiledSort>& sort,
    std::optional<size_t> limit, const std::vector<size_t>* columns, const std::function<bool(int64_t)>& known,
    Transaction* transaction) {
    std::lock_guard lock(mutex_);
    if (!main_) return {};
    std::vector<size_t> all;
    if (!columns) {
        for (size_t c = 0; c < entity.columns.size(); ++c) all.push_back(c);
        columns = &all;
    }
    std::string sql = columns == &all ? sql_[entity.index].select : "SELECT " + std::string(kPrimaryKey);
    if (columns != &all) {
        for (size_t c : *columns) sql += "," + sql_[entity.index].columns.at(c);
        sql += " FROM " + sql_[entity.index].table;
    }
    std::vector<Value> binds;
    if (predicate) {
        sql += " WHERE ";
        predicate->appendSQL(sql, binds);
    }
    // The key as last sort column makes the order complete: otherwise equal rows come in key
    // order, and a limit cuts at a definite place.
    sql += " ORDER BY ";
    for (const auto& s : sort) sql += s.columnName + (s.ascending ? " ASC, " : " DESC, ");
    sql += kPrimaryKey;
    // The limit is bound, so one cached statement serves different limits; its "?" is the last, as
    // is its value in binds. Without the cap a huge number would turn negative in the cast, and
    // SQLite takes a negative LIMIT as no limit.
    if (limit) {
        sql += " LIMIT ?";
        binds.push_back(static_cast<int64_t>(std::min<size_t>(*limit, INT64_MAX)));
    }
    try {
        auto& query = connectionFor(transaction).statement(sql);
        for (size_t i = 0; i < binds.size(); ++i) bindValue(query, static_cast<int>(i + 1), binds[i]);
        std::vector<FetchedRow> rows;
        while (query.executeStep()) {
            FetchedRow row;
            row.primaryKey = query.getColumn(0).getInt64();
            if (known && known(row.primaryKey)) {
                rows.push_back(std::move(row));
                continue;
            }
            row.values.reserve(columns->size());
            for (size_t i = 0; i < columns->size(); ++i) {
                row.values.push_back(readColumn(query, static_cast<int>(i + 1), entity.columns[(*columns)[i]].type));
            }
            rows.push_back(std::move(row));
        }
        query.reset();
        return rows;
    } catch (const SQLite::Exception& e) {
        throw storeError(StoreError::fetchFailed, "fetch of " + entity.name + " failed: " + e.what());
    }
}

std::optional<Row> SQLiteStore::row(const EntityDescription& entity, int64_t primaryKey, Transaction* transaction) {
    std::lock_guard lock(mutex_);
    if (!main_) return std::nullopt;
    try {
        auto& query = connectionFor(transaction).statement(sql_[entity.index].byKey);
        query.bind(1, primaryKey);
        std::optional<Row> row;
        if (query.executeStep()) {
            row.emplace();
            for (size_t c = 0; c < entity.columns.size(); ++c) {
                row->push_back(readColumn(query, static_cast<int>(c + 1), entity.columns[c].type));
            }
        }
        // After one step the statement is still on its row, and without the reset it would keep a
        // read transaction open on the connection.
        query.reset();
        return row;
    } catch (const SQLite::Exception& e) {
        throw storeError(StoreError::fetchFailed, "fetch of " + entity.name + " failed: " + e.what());
    }
}

size_t SQLiteStore::count(const EntityDescription& entity, const CompiledPredicate* predicate,
                          Transaction* transaction) {
    std::lock_guard lock(mutex_);
    if (!main_) return 0;
    std::string sql = "SELECT COUNT(*) FROM " + sql_[entity.index].table;
    std::vector<Value> binds;
    if (predicate) {
        sql += " WHERE ";
        predicate->appendSQL(sql, binds);
    }
    try {
        auto& query = connectionFor(transaction).statement(sql);
        for (size_t i = 0; i < binds.size(); ++i) bindValue(query, static_cast<int>(i + 1), binds[i]);
        size_t rows = query.executeStep() ? static_cast<size_t>(query.getColumn(0).getInt64()) : 0;
        query.reset();
        return rows;
    } catch (const SQLite::Exception& e) {
        throw storeError(StoreError::fetchFailed, "count of " + entity.name + " failed: " + e.what());
    }
}

// Counts in memory only, which suffices because the lock file keeps other writing stores out. A
// key is used up even if its object is never written, so gaps are normal.
int64_t SQLiteStore::allocatePrimaryKey(const EntityDescription& entity) {
    std::lock_guard lock(mutex_);
    return nextPrimaryKey_[entity.index]++;
}

// Writes everything or nothing, and returns the relationships that the deletes cleared. A thread
// that holds the open long transaction has to pass it, or the call waits for that transaction to
// end.
std::vector<SQLiteStore::Nullified> SQLiteStore::write(const std::vector<Insert>& inserts,
                                                       const std::vector<Update>& updates,
                                                       const std::vector<ObjectID>& deletes, Transaction* transaction) {
    std::unique_lock lock(mutex_);
    if (options_.readOnly) throw storeError(StoreError::readOnly, path_.string() + " is open for reading only");
    // Inside a long transaction a write is a savepoint of it; otherwise a transaction of its own, once the long
    // one has ended (it holds the file's write lock).
    if (!transaction) transactionEnded_.wait(lock, [&] { return open_ == nullptr; });
    auto& connection = connectionFor(transaction);
    // A savepoint lets a failed write be undone alone, with the transaction's earlier writes kept.
    // BEGIN IMMEDIATE takes the file's write lock at once, so a busy file is noticed before any
    // row is written.
    const char* begin = transaction ? "SAVEPOINT write" : "BEGIN IMMEDIATE";
    const char* end = transaction ? "RELEASE write" : "COMMIT";
    // ROLLBACK TO undoes the changes but leaves the savepoint itself in place, so it is released
    // as well.
    const char* undo = transaction ? "ROLLBACK TO write; RELEASE write" : "ROLLBACK";
    try {
        connection.db->exec(begin);
        try {
            auto nullified = writeRows(connection, inserts, updates, deletes);
            connection.db->exec(end);
            return nullified;
        } catch (...) {
            // tryExec returns an error code instead of throwing, so the first exception is the one
            // that gets out even if SQLite has already rolled back by itself.
            connection.db->tryExec(undo);
            throw;
        }
    } catch (const SQLite::Exception& e) {
        throw storeError(StoreError::saveFailed, "save to " + path_.string() + " failed: " + e.what());
    }
}

// Runs inside the transaction or savepoint begun by write(). Relationships are cleared last, which
// also catches a reference to a deleted object set in this same write. Deleted rows are gone by
// then and are not reported.
std::vector<SQLiteStore::Nullified> SQLiteStore::writeRows(Connection& connection, const std::vector<Insert>& inserts,
                                                           const std::vector<Update>& updates,
                                                           const std::vector<ObjectID>& deletes) {
    std::vector<Nullified> nullified;
    for (const auto& insert : inserts) {
        auto& query = connection.statement(sql_[insert.id.entity].insert);
        query.bind(1, insert.id.primaryKey);
        for (size_t c = 0; c < insert.values.size(); ++c) bindValue(query, static_cast<int>(c + 2), insert.values[c]);
        query.exec();
    }
    // The text names only the changed columns, as in UPDATE "Note" SET "rank"=?,"title"=? WHERE
    // "Z_PK"=? with the key bound at 3. update.columns must not be empty, as SET needs a column.
    for (const auto& update : updates) {
        const auto& names = sql_[update.id.entity];
        std::string sql = "UPDATE " + names.table + " SET ";
        for (size_t i = 0; i < update.columns.size(); ++i) {
            sql += (i ? "," : "") + names.columns[update.columns[i].first] + "=?";
        }
        auto& query = connection.statement(sql + " WHERE " + kPrimaryKey + "=?");
        int index = 1;
        for (const auto& [column, value] : update.columns) bindValue(query, index++, value);
        query.bind(index, update.id.primaryKey);
        query.exec();
    }
    for (const auto& id : deletes) {
        auto& query = connection.statement(sql_[id.entity].remove);
        query.bind(1, id.primaryKey);
        query.exec();
    }
    // The delete rule: relationships that name a deleted object are cleared.
    for (const auto& id : deletes) {
        const auto& target = model_.entity(id.entity);
        for (const auto& entity : model_.entities()) {
            for (size_t c = entity.attributes.size(); c < entity.columns.size(); ++c) {
                const auto& rel = entity.relationships[*entity.columns[c].relationship];
                if (rel.destination != target.name) continue;
                std::string table = quotedIdentifier(entity.name);
                std::string column = quotedIdentifier(entity.columns[c].name);
                // The rows are read before they are cleared, since afterwards nothing tells which
                // ones named the object. find is finished before clear is requested, as that call
                // may empty the statement cache.
                auto& find = connection.statement("SELECT " + std::string(kPrimaryKey) + " FROM " + table + " WHERE " +
                                                  column + "=?");
                find.bind(1, id.primaryKey);
                while (find.executeStep()) {
                    nullified.push_back({{entity.index, find.getColumn(0).getInt64()}, c});
                }
                find.reset();
                auto& clear =
                    connection.statement("UPDATE " + table + " SET " + column + "=NULL WHERE " + column + "=?");
                clear.bind(1, id.primaryKey);
                clear.exec();
            }
        }
    }
    return nullified;
}

// Uses a connection of its own, so main_ keeps reading committed data meanwhile. Waits while
// another transaction is open; a thread that already holds one would wait for itself.
std::unique_ptr<SQLiteStore::Transaction> SQLiteStore::beginTransaction() {
    std::unique_lock lock(mutex_);
    if (options_.readOnly) throw storeError(StoreError::readOnly, path_.string() + " is open for reading only");
    transactionEnded_.wait(lock, [&] { return open_ == nullptr; });
    try {
        auto connection =
            std::make_unique<Connection>(path_, SQLite::OPEN_READWRITE | SQLite::OPEN_NOFOLLOW, options_.busyTimeoutMs);
        connection->db->exec("PRAGMA synchronous=NORMAL");
        connection->db->exec("BEGIN IMMEDIATE");
        auto transaction = std::unique_ptr<Transaction>(new Transaction(*this, std::move(connection)));
        // Set only once BEGIN has succeeded, so a failed start leaves nobody waiting for its end.
        open_ = transaction.get();
        return transaction;
    } catch (const SQLite::Exception& e) {
        throw storeError(StoreError::saveFailed, "cannot begin a transaction on " + path_.string() + ": " + e.what());
    }
}

// The transaction is over whether or not this succeeds: a failed commit is rolled back and
// reported as saveFailed, and cannot be tried again with the same object.
void SQLiteStore::commit(Transaction& transaction) {
    std::lock_guard lock(mutex_);
    auto& connection = connectionFor(&transaction);
    try {
        connection.db->exec("COMMIT");
    } catch (const SQLite::Exception& e) {
        connection.db->tryExec("ROLLBACK");
        endTransaction(transaction);
        throw storeError(StoreError::saveFailed, "save to " + path_.string() + " failed: " + e.what());
    }
    endTransaction(transaction);
}

// Does nothing for a transaction that has ended. The destructor calls this, so an SQL error is not
// thrown.
void SQLiteStore::rollback(Transaction& transaction) {
    std::lock_guard lock(mutex_);
    if (!transaction.connection_) return;
    transaction.connection_->db->tryExec("ROLLBACK");
    endTransaction(transaction);
}

// Expects mutex_ to be held. Closing the connection gives up the file's write lock. Both write()
// and beginTransaction() may be waiting, so all are woken and check open_ again.
void SQLiteStore::endTransaction(Transaction& transaction) {
    transaction.connection_.reset();
    if (open_ == &transaction) open_ = nullptr;
    transactionEnded_.notify_all();
}

// Moves the store into a new directory beside it and returns that directory: notes.db moved at
// second 1700000000 becomes notes.db.moved-aside-1700000000/notes.db. The store must not be open
// meanwhile.
std::filesystem::path SQLiteStore::moveAside(const std::filesystem::path& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::error_code ec;
    std::filesystem::path target;
    for (int attempt = 0;; ++attempt) {
        target = path.parent_path() / (path.filename().string() + ".moved-aside-" + std::to_string(stamp.count()) +
                                       (attempt ? "-" + std::to_string(attempt) : ""));
        // An existing directory gives false without an error, for example after a move in the same
        // second; the next try adds -1.
        if (std::filesystem::create_directory(target, ec)) break;
        if (ec || attempt > 100) {
            throw storeError(StoreError::cannotOpen, "cannot move " + path.string() + " aside: " + ec.message());
        }
    }
    // The write-ahead log can hold commits that are not in the main file yet, so the files move
    // together and keep their names, by which SQLite finds them.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::path file = path.string() + suffix;
        // symlink_status looks at the link itself, so a link whose target is gone is moved too.
        // The log files are often absent after a normal close.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) continue;
        std::filesystem::rename(file, target / file.filename(), ec);
        if (ec) throw storeError(StoreError::cannotOpen, "cannot move " + file.string() + " aside: " + ec.message());
    }
    return target;
}

}  // namespace quillet::Platform::Store
