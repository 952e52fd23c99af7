/*
 * Runs the document readers against files written into a test container, and the day and settings
 * helpers against a test environment. Most reader tests write JSON built by one helper, walk the
 * loader's source, and compare titles in document order; the count maps are read by a separate
 * pass over the same file. Zone and current time are set before anything is read, because the
 * filters and day texts depend on them. The settings tests fill the shared defaults and check the
 * answers drawn from them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::Date;

// The text must fit the pattern, since the result is dereferenced without a check.
int64_t readersLocal(const std::string& text, const std::string& zone) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", zone)->seconds();
}

// Version 3 is the default because the readers accept it; a test passes another number, or none,
// to get a document they refuse.
std::string document(const std::vector<ZVWidgetModel>& rows, std::optional<int64_t> schemaVersion = 3,
                     std::map<std::string, int64_t> totals = {}, std::map<std::string, int64_t> completed = {}) {
    return Platform::JSON::encodeString(ZVWidgetArrModel{.schemaVersion = schemaVersion,
                                                         .widgetModelArr = rows,
                                                         .dayTotalCounts = std::move(totals),
                                                         .dayCompletedCounts = std::move(completed)});
}

// The rows a walk of the reader's document gives, or none when it cannot be read.
std::optional<std::vector<ZVWidgetModel>> rowsOf(const TaskRowSource& source) {
    std::vector<ZVWidgetModel> rows;
    // The last callback drops the rows gathered so far, so that a walk that starts over does not
    // leave rows of two passes in the list.
    if (!source.forEach({}, [&](const ZVWidgetModel& row) { rows.push_back(row); }, [&] { rows.clear(); })) {
        return std::nullopt;
    }
    return rows;
}

// The schema version and count maps of a document of the container; none when it cannot be used.
std::optional<TaskDocumentHead> headOf(const std::string& fileName) {
    // Only the head is wanted here, so rows are thrown away and a restart has nothing to clear.
    struct Dropped : TaskRowReader {
        void restart() override {}
        void row(ZVWidgetModel&&, const Platform::Files::ByteRange&) override {}
    } rows;
    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument(fileName, status);
    TaskDocumentHead head;
    // The head may be partly filled when the stream fails, so it is handed out only on an ok
    // status.
    if (!file || streamTaskDocument(*file, rows, head) != TaskDocumentStatus::ok) return std::nullopt;
    return head;
}

// An unreadable document and one without matching rows both give an empty list here. A test that
// must tell them apart uses rowsOf, where only the first gives none.
std::vector<std::string> titles(const TaskRowSource& source) {
    std::vector<std::string> out;
    for (const auto& row : rowsOf(source).value_or(std::vector<ZVWidgetModel>{})) out.push_back(row.title.value_or(""));
    return out;
}

// Each test starts in Berlin on Sunday 15 March 2026.
class WidgetManagerReaders : public ::testing::Test {
protected:
    void SetUp() override {
        // The time text names no zone, so the zone is set before it.
        test.env().timeZone = kZone;
        test.setNow("2026-03-15 10:00:00");
    }
    int64_t at(const std::string& text) const { return readersLocal(text, kZone); }
    void write(const std::string& file, const std::string& bytes) { test.writeFile(file, bytes); }

    // Shared by the environment and at(), so that times written into rows fall on the same local
    // day the readers compute.
    static constexpr const char* kZone = "Europe/Berlin";
    testing::TestEnvironment test;
};

using Loader = TaskRowSource (*)();
// The tests write to the named file and read through the loader, so a loader tied to a different
// document would be noticed.
struct ReaderUnderTest {
    const char* name;
    const char* file;
    Loader load;
};
// The order matters: ThirtyDayAndMonthRowsAreAllRows picks the last two entries by index.
const ReaderUnderTest kReaders[] = {
    {"general", "widgetTaskJson.json", &WidgetManager::loadWidgetTaskModel},
    {"today", "widgetTodayTaskJson.json", &WidgetManager::loadTodayTaskModel},
    {"30-day", "widget30TaskJson.json", &WidgetManager::load30DayTaskCache},
    {"month", "widgetMonthTaskJson.json", &WidgetManager::loadMonthTaskModel},
};

TEST_F(WidgetManagerReaders, EveryWalkReadsTheDocumentAsItIsNow) {
    for (const auto& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        // Open and due today, so the row passes the filters of all four readers and its title
        // alone shows what was read.
        ZVWidgetModel open{.title = "A", .triggerTime = at("2026-03-15 09:00:00")};
        write(reader.file, document({open}));
        // One source is walked twice with a rewrite in between, which shows that it holds no rows
        // from its creation or from the first walk.
        auto source = reader.load();
        EXPECT_EQ(titles(source), (std::vector<std::string>{"A"}));
        open.title = "B";
        write(reader.file, document({open}));
        EXPECT_EQ(titles(source), (std::vector<std::string>{"B"}));
    }
}

TEST_F(WidgetManagerReaders, BadDocumentsGiveNoRowsSilently) {
    // The row is due today, so each reader would return it from an undamaged file. A failure below
    // therefore comes from the document and not from a filter.
    const std::string good = document({{.title = "good", .triggerTime = at("2026-03-15 12:00:00")}});
    // Without bytes nothing is written, which leaves the path missing or free to become a
    // directory.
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
        {"2 GiB with a hole", good},  // extended below without writing: instant, no disk
    };
    for (const auto& reader : kReaders) {
        for (const auto& [label, bytes] : bad) {
            SCOPED_TRACE(std::string(reader.name) + ", " + label);
            auto path = test.container() / reader.file;
            // Handles both a file and the directory an earlier case may have left, so that each
            // case starts from an empty path.
            std::filesystem::remove_all(path);
            if (label == "a directory") std::filesystem::create_directories(path);
            if (bytes) Platform::Files::writeAtomically(path, *bytes);
            if (label == "2 GiB with a hole") {
                // The file grows to 2147483648 bytes. The added part takes no disk space and reads
                // as zero bytes after the valid JSON.
                ASSERT_EQ(::truncate(path.c_str(), off_t{2} << 30), 0);
            }
            // Capturing starts after the file is prepared, so the lines counted are those of the
            // two reads below.
            Platform::Console::Capture console;
            // No value means that the walk itself failed; an empty list would mean that the
            // document was read and no row matched.
            EXPECT_FALSE(rowsOf(reader.load()));
            EXPECT_FALSE(headOf(reader.file));
            EXPECT_TRUE(console.lines().empty());
        }
    }
}

// No size of a real task list makes a document unreadable: one far beyond what a phone app writes for 50,000
// tasks is read row by row.
TEST_F(WidgetManagerReaders, ALargeDocumentIsReadWhole) {
    // The titles alone come to about 8 million bytes.
    std::vector<ZVWidgetModel> rows(20000, ZVWidgetModel{.title = std::string(400, 'x')});
    // A title of its own on the final row shows that the walk reached the end, which the row count
    // alone would not tell.
    rows.back().title = "last";
    write("widget30TaskJson.json", document(rows, 3, {{"20260315", 1}}));
    auto read = rowsOf(WidgetManager::load30DayTaskCache());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), rows.size());
    EXPECT_EQ(read->back().title, "last");
    EXPECT_EQ(headOf("widget30TaskJson.json")->dayTotalCounts.at("20260315"), 1);
}

TEST_F(WidgetManagerReaders, GeneralRowsAreTheOpenOnesAndThoseFinishedToday) {
    // Both ends of the day count: finish times of 00:00:00 and 23:59:59 on the 15th stay, while
    // 23:59:59 on the 14th and 00:00:00 on the 16th drop out. Open rows need no date in the day,
    // so one due on the 20th and one without a date stay too.
    write("widgetTaskJson.json",
          document({{.title = "finished yesterday", .finishTime = at("2026-03-14 23:59:59"), .isFinish = true},
                    {.title = "open", .triggerTime = at("2026-03-20 10:00:00")},
                    {.title = "finished today", .finishTime = at("2026-03-15 00:00:00"), .isFinish = true},
                    {.title = "finished tomorrow", .finishTime = at("2026-03-16 00:00:00"), .isFinish = true},
                    {.title = "open undated"},
                    {.title = "finished at midnight's eve", .finishTime = at("2026-03-15 23:59:59"), .isFinish = true}},
                   3, {{"20260315", 5}}, {{"20260315", 2}}));
    EXPECT_EQ(titles(WidgetManager::loadWidgetTaskModel()),
              (std::vector<std::string>{"open", "finished today", "open undated", "finished at midnight's eve"}));
}

TEST_F(WidgetManagerReaders, TodayRowsAreThoseDueOrFinishedTodayAndTheHeadKeepsTheCounts) {
    write("widgetTodayTaskJson.json", document({{.title = "done",
                                                 .triggerTime = at("2026-03-15 07:00:00"),
                                                 .finishTime = at("2026-03-15 07:30:00"),
                                                 .isFinish = true},
                                                {.title = "tomorrow", .triggerTime = at("2026-03-16 09:00:00")},
                                                {.title = "due", .triggerTime = at("2026-03-15 18:00:00")}},
                                               3, {{"20260315", 2}, {"20260316", 1}}, {{"20260315", 1}}));
    // The reader keeps document order, so the finished row comes first here, unlike
    // dayDueAndFinishedTasks, which puts due rows in front.
    EXPECT_EQ(titles(WidgetManager::loadTodayTaskModel()), (std::vector<std::string>{"done", "due"}));
    auto head = headOf("widgetTodayTaskJson.json");
    ASSERT_TRUE(head);
    // The row filter does not touch the counts: the entry for the 16th is still there although
    // that day's row was dropped.
    EXPECT_EQ(head->dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 2}, {"20260316", 1}}));
    EXPECT_EQ(head->dayCompletedCounts, (std::map<std::string, int64_t>{{"20260315", 1}}));
}

TEST_F(WidgetManagerReaders, ThirtyDayAndMonthRowsAreAllRows) {
    // One row was finished two weeks earlier and the other is due in April, so a filter on today
    // would drop both.
    std::vector<ZVWidgetModel> rows = {{.title = "old", .finishTime = at("2026-03-01 10:00:00"), .isFinish = true},
                                       {.title = "later", .triggerTime = at("2026-04-10 10:00:00")}};
    for (const auto& reader : {kReaders[2], kReaders[3]}) {
        write(reader.file, document(rows, 3, {{"20260301", 1}}, {{"20260301", 1}}));
        EXPECT_EQ(titles(reader.load()), (std::vector<std::string>{"old", "later"}));
    }
}

// Walks racing a writer that swaps whole documents: every walk gives one complete document.
TEST_F(WidgetManagerReaders, ConcurrentWalksNeverSeeAMixOfTwoDocuments) {
    // Runs in both modes because on a Mac a walk also holds macCacheLock, so the two cases take
    // different paths.
    for (bool mac : {false, true}) {
        test.env().isiOSAppOnMac = mac;
        auto rows = [](const std::string& title, int count) {
            return std::vector<ZVWidgetModel>(count, ZVWidgetModel{.title = title});
        };
        // The documents differ in title and in length, so a mix shows up either as a foreign title
        // or as a wrong count.
        const std::string a = document(rows("a", 40));
        const std::string b = document(rows("b", 70));
        write("widget30TaskJson.json", a);
        std::atomic<bool> stop{false};
        std::atomic<int> mixed{0};
        std::vector<std::thread> readers;
        for (int i = 0; i < 4; ++i) {
            // The threads use stop and mixed by reference, so they are joined before those go out
            // of scope at the end of the pass.
            readers.emplace_back([&] {
                while (!stop) {
                    auto list = rowsOf(WidgetManager::load30DayTaskCache()).value_or(std::vector<ZVWidgetModel>{});
                    // A walk without rows has no first title to compare with and is passed over.
                    if (list.empty()) continue;
                    size_t expected = list.front().title == "a" ? 40 : 70;
                    bool same = list.size() == expected;
                    for (const auto& row : list) same = same && row.title == list.front().title;
                    if (!same) ++mixed;
                }
            });
        }
        for (int i = 0; i < 60; ++i) {
            // Starts with b over the initial a and then alternates, so each write really changes
            // the document.
            ASSERT_TRUE(Platform::Files::writeAtomically(test.container() / "widget30TaskJson.json", i % 2 ? a : b));
        }
        // Set only after the last swap, so that the readers keep walking throughout the writes;
        // mixed is read once they have all ended.
        stop = true;
        for (auto& t : readers) t.join();
        EXPECT_EQ(mixed, 0);
    }
}

// The bundled sample container, read on its "today" (Sunday 15 March 2026, 09:30 in Berlin).
TEST_F(WidgetManagerReaders, SampleContainerDocuments) {
    const auto samples = std::filesystem::path(QUILLET_SAMPLE_CONTAINER);
    // The settings file is copied with the documents because shouldUse30DayCache, checked at the
    // end, finds its window there. Without the bounds it would answer false.
    for (const char* file : {"widgetTaskJson.json", "widgetTodayTaskJson.json", "widget30TaskJson.json",
                             "widgetMonthTaskJson.json", "Library/Preferences/group.com.marrowick.quillet.plist"}) {
        auto bytes = Platform::Files::read(samples / file);
        ASSERT_TRUE(bytes) << file;
        write(file, *bytes);
    }
    test.setNow("2026-03-15 09:30:00");

    auto today = titles(WidgetManager::loadTodayTaskModel());
    // Sorting leaves the order out of the check; only the set of titles matters here.
    std::sort(today.begin(), today.end());
    EXPECT_EQ(today, (std::vector<std::string>{"Buy groceries", "Call the dentist", "Dinner with Lea", "Morning run",
                                               "Read 20 pages", "Team stand-up", "Water the plants"}));
    auto head = headOf("widgetTodayTaskJson.json");
    ASSERT_TRUE(head);
    // The head gives the counts as stored, not a tally of rows: seven rows pass the filter, while
    // the stored total is 6 and the completed count 2.
    EXPECT_EQ(head->dayTotalCounts, (std::map<std::string, int64_t>{{"20260315", 6}}));
    EXPECT_EQ(head->dayCompletedCounts, (std::map<std::string, int64_t>{{"20260315", 2}}));

    auto general = rowsOf(WidgetManager::loadWidgetTaskModel()).value();
    EXPECT_EQ(general.size(), 10u);  // the rent paid yesterday is left out
    // The last title is in document order, which the general reader does not change.
    EXPECT_EQ(general.back().title, "Read 20 pages");

    EXPECT_TRUE(WidgetManager::shouldUse30DayCache(test.env().now()));
    EXPECT_EQ(rowsOf(WidgetManager::load30DayTaskCache())->size(), 16u);
    EXPECT_EQ(rowsOf(WidgetManager::loadMonthTaskModel())->size(), 15u);
}

// --- day helpers ---

TEST(WidgetManagerDays, TodayKeysAreMachineTexts) {
    testing::TestEnvironment test;
    test.env().timeZone = "America/New_York";
    // Arabic may bring its own digits, yet the key must stay in ASCII digits because it is
    // compared as text.
    test.env().locale = "ar_EG";
    Platform::Localization::setCurrentLanguage("ar");
    // This instant is already 03:30 on 16 March in UTC, so a key built from the UTC day would end
    // in 16.
    test.setNow("2026-03-15 23:30:00");
    EXPECT_EQ(WidgetManager::todayDayKey(), "20260315");
    EXPECT_EQ(WidgetManager::todayCacheDayString(), "2026/03/15");
    // The Buddhist year would be 2569, so the unchanged key shows that the Gregorian calendar is
    // used. The new locale also makes the thread's kept calendar be built again.
    test.env().locale = "th_TH@calendar=buddhist";
    EXPECT_EQ(WidgetManager::todayDayKey(), "20260315");
}

TEST(WidgetManagerSettings, Int64SettingReadsNumbersOnly) {
    testing::TestEnvironment test;
    auto& defaults = appGroupDefaults();
    // Too large for 32 bits, so a narrowing step on the way would change it.
    defaults.set("int", int64_t{1773568800123});
    defaults.set("negative", -3);
    defaults.set("real", 12.9);
    defaults.set("negativeReal", -12.9);
    defaults.set("huge", 1e300);
    defaults.set("bool", true);
    // Looks like a number but is stored as text, and text is not parsed.
    defaults.set("text", "12");
    defaults.set("date", Date{5});
    defaults.set("data", Platform::PropertyValue::Data{1, 2});
    EXPECT_EQ(WidgetManager::int64Setting("int"), 1773568800123);
    EXPECT_EQ(WidgetManager::int64Setting("negative"), -3);
    EXPECT_EQ(WidgetManager::int64Setting("real"), 12);
    // The fraction is cut toward zero; rounding down would give -13.
    EXPECT_EQ(WidgetManager::int64Setting("negativeReal"), -12);
    // The value lies far outside the 64-bit range and is held at its upper end.
    EXPECT_EQ(WidgetManager::int64Setting("huge"), INT64_MAX);
    EXPECT_EQ(WidgetManager::int64Setting("bool"), 1);
    EXPECT_FALSE(WidgetManager::int64Setting("text"));
    EXPECT_FALSE(WidgetManager::int64Setting("date"));
    EXPECT_FALSE(WidgetManager::int64Setting("data"));
    EXPECT_FALSE(WidgetManager::int64Setting("absent"));
}

// One combination of settings with the two expected answers. An empty optional means that the
// setting is absent, which is not the same as false or 0.
struct CacheChoice {
    std::optional<bool> todayPreferred;
    std::optional<int64_t> begin, end, thirtyStamp, todayStamp;
    bool valid;
    bool use30;
};

TEST(WidgetManagerSettings, ThirtyDayCacheChoice) {
    testing::TestEnvironment test;
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-03-15 10:00:00");
    const int64_t dayStart = readersLocal("2026-03-15 00:00:00", "Europe/Berlin");
    // The first seven cases have a valid window and vary the stamps and the preference: stamps 4
    // and 5 give the today document, since 4 >= 5 fails, while equal stamps give the 30-day one
    // unless today is preferred. The last four break the window by one second at either end or by
    // a missing bound, and equal stamps cannot rescue them.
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
    // Generic because it takes both optional booleans and optional integers.
    auto put = [&](const char* key, auto value) {
        if (value) {
            defaults.set(key, *value);
        } else {
            // The defaults last through the whole loop, so an absent setting has to be removed or
            // the previous case's value would still count.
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
        // Both answers are checked, because a false from shouldUse30DayCache does not tell whether
        // the window, the preference or the stamps decided it.
        EXPECT_EQ(WidgetManager::is30DayTaskCacheValid(now), c.valid);
        EXPECT_EQ(WidgetManager::shouldUse30DayCache(now), c.use30);
    }
}

TEST(WidgetManagerSettings, MacQueryWritesItsAnswer) {
    testing::TestEnvironment test;
    // One capture spans both calls, so the final comparison checks the order of the answers and
    // that nothing else was written.
    Platform::Console::Capture console;
    test.env().isiOSAppOnMac = true;
    EXPECT_TRUE(WidgetManager::judgmentiOSAppOnMac());
    test.env().isiOSAppOnMac = false;
    EXPECT_FALSE(WidgetManager::judgmentiOSAppOnMac());
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"true", "false"}));
}

}  // namespace
}  // namespace quillet
