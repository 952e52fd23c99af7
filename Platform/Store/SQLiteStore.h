#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Store/EntityDescription.h"
#include "Platform/Store/ManagedObject.h"
#include "Platform/Store/Predicate.h"
#include "Platform/Store/StoreValue.h"

namespace SQLite {
class Statement;
}  // namespace SQLite

namespace quillet::Platform::Store {

// The SQLite file behind a container: one table per entity ("Z_PK" and one column per attribute and to-one
// relationship), the model's name and version in "Z_METADATA", write-ahead logging. Opening brings an older
// store up to the model by adding what it lacks (tables, columns with their defaults, indexes); a store that is
// not one, is damaged, belongs to another model or to a newer version of this one is refused as incompatible.
// One process writes a store at a time (an advisory lock on "<file>.lock"). Every value reaches SQLite as a
// bound parameter. Operations may come from several threads; they run one at a time.
//
// A long write transaction (beginTransaction) gathers many writes into one commit on a connection of its own:
// operations given it see its writes, the others (and other processes) see the store as it was until it commits,
// and a rollback, a failed commit or the end of the process drops all of it. One is open at a time: beginning
// another, and every write without one, waits until it ends, so its owner must never wait for such a write.
class StoreTransaction;

class SQLiteStore {
public:
    using Transaction = StoreTransaction;
    struct Options {
        bool readOnly = false;     // no migration, no lock, no writes; a missing file reads as empty
        int busyTimeoutMs = 5000;  // how long to wait for another connection's write lock
    };

    // Throws Platform::Error: StoreError::incompatibleStore, inUse or cannotOpen.
    SQLiteStore(const Model& model, std::filesystem::path path, Options options);
    ~SQLiteStore();
    SQLiteStore(const SQLiteStore&) = delete;
    SQLiteStore& operator=(const SQLiteStore&) = delete;

    const std::filesystem::path& path() const { return path_; }

    struct FetchedRow {
        int64_t primaryKey = 0;
        Row values;
    };
    // Rows of the entity matching the predicate (all without one), by the sort and then by key: every column, or
    // with `columns` only those, in that order. A row whose key `known` accepts comes back without its values
    // (the caller holds them already). With a transaction, its writes are seen. Throws StoreError::fetchFailed.
    std::vector<FetchedRow> select(const EntityDescription& entity, const CompiledPredicate* predicate,
                                   const std::vector<CompiledSort>& sort, std::optional<size_t> limit,
                                   const std::vector<size_t>* columns = nullptr,
                                   const std::function<bool(int64_t primaryKey)>& known = {},
                                   Transaction* transaction = nullptr);
    std::optional<Row> row(const EntityDescription& entity, int64_t primaryKey, Transaction* transaction = nullptr);
    // How many rows of the entity match the predicate (all without one). Throws StoreError::fetchFailed.
    size_t count(const EntityDescription& entity, const CompiledPredicate* predicate,
                 Transaction* transaction = nullptr);

    // A key no object of the entity has had in this process or in the file.
    int64_t allocatePrimaryKey(const EntityDescription& entity);

    struct Insert {
        ObjectID id;
        Row values;
    };
    struct Update {
        ObjectID id;
        std::vector<std::pair<size_t, Value>> columns;
    };
    // A to-one relationship cleared because the object it named was deleted.
    struct Nullified {
        ObjectID id;
        size_t column = 0;
    };
    // Writes everything in one transaction, or nothing (throws StoreError::saveFailed or readOnly); with a long
    // transaction, everything goes into it or nothing does. Deleting an object clears every to-one relationship
    // that names it.
    std::vector<Nullified> write(const std::vector<Insert>& inserts, const std::vector<Update>& updates,
                                 const std::vector<ObjectID>& deletes, Transaction* transaction = nullptr);

    // Opens a long write transaction (see above), once the one open ends. Throws StoreError::saveFailed or
    // readOnly.
    std::unique_ptr<Transaction> beginTransaction();
    // Stores the transaction's writes at once; when that fails, they are dropped and StoreError::saveFailed is
    // thrown. Either way the transaction has ended.
    void commit(Transaction& transaction);
    // Drops the transaction's writes; it has ended.
    void rollback(Transaction& transaction);

    // Moves the store's files (the database, its log and shared-memory files) together into a new directory
    // beside them and returns it; nothing is deleted. Throws StoreError::cannotOpen when they cannot be moved.
    static std::filesystem::path moveAside(const std::filesystem::path& path);

private:
    friend class StoreTransaction;
    class WriterLock;
    class Connection;

    void open();
    void migrate();
    // The connection an operation runs on: the transaction's, or the store's own.
    Connection& connectionFor(Transaction* transaction);
    std::vector<Nullified> writeRows(Connection& connection, const std::vector<Insert>& inserts,
                                     const std::vector<Update>& updates, const std::vector<ObjectID>& deletes);
    void endTransaction(Transaction& transaction);

    // The quoted names and fixed statements of one entity, made once.
    struct EntitySQL {
        std::string table;
        std::vector<std::string> columns;
        std::string select;  // SELECT "Z_PK", columns... FROM table
        std::string insert;
        std::string byKey;  // the select of one row by key
        std::string remove;
    };

    const Model& model_;
    std::vector<EntitySQL> sql_;
    std::filesystem::path path_;
    Options options_;
    std::unique_ptr<WriterLock> lock_;
    std::unique_ptr<Connection> main_;
    std::vector<int64_t> nextPrimaryKey_;
    std::mutex mutex_;
    Transaction* open_ = nullptr;  // the long transaction open now
    std::condition_variable transactionEnded_;
};

// A long write transaction of a store (see SQLiteStore); dropped when it ends without a commit.
class StoreTransaction {
public:
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    friend class SQLiteStore;
    StoreTransaction(SQLiteStore& store, std::unique_ptr<SQLiteStore::Connection> connection);

    SQLiteStore& store_;
    std::unique_ptr<SQLiteStore::Connection> connection_;  // none once ended
};

}  // namespace quillet::Platform::Store
