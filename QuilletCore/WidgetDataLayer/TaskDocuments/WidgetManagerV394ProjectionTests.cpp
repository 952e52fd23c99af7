/*
 * Pins how the stored projection document is decoded, loaded, re-projected and changed by a
 * completion, plus how the rows of a local day are picked. Most tests build a projection in
 * memory, write it to the test container, run one call of WidgetManager and decode the file again,
 * so they check what landed on disk and not just return values. The container belongs to the
 * TestEnvironment, which has to exist before a document is stored or a transaction opened.
 * Expected counts are worked out by hand from one small shared fixture, so changing that fixture
 * shifts the numbers in many tests.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>

#include "Platform/Foundation/Files.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletion.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerV394Projection.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

namespace quillet {
namespace {

using Platform::JSON::Coding;

using testing::kToday;
// Falls on day 20260315, the fixture's today, so a completion stamped with it counts toward that
// day.
constexpr int64_t kNow = 1773568800;

// The trigger and occurrence times start out equal, so a test that moves the occurrence can check
// that both follow. A task without a category has no colour either.
ZVWidgetV394Task task(int64_t createTime, int64_t occurrence, const std::string& category, bool finished = false) {
    return {.title = "T" + std::to_string(createTime),
            .triggerTime = occurrence,
            .occurrenceTriggerTime = occurrence,
            .createTime = createTime,
            .isFinished = finished,
            .categoryName = category,
            .categoryColor = category.empty() ? "" : "#112233"};
}

// The counters agree with the rows: tasks 1 and 2 are due, 1 is open and 2 is finished, giving due
// 2, unfinished 1, completed 1. Task 1 stands in both today's list and the week day with the same
// occurrence, so one completion must reach both copies; task 2 is missing from the week and task 3
// from today. The updateTime of 100 differs from kNow, which makes a rewrite visible.
ZVWidgetV394Projection todaysProjection() {
    ZVWidgetV394Projection p;
    p.updateTime = 100;
    p.todayKey = "20260315";
    p.todayTasks = {task(1, kToday + 3600, "Work"), task(2, kToday + 7200, "Home", true)};
    p.todayCompletedCount = 1;
    p.todayDueTaskCount = 2;
    p.todayUnfinishedDueTaskCount = 1;
    p.recentCompletionDays = {
        {.dayKey = "20260315", .timestamp = kToday, .weekday = "Sun", .total = 1, .categoryCounts = {{"Home", 1}}}};
    p.recentCompletionCategories = {{"Home", 1}};
    p.weekDays = {{.dayKey = "20260316",
                   .timestamp = kToday + 86400,
                   .weekday = "Mon",
                   .day = "16",
                   .weekOfYear = 12,
                   .tasks = {task(1, kToday + 3600, "Work"), task(3, kToday + 90000, "")}}};
    return p;
}

void store(const testing::TestEnvironment& environment, const ZVWidgetV394Projection& projection) {
    environment.writeFile(kWidgetV394ProjectionFileName, Platform::JSON::encodeString(projection));
}

// A missing file reads as "", so before and after can be compared byte for byte without a separate
// existence check.
std::string storedBytes(const testing::TestEnvironment& environment) {
    return Platform::Files::read(environment.container() / kWidgetV394ProjectionFileName).value_or("");
}

// Applies the change in a transaction of its own and commits what it staged.
bool applyAndCommit(int64_t createTime, int64_t occurrence, std::optional<int64_t> nextHourly, bool isFinish,
                    int64_t now) {
    // The result is false both for an unchanged and for an unusable document; callers that need to
    // tell these apart must look at the enum itself.
    auto transaction = WidgetManager::taskDocumentTransaction();
    bool applied =
        WidgetManager::applyTaskFinishToV394Projection(transaction, createTime, occurrence, nextHourly, isFinish,
                                                       now) == WidgetManager::V394ProjectionChange::changed;
    // Staging and the reported result must agree: a change leaves something in the transaction,
    // any other outcome leaves it empty.
    EXPECT_EQ(applied, !transaction.empty());
    return applied && transaction.commit();
}

// Decodes the file directly instead of through loadV394Projection, so a stale day is shown as
// stored and not re-projected. A document that does not decode makes value() throw, which fails
// the test.
ZVWidgetV394Projection stored(const testing::TestEnvironment& environment) {
    return Platform::JSON::decode<ZVWidgetV394Projection>(storedBytes(environment), Coding::keyed).value();
}

TEST(V394Projection, DecodingIsStrictButTheTwoCountsAreOptional) {
    auto text = Platform::JSON::encodeString(ZVWidgetV394Projection{});
    // An unset count is left out of the text rather than written as null, yet null is accepted on
    // reading, as the last check below shows.
    EXPECT_EQ(text.find("todayDueTaskCount"), std::string::npos);
    auto decoded = Platform::JSON::decode<ZVWidgetV394Projection>(text, Coding::keyed);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->todayUnfinishedDueTaskCount);

    auto full = todaysProjection();
    EXPECT_EQ(Platform::JSON::decode<ZVWidgetV394Projection>(Platform::JSON::encodeString(full), Coding::keyed), full);

    auto json = Platform::JSON::encode(full);
    // Each variant differs from a valid document in one value, so a refusal can be put down to
    // that value alone.
    auto broken = [](nlohmann::ordered_json doc) {
        return !Platform::JSON::decode<ZVWidgetV394Projection>(doc.dump(), Coding::keyed);
    };
    auto withoutWeekDays = json;
    withoutWeekDays.erase("weekDays");
    auto withoutEventID = json;
    withoutEventID["todayTasks"][0].erase("eventID");
    auto fractionalCount = json;
    fractionalCount["todayCompletedCount"] = 1.5;
    auto nullCount = json;
    nullCount["todayDueTaskCount"] = nullptr;
    EXPECT_TRUE(broken(withoutWeekDays));
    EXPECT_TRUE(broken(withoutEventID));
    EXPECT_TRUE(broken(fractionalCount));
    EXPECT_FALSE(broken(nullCount));
}

// The stored projection is read as a stream: it is accepted exactly when a decode of the whole document accepts it,
// with the same values, however it is cut or changed.
TEST(V394Projection, TheStreamedReaderReadsWhatAWholeDecodeReads) {
    testing::TestEnvironment environment;
    auto full = todaysProjection();
    // The extra rows make the text long, so most random changes and cuts land inside a task list,
    // in the middle of streaming.
    for (int i = 0; i < 300; ++i) full.weekDays[0].tasks.push_back(task(100 + i, kToday + 90000 + i, "Work"));
    const auto text = Platform::JSON::encodeString(full);
    auto expectSame = [&](const std::string& bytes) {
        environment.writeFile(kWidgetV394ProjectionFileName, bytes);
        auto whole = Platform::JSON::decode<ZVWidgetV394Projection>(bytes, Coding::keyed);
        // The plain decode does not check the schema version but the loader does, so a document
        // whose version digit was changed has to be expected as empty here.
        if (whole && whole->schemaVersion != kV394ProjectionSchemaVersion) whole.reset();
        EXPECT_EQ(WidgetManager::loadV394Projection(), whole.value_or(ZVWidgetV394Projection{}))
            << bytes.substr(0, 300);
    };
    expectSame(text);
    // The fixed seed and the plain modulo, with no library distribution, give the same sequence on
    // each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    const char bytes[] = {'"', '{', '}', '[', ']', ',', ':', ' ', '1', 'n', 't', '-'};
    for (int i = 0; i < 400; ++i) {
        auto changed = text;
        // The right side of an assignment is evaluated first, so the replacement byte is drawn
        // before the position. The result may still be valid JSON, for instance a changed letter
        // in a title, and then both readers must return the changed value.
        changed[random() % changed.size()] = bytes[random() % sizeof bytes];
        expectSame(changed);
    }
    // The length is at most size - 1, so at least the closing brace is cut off; length 0 covers
    // the empty file.
    for (int i = 0; i < 40; ++i) expectSame(text.substr(0, random() % text.size()));
}

TEST(V394Projection, UnusableDocumentsReadAsTheEmptyProjectionAndAreNeverUpdated) {
    testing::TestEnvironment environment;
    EXPECT_EQ(WidgetManager::loadV394Projection(), ZVWidgetV394Projection{});
    EXPECT_FALSE(applyAndCommit(1, 0, std::nullopt, true, kNow));

    auto other = todaysProjection();
    // Task 1 is in this document and occurrence 0 matches any occurrence, so the version is the
    // sole reason for the refusal below.
    other.schemaVersion = 2;
    store(environment, other);
    auto before = storedBytes(environment);
    EXPECT_EQ(WidgetManager::loadV394Projection(), ZVWidgetV394Projection{});
    EXPECT_FALSE(applyAndCommit(1, 0, std::nullopt, true, kNow));
    EXPECT_EQ(storedBytes(environment), before);
}

TEST(V394Projection, AStaleProjectionIsReprojectedFromTheThirtyDayCache) {
    testing::TestEnvironment environment;
    auto yesterday = todaysProjection();
    yesterday.todayKey = "20260314";
    store(environment, yesterday);
    // Six rows go in and four come out: the untitled row 10 and the second row 13 are dropped.
    auto untitled = testing::taskRow(10, kToday + 100);
    untitled.title.reset();
    auto event = testing::taskRow(11, kToday + 200, "Meeting");
    event.eventID = "cal-1";
    auto colourless = testing::taskRow(12, kToday + 300, "Gym");
    colourless.categoryName = "Home";
    colourless.categoryColor.reset();
    auto first = testing::taskRow(13, kToday + 400, "First");
    auto duplicate = testing::taskRow(13, kToday + 400, "Second");
    // Due the day before but finished today, so it belongs to today's rows and to the completed
    // count, not to the due count.
    auto done = testing::finishedRow(testing::taskRow(14, kToday - 86400, "Old"), kToday + 500);
    testing::writeTaskDocument(environment, kWidget30TaskJsonFileName,
                               testing::taskDocument({untitled, event, colourless, first, duplicate, done}));
    // Without a window that covers today the loader would return the stored projection as it is.
    appGroupDefaults().set("cachebeginTime", kToday);
    appGroupDefaults().set("cacheendTime", kToday + 30 * 86400);

    auto projection = WidgetManager::loadV394Projection();
    EXPECT_EQ(projection.todayKey, "20260315");
    ASSERT_EQ(projection.todayTasks.size(), 4u);
    EXPECT_EQ(projection.todayTasks[0].eventID, "cal-1");
    EXPECT_EQ(projection.todayTasks[1].categoryColor, "#112233");  // learnt from the stored "Home" task
    EXPECT_EQ(projection.todayTasks[2].title, "First");
    EXPECT_EQ(projection.todayTasks[3].occurrenceTriggerTime, kToday - 86400);
    EXPECT_EQ(projection.todayCompletedCount, 1);
    // Tasks 12 and 13 are due: the calendar event 11 is listed but not counted, and 14 was due a
    // day earlier.
    EXPECT_EQ(projection.todayDueTaskCount, 2);
    EXPECT_EQ(projection.todayUnfinishedDueTaskCount, 2);
    EXPECT_EQ(projection.recentCompletionDays, yesterday.recentCompletionDays);
    EXPECT_EQ(projection.weekDays, yesterday.weekDays);
    EXPECT_EQ(stored(environment), yesterday);  // never written back

    // With the window's end gone the stale projection comes back untouched. The end is then
    // restored, so that the empty todayKey is what stops the re-projection in the next case.
    appGroupDefaults().remove("cacheendTime");
    EXPECT_EQ(WidgetManager::loadV394Projection(), yesterday);
    appGroupDefaults().set("cacheendTime", kToday + 30 * 86400);
    auto undated = yesterday;
    undated.todayKey = "";
    store(environment, undated);
    EXPECT_EQ(WidgetManager::loadV394Projection(), undated);
}

TEST(V394Projection, CompletingATaskUpdatesRowsCountsAndTheLegend) {
    testing::TestEnvironment environment;
    auto p = todaysProjection();
    // Completing task 1 raises Work from 1 to 2. The legend keeps the four largest, A to D, and
    // folds E 1 and Work 2 into Others 3.
    p.recentCompletionDays[0].categoryCounts = {{"A", 9}, {"B", 8}, {"C", 7}, {"D", 6}, {"E", 1}, {"Work", 1}};
    store(environment, p);
    ASSERT_TRUE(applyAndCommit(1, kToday + 3600, std::nullopt, true, kNow));
    auto after = stored(environment);
    EXPECT_TRUE(after.todayTasks[0].isFinished);
    EXPECT_TRUE(after.weekDays[0].tasks[0].isFinished);
    EXPECT_EQ(after.todayUnfinishedDueTaskCount, 0);
    EXPECT_EQ(after.todayDueTaskCount, 2);
    EXPECT_EQ(after.todayCompletedCount, 2);
    EXPECT_EQ(after.recentCompletionDays[0].total, 2);
    EXPECT_EQ(after.recentCompletionDays[0].categoryCounts.at("Work"), 2);
    EXPECT_EQ(after.recentCompletionCategories,
              (std::vector<ZVWidgetV394CompletionCategory>{{"A", 9}, {"B", 8}, {"C", 7}, {"D", 6}, {"Others", 3}}));
    EXPECT_EQ(after.updateTime, kNow);
}

TEST(V394Projection, AnHourlyTaskMovesToItsNextOccurrenceAndStaysOpen) {
    testing::TestEnvironment environment;
    store(environment, todaysProjection());
    // The next occurrence is still today, so the row moves on and stays open: unfinished remains 1
    // while completed goes from 1 to 2.
    ASSERT_TRUE(applyAndCommit(1, kToday + 3600, kToday + 7200, true, kNow));
    auto after = stored(environment);
    EXPECT_FALSE(after.todayTasks[0].isFinished);
    EXPECT_EQ(after.todayTasks[0].occurrenceTriggerTime, kToday + 7200);
    EXPECT_EQ(after.todayTasks[0].triggerTime, kToday + 7200);
    EXPECT_EQ(after.todayUnfinishedDueTaskCount, 1);
    EXPECT_EQ(after.todayCompletedCount, 2);
    EXPECT_EQ(after.recentCompletionDays[0].total, 2);

    // A next occurrence on another day does not move the row.
    store(environment, todaysProjection());
    // kToday + 86400 is the first second of the next day, just past the limit, so the row is
    // finished instead.
    ASSERT_TRUE(applyAndCommit(1, kToday + 3600, kToday + 86400, true, kNow));
    EXPECT_TRUE(stored(environment).todayTasks[0].isFinished);
}

TEST(V394Projection, CompletingAgainOnlyTouchesWeekRows) {
    testing::TestEnvironment environment;
    store(environment, todaysProjection());
    ASSERT_TRUE(applyAndCommit(1, kToday + 3600, std::nullopt, true, kNow));
    auto once = stored(environment);
    // Today's row is already finished, so no counter moves, but the match in the week list still
    // rewrites the document with a new updateTime.
    ASSERT_TRUE(applyAndCommit(1, kToday + 3600, std::nullopt, true, kNow + 60));
    auto twice = stored(environment);
    EXPECT_EQ(twice.updateTime, kNow + 60);
    // Levelling the one expected difference lets the whole projections be compared, which would
    // expose a double count anywhere.
    twice.updateTime = once.updateTime;
    EXPECT_EQ(twice, once);

    auto before = storedBytes(environment);
    EXPECT_FALSE(applyAndCommit(2, 0, std::nullopt, true, kNow));  // no week row
    EXPECT_FALSE(applyAndCommit(99, 0, std::nullopt, true, kNow));
    EXPECT_EQ(storedBytes(environment), before);
}

TEST(V394Projection, ReopeningCountsDownButNeverBelowZero) {
    testing::TestEnvironment environment;
    auto p = todaysProjection();
    // The counter starts at 0 although task 2 is finished, so counting down without a floor would
    // give -1.
    p.todayCompletedCount = 0;
    p.recentCompletionDays = {
        {.dayKey = "20260314", .timestamp = kToday - 86400, .total = 3, .categoryCounts = {{"Home", 3}}}};
    store(environment, p);
    ASSERT_TRUE(applyAndCommit(2, kToday + 7200, std::nullopt, false, kNow));
    auto after = stored(environment);
    EXPECT_FALSE(after.todayTasks[1].isFinished);
    EXPECT_EQ(after.todayCompletedCount, 0);
    EXPECT_EQ(after.todayUnfinishedDueTaskCount, 2);
    EXPECT_EQ(after.recentCompletionDays.size(), 1u);  // no day is made for an un-completion

    p = todaysProjection();
    store(environment, p);
    ASSERT_TRUE(applyAndCommit(2, 0, std::nullopt, false, kNow));
    after = stored(environment);
    EXPECT_EQ(after.recentCompletionDays[0].total, 0);
    // The category stays in the day's map with 0, but the legend leaves out categories with
    // nothing completed.
    EXPECT_EQ(after.recentCompletionDays[0].categoryCounts.at("Home"), 0);
    EXPECT_TRUE(after.recentCompletionCategories.empty());
}

TEST(V394Projection, TheFirstCompletionOfTheDayReplacesTheOldestOfSevenDays) {
    testing::TestEnvironment environment;
    auto p = todaysProjection();
    p.recentCompletionDays.clear();
    // Builds the keys 20260302 to 20260308, oldest first, filling all seven places. Adding
    // 20260315 pushes out 20260302, so 20260303 becomes the front.
    for (int i = 7; i >= 1; --i) {
        p.recentCompletionDays.push_back({.dayKey = "2026030" + std::to_string(9 - i), .total = i});
    }
    store(environment, p);
    ASSERT_TRUE(applyAndCommit(1, 0, std::nullopt, true, kNow));
    auto days = stored(environment).recentCompletionDays;
    ASSERT_EQ(days.size(), 7u);
    EXPECT_EQ(days.front().dayKey, "20260303");
    EXPECT_EQ(days.back().dayKey, "20260315");
    EXPECT_EQ(days.back().timestamp, kToday);
    EXPECT_EQ(days.back().total, 1);
    EXPECT_EQ(days.back().categoryCounts, (std::map<std::string, int64_t>{{"Work", 1}}));
}

TEST(V394Projection, DayTasksFollowTheLocalDayAcrossADaylightSavingChange) {
    testing::TestEnvironment environment;
    environment.env().timeZone = "Europe/Berlin";
    environment.setNow("2026-03-29 12:00:00");  // a 23-hour day
    // The two bounds are 82,799 seconds apart, one less than 23 hours. Code that added 86,400
    // seconds to the start would wrongly take in row 3, due at last + 1.
    const int64_t start = 1774738800;           // 00:00 CET
    const int64_t last = 1774821599;            // 23:59:59 CEST
    // Row 1 counts by its finish time although it was due the day before, and row 5 is left out
    // because it was finished before the day began. Row 2 comes out ahead of row 1 since open rows
    // precede finished ones, whatever the input order.
    auto rows = WidgetManager::v394DayTasks(
        {testing::finishedRow(testing::taskRow(1, start - 1), last), testing::taskRow(2, last),
         testing::taskRow(3, last + 1), testing::taskRow(4, start - 1),
         testing::finishedRow(testing::taskRow(5, start), start - 1)},
        environment.env().now());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].createTime, 2);
    EXPECT_EQ(rows[1].createTime, 1);
}

}  // namespace
}  // namespace quillet
