/*
 * Runs the SQLite store against real files under the test environment's root, mostly through
 * PersistentContainer, which hands back a load error as a value. Two descriptions of the entity
 * "Note", a small one declared here and the shared test model's, let one container write a file
 * that another then migrates. Where a later step needs the store free again, the earlier container
 * lives in an inner scope or inside load(); the last test keeps its writer alive on purpose.
 */
#include "Platform/Store/SQLiteStore.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Platform/Store/PersistentContainer.h"
#include "Platform/Store/StoreError.h"
#include "Platform/Store/StoreTestModel.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Store {

namespace testing {
// The first version of the note model: fewer attributes, no items or tags.
struct NoteV1Values {
    int64_t createTime = 0;
    std::optional<std::string> title;
    bool operator==(const NoteV1Values&) const = default;
};
}  // namespace testing

template <>
inline constexpr auto attributes<testing::NoteV1Values> = table(attribute("createTime",
                                                                          &testing::NoteV1Values::createTime),
                                                                attribute("title", &testing::NoteV1Values::title));

namespace {

using testing::Note;

class NoteV1 : public Object<testing::NoteV1Values> {
public:
    // The same name as the current Note, so both versions share one table and the newer model
    // finds the older rows there.
    static constexpr std::string_view entityName = "Note";
};

// The container is local, so the store closes again on return and only the error outlives the
// call. A test can therefore create a store with one model and load it again with another without
// meeting the writer lock.
std::optional<Error> load(const std::filesystem::path& directory, Model model, bool readOnly = false) {
    PersistentContainer container(std::move(model), {.directory = directory, .readOnly = readOnly});
    return container.loadPersistentStores();
}

class SQLiteStoreTest : public ::testing::Test {
protected:
    quillet::testing::TestEnvironment environment;
    std::filesystem::path directory = environment.root() / "store";
    std::filesystem::path file = directory / "Notes.sqlite";
};

TEST_F(SQLiteStoreTest, AdditiveMigrationKeepsTheDataAndGivesNewColumnsTheirDefaults) {
    {
        PersistentContainer v1(Model("Notes", 1, {describe<NoteV1>()}), {.directory = directory});
        ASSERT_FALSE(v1.loadPersistentStores());
        auto context = v1.newBackgroundContext();
        context->insert<NoteV1>()->update([](testing::NoteV1Values& v) {
            v.createTime = 42;
            v.title = "kept";
        });
        context->save();
    }
    // Version 2 opens the file version 1 wrote. The stored row has values for createTime and title
    // alone, so rank reads 7 only if the migration gave the new column its default instead of null
    // or zero.
    auto v2 = testing::openNotes(directory, 2);
    auto notes = v2->newBackgroundContext()->fetch(FetchRequest<Note>());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->values().createTime, 42);
    EXPECT_EQ(notes[0]->values().title, "kept");
    EXPECT_EQ(notes[0]->values().rank, 7) << "the added column holds the default";
    EXPECT_EQ(notes[0]->values().body, "");
    EXPECT_TRUE(notes[0]->items().empty()) << "the added entity is there";

    auto context = v2->newBackgroundContext();
    auto added = context->insert<Note>();
    context->save();
    EXPECT_GT(added->objectID().primaryKey, notes[0]->objectID().primaryKey) << "keys continue after the stored ones";
}

TEST_F(SQLiteStoreTest, StoresThatCannotBeOpenedAsTheModelAreIncompatible) {
    auto write = [&](const std::string& bytes) {
        std::filesystem::create_directories(directory);
        std::ofstream(file, std::ios::binary) << bytes;
    };
    auto withSQL = [&](const std::string& sql) {
        std::filesystem::create_directories(directory);
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(sql);
    };
    struct Case {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"not a database", [&] { write(std::string(4096, 'x')); }},
        {"another program's database", [&] { withSQL("CREATE TABLE things (a INTEGER)"); }},
        {"another model",
         [&] {
             // The metadata is well formed and its version, 1, is below the 2 being loaded, so the
             // differing model name is what has to cause the refusal.
             withSQL(
                 "CREATE TABLE Z_METADATA (key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO Z_METADATA VALUES ('modelName', 'Other'), ('modelVersion', '1')");
         }},
        {"a newer version", [&] { ASSERT_FALSE(load(directory, testing::noteModel(3))); }},
        {"a column of another type",
         [&] {
             // Name and version fit and would lead to a migration from 1 to 2. The conflict is
             // createTime, declared TEXT where the model holds an integer, which adding missing
             // columns cannot mend.
             withSQL(
                 "CREATE TABLE Z_METADATA (key TEXT PRIMARY KEY, value TEXT);"
                 "INSERT INTO Z_METADATA VALUES ('modelName', 'Notes'), ('modelVersion', '1');"
                 "CREATE TABLE Note (Z_PK INTEGER PRIMARY KEY, createTime TEXT)");
         }},
    };
    for (const auto& c : cases) {
        // Each case needs an empty directory: CREATE TABLE Z_METADATA would fail on the tables an
        // earlier case left.
        std::filesystem::remove_all(directory);
        c.prepare();
        auto error = load(directory, testing::noteModel(2));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain, kStoreErrorDomain) << c.name;
        EXPECT_EQ(error->code, int64_t(StoreError::incompatibleStore)) << c.name << ": " << error->description;
    }
}

TEST_F(SQLiteStoreTest, MovingAsideKeepsEveryFileAndLetsAnEmptyStoreStart) {
    {
        auto container = testing::openNotes(directory);
        auto context = container->newBackgroundContext();
        context->insert<Note>();
        context->save();
    }
    // Append mode creates the file if closing the store removed its log, and leaves the content
    // alone if it did not. Either way a second file has to move along.
    std::ofstream(file.string() + "-wal", std::ios::app);  // a log left beside it

    PersistentContainer newer(testing::noteModel(), {.directory = directory});
    auto aside = newer.moveStoreAside();
    EXPECT_TRUE(std::filesystem::exists(aside / "Notes.sqlite"));
    EXPECT_TRUE(std::filesystem::exists(aside / "Notes.sqlite-wal"));
    EXPECT_FALSE(std::filesystem::exists(file));
    auto loadError = newer.loadPersistentStores();
    ASSERT_FALSE(loadError) << loadError->description;
    EXPECT_TRUE(newer.newBackgroundContext()->fetch(FetchRequest<Note>()).empty());
    EXPECT_THROW(newer.moveStoreAside(), Error) << "a loaded store stays";

    // Moving keeps the file name, so the new directory opens like any store directory, even while
    // newer has the old one open.
    auto kept = testing::openNotes(aside);
    EXPECT_EQ(kept->newBackgroundContext()->fetch(FetchRequest<Note>()).size(), 1u) << "nothing was lost";
}

TEST_F(SQLiteStoreTest, OneWriterAtATimeAndReadersBesideIt) {
    EXPECT_FALSE(load(directory, testing::noteModel(), /*readOnly*/ true)) << "a missing store reads as empty";

    // Held until the test ends: the second load must find the lock taken, while the read-only
    // container needs none and opens beside it.
    auto writer = testing::openNotes(directory);
    auto second = load(directory, testing::noteModel());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->code, int64_t(StoreError::inUse));

    auto context = writer->newBackgroundContext();
    context->insert<Note>();
    context->save();

    PersistentContainer reader(testing::noteModel(), {.directory = directory, .readOnly = true});
    ASSERT_FALSE(reader.loadPersistentStores());
    auto readContext = reader.newBackgroundContext();
    auto notes = readContext->fetch(FetchRequest<Note>());
    ASSERT_EQ(notes.size(), 1u);
    // Changing the object succeeds in memory; the refusal comes from save().
    notes[0]->set(&testing::NoteValues::title, std::optional<std::string>("no"));
    try {
        readContext->save();
        FAIL() << "a reader cannot save";
    } catch (const Error& e) {
        EXPECT_EQ(e.code, int64_t(StoreError::readOnly));
    }
}

}  // namespace
}  // namespace quillet::Platform::Store
