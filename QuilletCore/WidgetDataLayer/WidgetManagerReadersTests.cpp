/*
 * Runs the cached document readers against real files in a test container, with a simulated clock,
 * zone and settings. A typical test writes a document, sets an update-time stamp, loads, then
 * changes one input and checks whether the next load returns the old copy or the new file. The
 * caches belong to the process rather than to a test, so the fixture empties them before each test
 * that uses it. The later tests leave the fixture out and check the settings and day rules on
 * which the readers depend. Rows are told apart by their titles, so most expectations compare
 * title lists, order included.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/WidgetManagerReaders.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

// Turns a wall-clock text in the given zone into epoch seconds. The parse result is dereferenced
// unchecked, so the text must match the pattern exactly.
int64_t local(const std::string& text, const std::string& zone) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone)->seconds();
}

// Encodes rows as the JSON bytes of a task document. The default schema version 3 is the one the
// readers accept: tests pass 2, 4 or no value to get a document that is refused.
std::string document(const std::vector<ZVWidgetModel>& rows, std::optional<int64_t> schemaVersion = 3,
                     std::map<std::string, int64_t> totals = {}, std::map<std::string, int64_t> completed = {}) {
    return Platform::JSON::encodeString(ZVWidgetArrModel{.schemaVersion = schemaVersion,
                                                         .widgetModelArr = rows,
                                                         .dayTotalCounts = std::move(totals),
                                                         .dayCompletedCounts = std::move(completed)});
}

// Keeps the row order, so comparing the result also checks sorting. A row without a title gives an
// empty text instead of being skipped, which keeps the length equal to the row count.
std::vector<std::string> titles(const ZVWidgetArrModel& model) {
    std::vector<std::string> out;
    for (const auto& row : model.widgetModelArr) out.push_back(row.title.value_or(""));
    return out;
}

// Each test starts with empty reader caches, in Berlin on Sunday 15 March 2026.
class WidgetManagerReaders : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = kZone;
        test.setNow("2026-03-15 10:00:00");
        // A copy left by an earlier test could carry the same day and stamp as this one, and the
        // reader would then return it without opening the new file.
        WidgetManager::emptyTaskDocumentReaderCaches();
        // The signature map is guarded by this lock, so even the reset takes it.
        std::lock_guard lock(WidgetManager::macCacheLock());
        WidgetManager::macCacheFileSignatures().clear();
    }
    int64_t at(const std::string& text) const { return local(text, kZone); }
    void write(const std::string& file, const std::string& bytes) { test.writeFile(file, bytes); }
    void setStamp(const std::string& key, int64_t value) { appGroupDefaults().set(key, value); }

    // The environment and at() share this zone, so a row dated at midnight falls exactly on the
    // day boundary the readers use.
    static constexpr const char* kZone = "Europe/Berlin";
    testing::TestEnvironment test;
};

using Loader = ZVWidgetArrModel (*)();
// Ties a reader to its file and to the settings key whose value tells it to reload, so one loop
// can put all four through the same steps.
struct ReaderUnderTest {
    const char* name;
    const char* file;
    const char* stampKey;
    Loader load;
};
// The order matters: the test of unfiltered copies picks the 30-day and month readers by the
// indexes 2 and 3.
const ReaderUnderTest kReaders[] = {
    {"general", "widgetTaskJson.json", "widgetupdatetime", &WidgetManager::loadWidgetTaskModel},
    {"today", "widgetTodayTaskJson.json", "widgettodayupdatetime", &WidgetManager::loadTodayTaskModel},
    {"30-day", "widget30TaskJson.json", "widget30UpdateTime", &WidgetManager::load30DayTaskCache},
    {"month", "widgetMonthTaskJson.json", "widgetMonthUpdateTime", &WidgetManager::loadMonthTaskModel},
};

TEST_F(WidgetManagerReaders, ReloadOnlyWhenTheDayOrTheUpdateTimeMoves) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // The row is dated on the simulated day because the today reader drops rows of other days.
        // With another date its list would be empty and the title check would fail for the wrong
        // reason.
        ZVWidgetModel open{.title = "A", .triggerTime = at("2026-03-15 09:00:00")};
        write(reader.file, document({open}));
        setStamp(reader.stampKey, 100);
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"A"}));

        // Same day and stamp: the file is not read again, even though it changed.
        open.title = "B";
        write(reader.file, document({open}));
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"A"}));

        // Moving the stamp from 100 to 101 is the only change since the last load, so it alone
        // must cause the file to be read.
        setStamp(reader.stampKey, 101);
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"B"}));

        // A new local day reloads although the stamp stayed.
        open.title = "C";
        // The row moves to the 16th together with the clock, otherwise the today reader would
        // filter it out after the day change.
        open.triggerTime = at("2026-03-16 09:00:00");
        write(reader.file, document({open}));
        // Midnight is the first second of the new day: the cache-day text goes from 2026/03/15 to
        // 2026/03/16 here, while the stamp stays at 101.
        test.setNow("2026-03-16 00:00:00");
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"C"}));

        // A completion drops the memory copy: the next read loads the file with unchanged stamps.
        open.title = "D";
        write(reader.file, document({open}));
        WidgetManager::emptyTaskDocumentReaderCaches();
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"D"}));
        // Puts the clock back for the next reader in the loop, whose first row is dated on the
        // 15th again.
        test.setNow("2026-03-15 10:00:00");
    }
}

TEST_F(WidgetManagerReaders, StampsRecordTheLastSuccessfulLoad) {
    write("widgetTaskJson.json", document({}));
    setStamp("widgetupdatetime", 42);
    WidgetManager::loadWidgetTaskModel();
    // The stamps are written by the load itself, so the day text and the value 42 show that the
    // load succeeded.
    EXPECT_EQ(WidgetManager::cachedDateString(), "2026/03/15");
    EXPECT_EQ(WidgetManager::widgetUpdateTime(), 42);

    // Schema 2 is refused, so this load fails although the stamp moved to 43. The recorded value
    // must stay 42: recording 43 would make the reader believe it had the new document and stop
    // trying.
    write("widgetTaskJson.json", document({}, 2));
    setStamp("widgetupdatetime", 43);
    WidgetManager::loadWidgetTaskModel();
    EXPECT_EQ(WidgetManager::widgetUpdateTime(), 42);

    // A stamp set by hand no longer matches, so the next call loads (and the failed load moved nothing).
    write("widgetTaskJson.json", document({{.title = "new"}}));
    WidgetManager::setWidgetUpdateTime(7);
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"new"}));
    // A successful load records the value from the settings, 43, and not the 7 that was set by
    // hand.
    EXPECT_EQ(WidgetManager::widgetUpdateTime(), 43);
}

// A stamp key holding a text counts as 0, as an absent key does.
TEST_F(WidgetManagerReaders, UpdateTimeThatIsNoNumberCountsAsZero) {
    write("widgetTaskJson.json", document({{.title = "A"}}));
    appGroupDefaults().set("widgetupdatetime", "12");
    WidgetManager::loadWidgetTaskModel();
    EXPECT_EQ(WidgetManager::widgetUpdateTime(), 0);
    // The fraction is cut off, so 12.9 counts as 12. That differs from the recorded 0, which is
    // why the rewritten file is read.
    appGroupDefaults().set("widgetupdatetime", 12.9);
    write("widgetTaskJson.json", document({{.title = "B"}}));
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"B"}));
    EXPECT_EQ(WidgetManager::widgetUpdateTime(), 12);
}

TEST_F(WidgetManagerReaders, BadDocumentsGiveTheLastGoodCopyOrTheEmptyDocumentSilently) {
    const std::string good = document({{.title = "good", .triggerTime = at("2026-03-15 12:00:00")}});
    std::string overTheCap = document({{.title = "big", .triggerTime = at("2026-03-15 12:00:00")}});
    // Trailing spaces leave the JSON valid, so the size, one byte over the limit, is the only
    // reason to refuse this document.
    overTheCap.resize(kTaskDocumentByteLimit + 1, ' ');
    // A label with no bytes means that no file is written: "missing" leaves the path empty, and "a
    // directory" puts a directory there.
    const std::vector<std::pair<std::string, std::optional<std::string>>> bad = {
        {"missing", std::nullopt},
        {"schema 2", document({{.title = "v2"}}, 2)},
        {"schema 4", document({{.title = "v4"}}, 4)},
        {"no schema", document({{.title = "v?"}}, std::nullopt)},
        {"truncated", good.substr(0, good.size() - 3)},
        {"not UTF-8", "{\"schemaVersion\":3,\"widgetModelArr\":[{\"title\":\"\xff\xfe\"}]}"},
        {"not an object", "[]"},
        {"empty", ""},
        {"a directory", std::nullopt},
        {"one byte over the cap", overTheCap},
        {"2 GiB with a hole", good},  // extended below without writing: instant, no disk
    };
    // Puts one bad case at the path. Whatever was there goes first, since a directory left behind
    // would block a file of the same name and the reverse.
    auto place = [&](const std::filesystem::path& path, const std::string& label,
                     const std::optional<std::string>& bytes) {
        std::filesystem::remove_all(path);
        if (label == "a directory") std::filesystem::create_directories(path);
        if (bytes) Platform::Files::writeAtomically(path, *bytes);
        if (label == "2 GiB with a hole") {
            // Extends the small valid document to 2147483648 bytes. The shift is done in off_t
            // because that value is one more than a 32-bit int can hold.
            ASSERT_EQ(::truncate(path.c_str(), off_t{2} << 30), 0);
        }
    };
    for (const auto& reader : kReaders) {
        for (const auto& [label, bytes] : bad) {
            SCOPED_TRACE(std::string(reader.name) + ", " + label);
            // Without this the good copy kept from the previous label would be returned, and the
            // check for an empty document would fail.
            WidgetManager::emptyTaskDocumentReaderCaches();
            auto path = test.container() / reader.file;
            place(path, label, bytes);
            setStamp(reader.stampKey, 1);

            // Captures the console over all three loads of the case, so the last check proves that
            // neither the failures nor the recovery write a line.
            Platform::Console::Capture console;
            auto first = reader.load();
            // With no earlier good copy to fall back on, a failed load gives a default document,
            // which has no schema version either.
            EXPECT_EQ(first, ZVWidgetArrModel{});
            EXPECT_FALSE(first.schemaVersion);

            std::filesystem::remove_all(path);
            write(reader.file, good);
            // The stamp takes a new value before each load, 1, 2, then 3. With an unchanged stamp
            // the last load could be answered from memory, and the test would not show that a
            // failed read keeps the good copy.
            setStamp(reader.stampKey, 2);
            ASSERT_EQ(titles(reader.load()), (std::vector<std::string>{"good"}));

            place(path, label, bytes);
            setStamp(reader.stampKey, 3);
            auto kept = reader.load();
            EXPECT_EQ(titles(kept), (std::vector<std::string>{"good"}));
            EXPECT_EQ(kept.schemaVersion, 3);
            EXPECT_TRUE(console.lines().empty());
        }
    }
}

TEST_F(WidgetManagerReaders, ADocumentAtTheCapIsRead) {
    std::string bytes = document({{.title = "big", .triggerTime = at("2026-03-15 12:00:00")}});
    // The limit is inclusive: a document of exactly this many bytes loads, while one more byte is
    // refused.
    bytes.resize(kTaskDocumentByteLimit, ' ');
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        write(reader.file, bytes);
        setStamp(reader.stampKey, 1);
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"big"}));
    }
}

TEST_F(WidgetManagerReaders, GeneralCopyKeepsOpenRowsAndRowsFinishedToday) {
    write("widgetTaskJson.json",
          document({{.title = "finished yesterday", .finishTime = at("2026-03-14 23:59:59"), .isFinish = true},
                    {.title = "open", .triggerTime = at("2026-03-20 10:00:00")},
                    {.title = "finished today", .finishTime = at("2026-03-15 00:00:00"), .isFinish = true},
                    {.title = "finished tomorrow", .finishTime = at("2026-03-16 00:00:00"), .isFinish = true},
                    {.title = "open undated"},
                    {.title = "finished at midnight's eve", .finishTime = at("2026-03-15 23:59:59"), .isFinish = true}},
                   3, {{"20260315", 5}}, {{"20260315", 2}}));
    auto model = WidgetManager::loadWidgetTaskModel();
    // Finished rows stay when their finish time lies from 00:00:00 today up to, but not including,
    // 00:00:00 tomorrow. Open rows stay whatever their trigger time, even with none. The kept rows
    // keep their document order.
    EXPECT_EQ(titles(model),
              (std::vector<std::string>{"open", "finished today", "open undated", "finished at midnight's eve"}));
    EXPECT_EQ(model.schemaVersion, 3);
    // The file holds counts for 20260315, but the general copy leaves them out, so callers can't
    // take totals from it.
    EXPECT_TRUE(model.dayTotalCounts.empty());
    EXPECT_TRUE(model.dayCompletedCounts.empty());
}

TEST_F(WidgetManagerReaders, TodayCopyKeepsTodaysRowsAndTheCountMaps) {
    write("widgetTodayTaskJson.json", document({{.title = "done",
                                                 .triggerTime = at("2026-03-15 07:00:00"),
                                                 .finishTime = at("2026-03-15 07:30:00"),
                                                 .isFinish = true},
                                                {.title = "tomorrow", .triggerTime = at("2026-03-16 09:00:00")},
                                                {.title = "due", .triggerTime = at("2026-03-15 18:00:00")}},
                                               3, {{"20260315", 2}, {"20260316", 1}}, {{"20260315", 1}}));
    auto model = WidgetManager::loadTodayTaskModel();
    // The document lists "done" before "due", yet the open row comes first in the copy. The row
    // triggered on the 16th is dropped.
    EXPECT_EQ(titles(model), (std::vector<std::string>{"due", "done"}));
    // The maps are passed on unfiltered: the count for 20260316 stays although tomorrow's row was
    // removed.
    EXPECT_EQ(model.dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 2}, {"20260316", 1}}));
    EXPECT_EQ(model.dayCompletedCounts, (std::map<std::string, int64_t>{{"20260315", 1}}));
}

TEST_F(WidgetManagerReaders, ThirtyDayAndMonthCopiesKeepAllRowsWithoutCounts) {
    std::vector<ZVWidgetModel> rows = {{.title = "old", .finishTime = at("2026-03-01 10:00:00"), .isFinish = true},
                                       {.title = "later", .triggerTime = at("2026-04-10 10:00:00")}};
    // Neither row belongs to today, one finished two weeks earlier and the other due in April, so
    // keeping both shows that these readers apply no day filter.
    for (const auto& reader : {kReaders[2], kReaders[3]}) {
        write(reader.file, document(rows, 3, {{"20260301", 1}}, {{"20260301", 1}}));
        auto model = reader.load();
        EXPECT_EQ(titles(model), (std::vector<std::string>{"old", "later"}));
        EXPECT_TRUE(model.dayTotalCounts.empty());
        EXPECT_TRUE(model.dayCompletedCounts.empty());
    }
}

TEST_F(WidgetManagerReaders, CallersShareTheCachedRowsAndEditOnlyTheirOwnCopies) {
    write("widgetTaskJson.json", document({{.title = "A"}}));
    auto first = WidgetManager::loadWidgetTaskModel();
    // Two loads with unchanged stamps return models backed by the same row storage, so a load from
    // memory does not duplicate the rows.
    EXPECT_TRUE(first.widgetModelArr.sharesElementsWith(WidgetManager::loadWidgetTaskModel().widgetModelArr));
    // The rows are shared with the cache, so a caller that wants to edit them first makes its own
    // copy and then puts it back into its model.
    auto rows = first.widgetModelArr.copy();
    rows[0].title = "changed";
    first.widgetModelArr = std::move(rows);
    // The count map belongs to the caller's model, so this entry must not show up in the next
    // load.
    first.dayTotalCounts["20260315"] = 9;
    EXPECT_EQ(titles(first), (std::vector<std::string>{"changed"}));
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(WidgetManager::loadWidgetTaskModel().dayTotalCounts.empty());
}

TEST_F(WidgetManagerReaders, OnAMacAChangedFileIsReadAgain) {
    test.env().isiOSAppOnMac = true;
    write("widgetTaskJson.json", document({{.title = "A"}}));
    setStamp("widgetupdatetime", 5);
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"A"}));
    // With an unchanged file the signature still matches, and the second call gives the same
    // document.
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"A"}));
    {
        std::lock_guard lock(WidgetManager::macCacheLock());
        EXPECT_EQ(WidgetManager::macCacheFileSignatures().count("widgetTaskJson.json"), 1u);
    }

    // Same stamps, another size: the signature differs.
    write("widgetTaskJson.json", document({{.title = "Bee"}}));
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"Bee"}));

    // Same size, replaced file (a new file number): read again.
    auto replacement = test.container() / "replacement.json";
    std::filesystem::remove(replacement);
    ASSERT_TRUE(Platform::Files::writeAtomically(replacement, document({{.title = "Bea"}})));
    // The rename puts a different file under the old name. "Bee" and "Bea" give documents of equal
    // size and the stamp is still 5, so size and stamp can't reveal the change.
    std::filesystem::rename(replacement, test.container() / "widgetTaskJson.json");
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"Bea"}));

    // An empty signature map (after a completion) forces a load too.
    write("widgetTaskJson.json", document({{.title = "Bec"}}));
    std::filesystem::last_write_time(test.container() / "widgetTaskJson.json",
                                     std::filesystem::last_write_time(test.container() / "widgetTaskJson.json"));
    {
        std::lock_guard lock(WidgetManager::macCacheLock());
        WidgetManager::macCacheFileSignatures().clear();
    }
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"Bec"}));
}

TEST_F(WidgetManagerReaders, OffAMacAChangedFileWaitsForTheStamp) {
    write("widgetTaskJson.json", document({{.title = "A"}}));
    WidgetManager::loadWidgetTaskModel();
    write("widgetTaskJson.json", document({{.title = "Bee"}}));
    // The new document has another size, which would trigger a reload on a Mac. Here only the day
    // and the stamp count, and neither moved, so the old copy stays.
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()), (std::vector<std::string>{"A"}));
    EXPECT_FALSE(WidgetManager::macFileSignature("widgetTaskJson.json"));
}

TEST_F(WidgetManagerReaders, MacFileSignatureIsFileNumberSizeAndModificationTime) {
    test.env().isiOSAppOnMac = true;
    // The signature does not depend on the content being a document: these five bytes are no task
    // list, and they supply the 5 in the expected text.
    write("widgetTaskJson.json", "12345");
    auto attributes = Platform::Files::attributes(test.container() / "widgetTaskJson.json");
    ASSERT_TRUE(attributes);
    auto signature = WidgetManager::macFileSignature("widgetTaskJson.json");
    ASSERT_TRUE(signature);
    // Compares the part before the dot, which ends with the whole seconds of the modification
    // time.
    EXPECT_EQ(signature->substr(0, signature->find('.')),
              std::to_string(attributes->fileNumber) +
                  ":5:" + std::to_string(attributes->modificationNanoseconds / 1000000000));
    // Ten characters from the dot on: the dot itself and nine digits for the nanoseconds.
    EXPECT_EQ(signature->size() - signature->find('.'), 10u);
    EXPECT_FALSE(WidgetManager::macFileSignature("missing.json"));
}

// Readers racing a writer that swaps whole documents: every copy returned is one complete document.
TEST_F(WidgetManagerReaders, ConcurrentReadersNeverSeeAMixOfTwoLoads) {
    // Both modes are run because the Mac path adds the file signature to the reload decision. The
    // flag is set before the threads start, so no reader sees it change.
    for (bool mac : {false, true}) {
        test.env().isiOSAppOnMac = mac;
        auto rows = [](const std::string& title, int count) {
            return std::vector<ZVWidgetModel>(count, ZVWidgetModel{.title = title});
        };
        const std::string a = document(rows("a", 40));
        // The two documents differ in title and in length, 40 rows against 70, so a mix shows up
        // either as a foreign title or as a wrong count.
        const std::string b = document(rows("b", 70));
        write("widget30TaskJson.json", a);
        std::atomic<bool> stop{false};
        std::atomic<int> mixed{0};
        std::vector<std::thread> readers;
        for (int i = 0; i < 4; ++i) {
            readers.emplace_back([&] {
                while (!stop) {
                    auto model = WidgetManager::load30DayTaskCache();
                    const auto& list = model.widgetModelArr;
                    // An empty list is no mix, and front() needs at least one row.
                    if (list.empty()) continue;
                    size_t expected = list.front().title == "a" ? 40 : 70;
                    bool same = list.size() == expected;
                    for (const auto& row : list) same = same && row.title == list.front().title;
                    if (!same) ++mixed;
                }
            });
        }
        for (int i = 0; i < 60; ++i) {
            ASSERT_TRUE(Platform::Files::writeAtomically(test.container() / "widget30TaskJson.json", i % 2 ? a : b));
            // The update-time key is not set in this test and so counts as 0. A recorded -1 can't
            // match it, which makes the readers go back to the file while it is being swapped.
            WidgetManager::setWidget30UpdateTime(-1);
            WidgetManager::emptyTaskDocumentReaderCaches();
        }
        stop = true;
        for (auto& t : readers) t.join();
        EXPECT_EQ(mixed, 0);
    }
}

// The bundled sample container, read on its "today" (Sunday 15 March 2026, 09:30 in Berlin).
TEST_F(WidgetManagerReaders, SampleContainerDocuments) {
    const auto samples = std::filesystem::path(QUILLET_RESOURCE_DIR).parent_path() / "samples" / "container";
    // The settings file is copied along with the documents because the stamps and the 30-day cache
    // range used below come from it.
    for (const char* file : {"widgetTaskJson.json", "widgetTodayTaskJson.json", "widget30TaskJson.json",
                             "widgetMonthTaskJson.json", "Library/Preferences/group.com.marrowick.quillet.plist"}) {
        auto bytes = Platform::Files::read(samples / file);
        ASSERT_TRUE(bytes) << file;
        write(file, *bytes);
    }
    test.setNow("2026-03-15 09:30:00");

    auto today = WidgetManager::loadTodayTaskModel();
    EXPECT_EQ(titles(today),
              (std::vector<std::string>{"Team stand-up", "Buy groceries", "Water the plants", "Call the dentist",
                                        "Dinner with Lea", "Morning run", "Read 20 pages"}));
    // The list has seven rows while the stored total is 6: the reader takes the counts from the
    // document and does not recompute them from the rows.
    EXPECT_EQ(today.dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 6}}));
    EXPECT_EQ(today.dayCompletedCounts, (std::map<std::string, int64_t>{{"20260315", 2}}));
    EXPECT_EQ(WidgetManager::widgetTodayUpdateTime(), 1773561600);

    auto general = WidgetManager::loadWidgetTaskModel();
    EXPECT_EQ(general.widgetModelArr.size(), 10u);  // the rent paid yesterday is left out
    EXPECT_EQ(general.widgetModelArr.back().title, "Read 20 pages");

    EXPECT_TRUE(WidgetManager::shouldUse30DayCache(test.env().now()));
    EXPECT_EQ(WidgetManager::load30DayTaskCache().widgetModelArr.size(), 16u);
    EXPECT_EQ(WidgetManager::loadMonthTaskModel().widgetModelArr.size(), 15u);
}

// --- day helpers ---

TEST(WidgetManagerDays, TodayKeysAreMachineTexts) {
    testing::TestEnvironment test;
    test.env().timeZone = "America/New_York";
    test.env().locale = "ar_EG";
    Platform::Localization::setCurrentLanguage("ar");
    // At 23:30 in New York it is already 16 March in UTC, so a key built in UTC would give
    // 20260316.
    test.setNow("2026-03-15 23:30:00");
    EXPECT_EQ(WidgetManager::todayDayKey(), "20260315");
    EXPECT_EQ(WidgetManager::todayCacheDayString(), "2026/03/15");
    // The Buddhist calendar counts this year as 2569. The key must stay Gregorian with plain
    // digits, or it would not match the day keys in the documents.
    test.env().locale = "th_TH@calendar=buddhist";
    EXPECT_EQ(WidgetManager::todayDayKey(), "20260315");
}

TEST(WidgetManagerSettings, Int64SettingReadsNumbersOnly) {
    testing::TestEnvironment test;
    auto& defaults = appGroupDefaults();
    // Too large for 32 bits, so it shows that the value is read at full width.
    defaults.set("int", int64_t{1773568800123});
    defaults.set("negative", -3);
    defaults.set("real", 12.9);
    defaults.set("negativeReal", -12.9);
    defaults.set("huge", 1e300);
    defaults.set("bool", true);
    defaults.set("text", "12");
    defaults.set("date", Date{5});
    defaults.set("data", Platform::PropertyValue::Data{1, 2});
    EXPECT_EQ(WidgetManager::int64Setting("int"), 1773568800123);
    EXPECT_EQ(WidgetManager::int64Setting("negative"), -3);
    EXPECT_EQ(WidgetManager::int64Setting("real"), 12);
    // Cutting goes toward zero: -12.9 gives -12, where rounding down would give -13.
    EXPECT_EQ(WidgetManager::int64Setting("negativeReal"), -12);
    // A real number beyond the 64-bit range is held at the largest value instead of overflowing.
    EXPECT_EQ(WidgetManager::int64Setting("huge"), INT64_MAX);
    EXPECT_EQ(WidgetManager::int64Setting("bool"), 1);
    EXPECT_FALSE(WidgetManager::int64Setting("text"));
    EXPECT_FALSE(WidgetManager::int64Setting("date"));
    EXPECT_FALSE(WidgetManager::int64Setting("data"));
    EXPECT_FALSE(WidgetManager::int64Setting("absent"));
}

// One row of the decision table: the settings to store, where no value means the key is absent,
// and the two answers expected.
struct CacheChoice {
    std::optional<bool> todayPreferred;
    std::optional<int64_t> begin, end, thirtyStamp, todayStamp;
    bool valid;
    bool use30;
};

// The 30-day document is used when its range covers the day, the today document is not preferred,
// and its stamp is at least the today stamp. Equal stamps 5 and 5 choose it, 4 against 5 does not.
// Absent stamps count as 0, so two absent ones also choose it, while absent against 1 does not.
TEST(WidgetManagerSettings, ThirtyDayCacheChoice) {
    testing::TestEnvironment test;
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-03-15 10:00:00");
    // The range is compared with the start of the day, not with the current time. A begin one
    // second after midnight is therefore invalid although it is already 10:00, and a range that
    // begins and ends at midnight is valid.
    const int64_t dayStart = local("2026-03-15 00:00:00", "Europe/Berlin");
    const CacheChoice cases[] = {
        {std::nullopt, dayStart, dayStart, 5, 5, true, true},
        {std::nullopt, dayStart - 86400, dayStart + 86400, 6, 5, true, true},
        {std::nullopt, dayStart - 86400, dayStart + 86400, 4, 5, true, false},
        {std::nullopt, dayStart - 86400, dayStart + 86400, std::nullopt, std::nullopt, true, true},
        {std::nullopt, dayStart - 86400, dayStart + 86400, std::nullopt, 1, true, false},
        {true, dayStart, dayStart, 5, 5, true, false},
        {false, dayStart, dayStart, 5, 5, true, true},
        {std::nullopt, dayStart + 1, dayStart + 86400, 5, 5, false, false},
        {std::nullopt, dayStart - 86400, dayStart - 1, 5, 5, false, false},
        {std::nullopt, std::nullopt, dayStart + 86400, 5, 5, false, false},
        {std::nullopt, dayStart - 86400, std::nullopt, 5, 5, false, false},
    };
    auto& defaults = appGroupDefaults();
    // Generic because the table holds both booleans and integers. Removing the key when there is
    // no value keeps a setting of the previous case from leaking into this one.
    auto put = [&](const char* key, auto value) {
        if (value) {
            defaults.set(key, *value);
        } else {
            defaults.remove(key);
        }
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        put("widgetTodayCachePreferred", c.todayPreferred);
        put("cachebeginTime", c.begin);
        put("cacheendTime", c.end);
        put("widget30UpdateTime", c.thirtyStamp);
        put("widgettodayupdatetime", c.todayStamp);
        Date now = test.env().now();
        EXPECT_EQ(WidgetManager::is30DayTaskCacheValid(now), c.valid);
        EXPECT_EQ(WidgetManager::shouldUse30DayCache(now), c.use30);
    }
}

TEST(WidgetManagerSettings, MacQueryWritesItsAnswer) {
    testing::TestEnvironment test;
    Platform::Console::Capture console;
    test.env().isiOSAppOnMac = true;
    EXPECT_TRUE(WidgetManager::judgmentiOSAppOnMac());
    test.env().isiOSAppOnMac = false;
    EXPECT_FALSE(WidgetManager::judgmentiOSAppOnMac());
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"true", "false"}));
}

}  // namespace
}  // namespace quillet
