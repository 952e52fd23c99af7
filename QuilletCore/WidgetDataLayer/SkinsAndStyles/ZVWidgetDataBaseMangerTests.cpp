/*
 * Checks the style database manager against real SQLite files: stored rows, missing or damaged
 * data, the column upgrade, and reads during writes by a thread or another process. The fixture
 * creates files through SQLite directly, since the manager does not, then lets the manager build
 * the table. Reading is judged mostly by comparing encoded rows, so a partly filled row cannot
 * pass for a default one. The last test forks a writer and uses two pipes to agree on when to
 * start and stop.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetDataBaseManger.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Database::Connection;

// The style table as it was before the upgrade columns were added.
constexpr const char* kOldStyleTable =
    "CREATE TABLE ZVWidgetStyleModel (widgetThemeName TEXT DEFAULT '', size INTEGER DEFAULT 0, "
    "widgetThemeBgImage TEXT, widgetBgColor TEXT, widgetid TEXT UNIQUE, chPrimary TEXT, chText TEXT, skinId TEXT, "
    "fontSizeType INTEGER, showCompletedTask INTEGER, widgeSizeType INTEGER DEFAULT 1, "
    "widgetCategoryId INTEGER DEFAULT 1, widgetCategoryName TEXT, isLight INTEGER, selTaskCategoryName TEXT)";

// Fills a row with values that set it apart from a default one. chbg, isShowGuide and listType are
// left alone, so that the tests can also see defaults survive a round trip.
ZVWidgetStyleModel storedRow(const std::string& code, const std::string& skinId) {
    ZVWidgetStyleModel row;
    row.widgetThemeName = "Theme " + skinId;
    row.size = 2;
    row.widgetThemeBgImage = "skin_widget_medium_" + skinId;
    row.widgetBgColor = "#F7F9FD";
    row.widgetid = code;
    row.chPrimary = "#3875F7";
    row.chText = "#20305B";
    row.skinId = skinId;
    row.fontSizeType = 2;
    row.showCompletedTask = true;
    row.widgeSizeType = 2;
    row.widgetCategoryId = 1;
    row.widgetCategoryName = "Work";
    row.isLight = false;
    row.selTaskCategoryName = "Work";
    row.dailyInspirationShowsDate = false;
    row.dailyInspirationIllustrationIDs = "inspiration_sun";
    row.todayNextCategoryFilter = "Home";
    row.widgetDataSchemaVersion = 1;
    return row;
}

class ZVWidgetDataBaseMangerTest : public ::testing::Test {
protected:
    std::filesystem::path path() const { return environment.container() / "widgetStyle.db"; }

    // Opens with OPEN_CREATE, so calling it is how a test brings the database file into being.
    void exec(const std::string& sql) const {
        SQLite::Database database(path().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        database.exec(sql);
    }
    // A style database as the phone app writes it, with the given rows.
    void writeStyleDatabase(const std::vector<ZVWidgetStyleModel>& rows, const std::string& journalMode = "DELETE") {
        // This has to come first: it creates the file that createTable needs. WAL mode is recorded
        // in the file, so connections opened later use it as well.
        exec("PRAGMA journal_mode=" + journalMode);
        ZVWidgetDataBaseManger(path()).createTable("ZVWidgetStyleModel");
        Connection connection(path());
        for (const auto& row : rows) connection.insertOrReplace("ZVWidgetStyleModel", row);
    }
    std::vector<std::string> filesInContainer() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(environment.container())) {
            names.push_back(entry.path().filename().string());
        }
        // Directory order is unspecified, so the names are sorted to make comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::TestEnvironment environment;
};

// Compares whole encodings, so a single field taken over from a stored row makes it fail.
void expectDefaultRow(const ZVWidgetStyleModel& row) {
    EXPECT_EQ(Platform::JSON::encode(row), Platform::JSON::encode(ZVWidgetStyleModel{}));
}

// For an unknown code, styleRow gives a default row where storedStyleRow gives null. A missing
// file counts as "no row" too.
TEST_F(ZVWidgetDataBaseMangerTest, ReadsStoredRowByWidgetCode) {
    writeStyleDatabase({storedRow("12001", "sky"), storedRow("33001", "blue")});
    ZVWidgetDataBaseManger manager(path());
    auto row = manager.styleRow("33001");
    ZVWidgetStyleModel expected = storedRow("33001", "blue");
    EXPECT_EQ(Platform::Database::encodeKeyed(*row), Platform::Database::encodeKeyed(expected));
    EXPECT_FALSE(row->chbg);
    EXPECT_FALSE(row->isShowGuide);
    EXPECT_EQ(row->listType, "0");

    expectDefaultRow(*manager.styleRow("13001"));
    EXPECT_EQ(manager.storedStyleRow("33001")->skinId, "blue");
    EXPECT_EQ(manager.storedStyleRow("13001"), nullptr);
    EXPECT_EQ(ZVWidgetDataBaseManger(environment.container() / "missing.db").storedStyleRow("33001"), nullptr);
}

TEST_F(ZVWidgetDataBaseMangerTest, ReadsGiveNewRowsEachTime) {
    writeStyleDatabase({storedRow("12001", "sky")});
    ZVWidgetDataBaseManger manager(path());
    auto first = manager.styleRow("12001");
    auto second = manager.styleRow("12001");
    // Compares the pointers, not the contents. The change to the first row below then shows that
    // nothing is shared with the second or kept for the third.
    EXPECT_NE(first, second);
    first->skinId = "blue";
    EXPECT_EQ(second->skinId, "sky");
    EXPECT_EQ(manager.styleRow("12001")->skinId, "sky");
}

// Four threads make 50 reads each through one manager. The parity of t + i makes neighbouring
// threads ask for different codes in the same round, so a mixed-up result would show as a wrong
// skin. Mismatches are counted in an atomic and checked after the join.
TEST_F(ZVWidgetDataBaseMangerTest, ThreadsReadTogether) {
    writeStyleDatabase({storedRow("12001", "sky"), storedRow("33001", "blue")});
    auto& manager = ZVWidgetDataBaseManger::shared();
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                bool even = (t + i) % 2 == 0;
                if (manager.styleRow(even ? "12001" : "33001")->skinId != (even ? "sky" : "blue")) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

// A missing file is a normal state for the reader: no console line and no new file. The failure
// must not be remembered either, since the same manager has to find a file that appears later.
TEST_F(ZVWidgetDataBaseMangerTest, MissingFileGivesDefaultRowAndIsNotCreated) {
    Platform::Console::Capture console;
    ZVWidgetDataBaseManger manager(path());
    expectDefaultRow(*manager.styleRow("12001"));
    EXPECT_FALSE(std::filesystem::exists(path()));
    EXPECT_TRUE(filesInContainer().empty());
    EXPECT_TRUE(console.lines().empty());

    // The phone app writes the file later: the same manager finds it.
    writeStyleDatabase({storedRow("12001", "sky")});
    EXPECT_EQ(manager.styleRow("12001")->skinId, "sky");
}

TEST_F(ZVWidgetDataBaseMangerTest, DatabaseWithoutTableGivesDefaultRow) {
    exec("CREATE TABLE other (x INTEGER)");
    expectDefaultRow(*ZVWidgetDataBaseManger(path()).styleRow("12001"));
}

// The old table lacks the upgrade columns, so reading fails as a whole and gives a default row,
// even though the row with skin "sky" is there.
TEST_F(ZVWidgetDataBaseMangerTest, TableBeforeUpgradeGivesDefaultRowUntilUpgraded) {
    exec(kOldStyleTable);
    exec(
        "INSERT INTO ZVWidgetStyleModel (widgetid, skinId, isLight, showCompletedTask, fontSizeType, "
        "selTaskCategoryName) VALUES ('12001', 'sky', 0, 1, 1, '')");
    ZVWidgetDataBaseManger manager(path());
    expectDefaultRow(*manager.styleRow("12001"));

    Platform::Console::Capture console;
    manager.migrateWidgetStyleColumns();
    EXPECT_TRUE(console.lines().empty());
    // The upgrade keeps the old values and the added columns get their declared defaults. The 1 in
    // widgeSizeType comes from the old table's own DEFAULT, because the INSERT left that column
    // out.
    auto row = manager.styleRow("12001");
    EXPECT_EQ(row->skinId, "sky");
    EXPECT_FALSE(row->isLight);
    EXPECT_TRUE(row->showCompletedTask);
    EXPECT_EQ(row->widgeSizeType, 1);
    EXPECT_TRUE(row->dailyInspirationShowsDate);
    EXPECT_EQ(row->dailyInspirationIllustrationIDs, "inspiration_leaf,inspiration_sun,inspiration_flower");
    EXPECT_EQ(row->todayNextCategoryFilter, "ALL");
    EXPECT_EQ(row->widgetDataSchemaVersion, 1);
}

TEST_F(ZVWidgetDataBaseMangerTest, UpgradeOfUpgradedTableIsSilentAndChangesNothing) {
    writeStyleDatabase({storedRow("12001", "sky")});
    // SQLite rewrites the stored CREATE text when a column is added, so an unchanged text shows
    // that no column was added a second time.
    auto schema = [&] {
        SQLite::Database database(path().string());
        return database.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'ZVWidgetStyleModel'").getString();
    };
    auto before = schema();
    Platform::Console::Capture console;
    ZVWidgetDataBaseManger manager(path());
    manager.migrateWidgetStyleColumns();
    manager.createTable("ZVWidgetStyleModel");
    EXPECT_TRUE(console.lines().empty());
    EXPECT_EQ(schema(), before);
}

TEST_F(ZVWidgetDataBaseMangerTest, WriterStepsReportFailuresAndGoOn) {
    Platform::Console::Capture console;
    ZVWidgetDataBaseManger(path()).createTable("ZVWidgetStyleModel");  // no file: every step fails
    auto lines = console.lines();
    // One line for the failed creation and one for each of the four upgrade columns: the migration
    // runs after a failed creation and does not stop at its first error.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "create table error unable to open database file");
    // rfind with position 0 can match just at the start, which makes this a prefix test; the rest
    // of the message is left to SQLite.
    for (size_t i = 1; i < 5; ++i) EXPECT_EQ(lines[i].rfind("Widget 3.9.4 column migration error ", 0), 0u) << lines[i];

    // Creates the file, so the next createTable can succeed.
    exec("CREATE TABLE other (x INTEGER)");
    // The space in the name shows that table names are quoted. The console count stays at 5
    // because this step adds no line.
    ZVWidgetDataBaseManger(path()).createTable("Other widgets");  // not the style table: no upgrade
    EXPECT_EQ(console.lines().size(), 5u);
    SQLite::Database database(path().string());
    EXPECT_TRUE(database.tableExists("Other widgets"));
}

TEST_F(ZVWidgetDataBaseMangerTest, RowWithoutWidgetCodeIsNeverReturned) {
    ZVWidgetStyleModel unnamed = storedRow("x", "sky");
    // Stored as NULL, which in SQL equals nothing, so neither the empty text, the word "NULL" nor
    // the former code "x" may find the row.
    unnamed.widgetid.reset();
    writeStyleDatabase({unnamed});
    ZVWidgetDataBaseManger manager(path());
    for (const char* code : {"", "12001", "NULL", "x"}) expectDefaultRow(*manager.styleRow(code));
}

TEST_F(ZVWidgetDataBaseMangerTest, CorruptFilesGiveDefaultRowAndStayUntouched) {
    writeStyleDatabase({storedRow("12001", "sky")});
    auto valid = *Platform::Files::read(path());
    // The file must have at least two pages of 4096 bytes, or the range overwritten below would
    // run past its end.
    ASSERT_GE(valid.size(), 8192u);
    std::string damaged = valid;
    // The first 4096 bytes stay intact, so the header is still valid and the failure comes when
    // the table is read, not when the file is recognised.
    std::fill(damaged.begin() + 4096, damaged.begin() + 8192, '\xAB');  // the table's first page
    // Three kinds of damage: no database at all, a file that ends within its header, and a valid
    // header with a ruined page.
    const std::string files[] = {std::string(6000, '\x5A'), "SQLite format 3", damaged};
    for (const auto& bytes : files) {
        std::filesystem::remove(path());
        ASSERT_TRUE(Platform::Files::writeAtomically(path(), bytes));
        ZVWidgetDataBaseManger manager(path());
        expectDefaultRow(*manager.styleRow("12001"));
        // Reading must not repair or replace the file, nor leave a journal beside it.
        EXPECT_EQ(*Platform::Files::read(path()), bytes);
        EXPECT_EQ(filesInContainer(), std::vector<std::string>{"widgetStyle.db"});
    }
}

// Both calls must return the same object, and its path must lie in the container of the current
// test.
TEST_F(ZVWidgetDataBaseMangerTest, SharedManagerUsesTheContainer) {
    writeStyleDatabase({storedRow("22001", "autumn")});
    auto& shared = ZVWidgetDataBaseManger::shared();
    EXPECT_EQ(shared.widgetBasePath(), path());
    EXPECT_EQ(&shared, &ZVWidgetDataBaseManger::shared());
    EXPECT_EQ(shared.styleRow("22001")->skinId, "autumn");
}

TEST_F(ZVWidgetDataBaseMangerTest, ReadsTheBundledSampleDatabase) {
    auto sample = std::filesystem::path(QUILLET_SAMPLE_CONTAINER) / "widgetStyle.db";
    // Works on a copy, so the bundled sample stays as it is.
    std::filesystem::copy_file(sample, path());
    auto& manager = ZVWidgetDataBaseManger::shared();
    struct Expected {
        const char* code;
        const char* skinId;
        int skinType;
    };
    for (auto [code, skinId, skinType] : {Expected{"12001", "blue", 0}, Expected{"11001", "pink", 1},
                                          Expected{"11003", "blueTexture", 2}, Expected{"33001", "sky", 3}}) {
        auto row = manager.styleRow(code);
        EXPECT_EQ(row->widgetid, code);
        EXPECT_EQ(row->skinId, skinId);
        EXPECT_EQ(WidgetManager::getSkinType(*row->skinId), skinType);
    }
    EXPECT_EQ(manager.styleRow("12002")->widgetThemeBgImage, "widget_sky_12002_bgimage");
    EXPECT_FALSE(manager.styleRow("42003")->dailyInspirationShowsDate);
    EXPECT_EQ(manager.styleRow("22002")->todayNextCategoryFilter, "Work");
}

// The phone app rewrites a row again and again in another process while the widget reads it: every read sees
// one of the two committed states, never the default row.
class StyleDatabaseWhileWriting : public ZVWidgetDataBaseMangerTest,
                                  public ::testing::WithParamInterface<const char*> {};

// The child switches one row between "blue" and "sky" while the parent reads it. Three columns
// change together in a transaction, so a torn read would show a mixture and a failed read the
// default row.
TEST_P(StyleDatabaseWhileWriting, ReadsCommittedRows) {
    writeStyleDatabase({storedRow("12001", "sky")}, GetParam());

    // The child sends one byte on ready after its first commit. The parent signals the end by
    // closing stop, without sending anything.
    int ready[2], stop[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(stop), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // The child's copy of the write end has to be closed, or the parent's close would not
        // produce the end of file it waits for.
        close(stop[1]);
        // Non-blocking, so the check in the loop returns -1 at once while the parent is still
        // reading, and 0 after the close.
        fcntl(stop[0], F_SETFL, O_NONBLOCK);
        int status = 0;
        try {
            // The writer waits up to 10000 ms for a lock, so readers that hold the file briefly do
            // not make it fail.
            SQLite::Database database(path().string(), SQLite::OPEN_READWRITE, 10000);
            SQLite::Statement update(database,
                                     "UPDATE ZVWidgetStyleModel SET skinId = ?, chPrimary = ?, size = ? "
                                     "WHERE widgetid = '12001'");
            for (int i = 0;; ++i) {
                char byte = 0;
                if (read(stop[0], &byte, 1) == 0) break;  // the reader is done
                SQLite::Transaction transaction(database);
                // Even rounds write blue. The first commit is therefore blue, and the parent
                // starts only after it.
                bool blue = i % 2 == 0;
                update.bind(1, blue ? "blue" : "sky");
                update.bind(2, blue ? "#2962FF" : "#3875F7");
                update.bind(3, blue ? 3 : 2);
                update.exec();
                update.reset();
                transaction.commit();
                if (i == 0 && write(ready[1], "r", 1) != 1) status = 2;
                usleep(20000);  // a writer that never pauses would starve every reader of a rollback journal
            }
        } catch (const std::exception&) {
            status = 1;
        }
        // Leaves without returning into the test framework or running the exit handlers copied
        // from the parent. Status 1 is an exception, 2 a failed ready signal.
        _exit(status);
    }
    // With its own write end closed, the parent gets an end of file instead of waiting forever if
    // the child dies before its first commit.
    close(ready[1]);
    close(stop[0]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    // Made after the fork, because an SQLite connection must not be carried into a child process.
    ZVWidgetDataBaseManger manager(path());
    bool sawSky = false, sawBlue = false;
    int reads = 0;
    // Reads at least 300 times, then goes on until both states have been seen; the limit of 100000
    // ends the loop if one of them does not turn up.
    for (; reads < 100000 && (reads < 300 || !(sawSky && sawBlue)); ++reads) {
        auto row = manager.styleRow("12001");
        if (row->skinId == "sky" && row->chPrimary == "#3875F7" && row->size == 2) {
            sawSky = true;
        } else if (row->skinId == "blue" && row->chPrimary == "#2962FF" && row->size == 3) {
            sawBlue = true;
        } else {
            // Reached by a mixture of two states or by a default row from a failed read; either
            // one breaks the promise under test.
            ADD_FAILURE() << "read " << reads << " saw " << Platform::Database::encodeKeyed(*row).dump();
            break;
        }
    }
    // Ends the child's loop, so it must come before waitpid, which would otherwise not return.
    close(stop[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(sawSky && sawBlue) << "after " << reads << " reads";
    close(ready[0]);
}

// The modes differ in locking: with WAL a reader sees a snapshot while the writer commits, whereas
// with a rollback journal the two shut each other out for a while and the reader has to wait for
// its turn.
INSTANTIATE_TEST_SUITE_P(JournalModes, StyleDatabaseWhileWriting, ::testing::Values("WAL", "DELETE"));

}  // namespace
}  // namespace quillet
