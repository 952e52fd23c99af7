/*
 * Checks how a Connection maps table rows to and from a struct, using a real SQLite file. Most
 * tests first prepare the file with exec or createEmptyFile, then act through a Connection and
 * check the rows or the Error that come back. Because exec opens a connection of its own and
 * closes it on return, it also stands for another writer that changes the file between two reads.
 */
#include "Platform/Database/Database.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Platform/Foundation/Error.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform::Database {

// The defaults differ from 0, false and "", so a member that kept its default can be told from one
// that was read as an empty value.
struct Note {
    std::optional<std::string> key;
    int64_t count = 7;
    bool done = true;
    std::string text = "none";
};

// The third argument goes into the column's SQL definition. UNIQUE is what makes a second insert
// of the same key replace the first row, and DEFAULT '' is what old rows get when the text column
// is added later.
template <>
inline constexpr auto columns<Note> = table(column("key", &Note::key, "UNIQUE"), column("count", &Note::count),
                                            column("done", &Note::done), column("text", &Note::text, "DEFAULT ''"));

namespace {

class DatabaseTest : public ::testing::Test {
protected:
    std::filesystem::path path() const { return environment.container() / "notes.db"; }
    // A file of zero length is a valid empty SQLite database, and a Connection does not create the
    // file by itself.
    void createEmptyFile() const { std::ofstream(path()).close(); }
    void exec(const std::string& sql) const {
        SQLite::Database database(path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec(sql);
    }

    quillet::testing::TestEnvironment environment;
};

TEST_F(DatabaseTest, MissingFileFailsAndIsNotCreatedUntilItAppears) {
    Connection connection(path());
    EXPECT_THROW(connection.rows<Note>("notes", "key", Value::ofText("a")), Error);
    EXPECT_THROW(connection.createTable<Note>("notes"), Error);
    EXPECT_FALSE(std::filesystem::exists(path()));

    // The same Connection object is used again after its failures, so an earlier failed open must
    // not stop it from opening the file now.
    exec(
        "CREATE TABLE notes (key TEXT, count INTEGER, done INTEGER, text TEXT); INSERT INTO notes VALUES ('a', 1, 0, "
        "'x')");
    auto rows = connection.rows<Note>("notes", "key", Value::ofText("a"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].count, 1);
    EXPECT_FALSE(rows[0].done);
}

TEST_F(DatabaseTest, WritesAndReadsRowsColumnByColumn) {
    createEmptyFile();
    Connection connection(path());
    connection.createTable<Note>("notes");
    connection.insertOrReplace("notes", Note{.key = "a", .count = 3, .done = false, .text = "first"});
    connection.insertOrReplace("notes", Note{.key = "a", .count = 4, .done = true, .text = "second"});  // unique key
    // UNIQUE lets NULL keys stand beside other rows, so this row replaces nothing.
    connection.insertOrReplace("notes", Note{.key = std::nullopt, .count = 5});

    auto a = connection.rows<Note>("notes", "key", Value::ofText("a"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].count, 4);
    EXPECT_TRUE(a[0].done);
    EXPECT_EQ(a[0].text, "second");

    // IS compares NULL with NULL.
    auto unnamed = connection.rows<Note>("notes", "key", Value{});
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].count, 5);
    EXPECT_FALSE(unnamed[0].key);
}

TEST_F(DatabaseTest, ValuesAreBoundAndNamesQuoted) {
    createEmptyFile();
    Connection connection(path());
    connection.createTable<Note>("odd \"notes\"; DROP TABLE x");
    connection.insertOrReplace("odd \"notes\"; DROP TABLE x", Note{.key = "a"});
    // Bound as a value, this text matches no key. Spliced into the SQL, its OR would hold for
    // every row and the result would not be empty.
    EXPECT_TRUE(connection.rows<Note>("odd \"notes\"; DROP TABLE x", "key", Value::ofText("' OR '1'='1")).empty());
    EXPECT_EQ(connection.rows<Note>("odd \"notes\"; DROP TABLE x", "key", Value::ofText("a")).size(), 1u);
}

TEST_F(DatabaseTest, NullAndForeignValuesInColumns) {
    // Column affinity acts on insert: '12' becomes the integer 12 and 42 becomes the text "42",
    // while 'abc' cannot be converted, stays text and reads as 0, hence false.
    exec(
        "CREATE TABLE notes (key TEXT, count INTEGER, done INTEGER, text TEXT);"
        "INSERT INTO notes VALUES ('n', NULL, NULL, NULL);"
        "INSERT INTO notes VALUES ('t', '12', 'abc', 42);");
    Connection connection(path());
    auto n = connection.rows<Note>("notes", "key", Value::ofText("n"));
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].count, 7);  // a NULL keeps the member's default
    EXPECT_TRUE(n[0].done);
    EXPECT_EQ(n[0].text, "none");

    auto t = connection.rows<Note>("notes", "key", Value::ofText("t"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].count, 12);  // SQLite's own conversions
    EXPECT_FALSE(t[0].done);
    EXPECT_EQ(t[0].text, "42");
}

TEST_F(DatabaseTest, CreateTableAddsMissingColumns) {
    // COUNT in capitals must be taken as the existing count column, since SQLite compares column
    // names without regard to case and would refuse a second one.
    exec("CREATE TABLE notes (key TEXT UNIQUE, COUNT INTEGER); INSERT INTO notes VALUES ('a', 2)");
    Connection connection(path());
    // The read fails while done and text are missing; createTable then adds them and leaves the
    // existing row in place.
    EXPECT_THROW(connection.rows<Note>("notes", "key", Value::ofText("a")), Error);
    connection.createTable<Note>("notes");
    auto rows = connection.rows<Note>("notes", "key", Value::ofText("a"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].count, 2);
    EXPECT_TRUE(rows[0].done);    // added without a default: NULL
    EXPECT_EQ(rows[0].text, "");  // added with DEFAULT ''
}

// A read that is made again keeps its statement: it must still see what other writers changed since, including a
// table they rebuilt, and must not keep the file locked between reads.
TEST_F(DatabaseTest, ARepeatedReadSeesOtherWritersChanges) {
    exec(
        "CREATE TABLE notes (key TEXT, count INTEGER, done INTEGER, text TEXT); INSERT INTO notes VALUES ('a', 1, 0, "
        "'x')");
    Connection connection(path());
    ASSERT_EQ(connection.rows<Note>("notes", "key", Value::ofText("a")).at(0).count, 1);

    exec("UPDATE notes SET count = 2 WHERE key = 'a'");
    EXPECT_EQ(connection.rows<Note>("notes", "key", Value::ofText("a")).at(0).count, 2);

    // The same columns return in another order: count moves from second to fourth place. Reading
    // by the old positions would put values in the wrong members.
    exec(
        "DROP TABLE notes; CREATE TABLE notes (text TEXT, key TEXT, done INTEGER, count INTEGER);"
        "INSERT INTO notes VALUES ('y', 'a', 1, 3), ('z', 'b', 0, 4)");
    auto rows = connection.rows<Note>("notes", "key", Value::ofText("a"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].count, 3);
    EXPECT_EQ(rows[0].text, "y");
    EXPECT_EQ(connection.rows<Note>("notes", "key", Value::ofText("b")).at(0).count, 4);

    exec("DROP TABLE notes");
    EXPECT_THROW(connection.rows<Note>("notes", "key", Value::ofText("a")), Error);
}

TEST_F(DatabaseTest, AddColumnReportsSQLiteError) {
    exec("CREATE TABLE notes (key TEXT, count INTEGER)");
    Connection connection(path());
    try {
        // Index 1 is count, the second entry of columns<Note>, which the table already has.
        connection.addColumn("notes", columnDefinitions<Note>()[1]);
        // FAIL returns from the test, so a call that throws nothing cannot pass unnoticed.
        FAIL() << "a duplicate column was added";
    } catch (const Error& e) {
        EXPECT_EQ(e.domain, "SQLite");
        EXPECT_NE(e.description.find("duplicate column name"), std::string::npos) << e.description;
    }
}

}  // namespace
}  // namespace quillet::Platform::Database
