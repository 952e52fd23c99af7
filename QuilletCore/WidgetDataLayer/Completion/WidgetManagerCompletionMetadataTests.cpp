/*
 * Tests how a completion finds the occurrence it means: completionRow on hand-made rows, and
 * taskCompletionMetadata on documents written into a test container. The metadata tests change
 * their container step by step, so a later check also depends on the documents that earlier steps
 * left there. The month-33002 source is tested on its own, with no task document holding the task,
 * so that the row has to come from it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerCompletionMetadata.h"

namespace quillet {
namespace {

using testing::kToday;
constexpr int64_t kDay = 86400;

// The rows share createTime 1, because completionRow expects the rows of a single task. A tmp of 0
// makes a plain row, a positive one an occurrence row.
ZVWidgetModel row(int64_t trigger, int64_t tmp = 0, bool finished = false) {
    auto r = testing::taskRow(1, trigger);
    r.tmptriggerTime = tmp;
    r.isFinish = finished;
    return r;
}

TEST(CompletionRow, ChoosesTheOccurrenceATapMeans) {
    struct Case {
        const char* name;
        std::vector<ZVWidgetModel> rows;
        int64_t occurrence;
        size_t expected;
    };
    // The last number of a case is the index of the expected row. An occurrence of 0 means none
    // was given, so no row can be exact.
    const Case cases[] = {
        {"finished yesterday, then open tomorrow", {row(kToday - kDay, 0, true), row(kToday + kDay)}, 0, 1},
        {"an exact row beats rows of today",
         {row(kToday + 60), row(kToday + kDay), row(kToday + 120)},
         kToday + kDay,
         1},
        {"the first exact row stays", {row(kToday + 5), row(kToday + 5)}, kToday + 5, 0},
        {"a row of today stays without an exact one", {row(kToday + 60), row(kToday + 2 * kDay, kToday - kDay)}, 0, 0},
        {"an occurrence row gives way to today", {row(kToday - 9 * kDay, kToday - kDay), row(kToday + 30)}, 0, 1},
        {"an occurrence row stays otherwise", {row(kToday - 9 * kDay, kToday - kDay), row(kToday + kDay)}, 0, 0},
        {"a plain row gives way to an occurrence row",
         {row(kToday - kDay), row(kToday - 9 * kDay, kToday + 2 * kDay)},
         0,
         1},
        {"a plain finished row gives way to an open one", {row(kToday - kDay, 0, true), row(kToday - 2 * kDay)}, 0, 1},
        {"an open plain row stays", {row(kToday - kDay), row(kToday - 2 * kDay, 0, true)}, 0, 0},
        {"a trigger time of today counts for a plain row", {row(kToday - kDay), row(kToday + 3600)}, 0, 1},
    };
    for (const auto& c : cases) {
        // The environment supplies the clock that decides which rows belong to today.
        testing::TestEnvironment environment;
        EXPECT_EQ(WidgetManager::completionRow(c.rows, c.occurrence), c.rows[c.expected]) << c.name;
    }
    EXPECT_FALSE(WidgetManager::completionRow({}, 0));
}

TEST(TaskCompletionMetadata, GathersTheOccurrenceFromEveryDocument) {
    testing::TestEnvironment environment;
    EXPECT_FALSE(WidgetManager::taskCompletionMetadata(1, 0));

    auto open = testing::taskRow(1, kToday + 3600);
    auto finished = testing::finishedRow(open, kToday + 4000);
    finished.repeatType = 0;
    testing::writeTaskDocument(environment, kWidgetTaskJsonFileName, testing::taskDocument({finished}));
    testing::writeTaskDocument(environment, kWidgetMonthTaskJsonFileName, testing::taskDocument({open}));
    // This document cannot be parsed; the metadata still comes from the two others.
    environment.writeFile(kWidget30TaskJsonFileName, "{not json");

    auto metadata = WidgetManager::taskCompletionMetadata(1, 0).value();
    EXPECT_EQ(metadata.taskID, "1");
    EXPECT_EQ(metadata.originalTriggerTime, kToday + 3600);
    // The row is finished in one document and open in the month one, so the occurrence as a whole
    // does not count as finished.
    EXPECT_FALSE(metadata.wasFinishedBefore);
    EXPECT_EQ(metadata.isRepeatingTask, false);
    EXPECT_EQ(metadata.parentTaskIdentifier, 0);
    EXPECT_FALSE(metadata.nextHourlyOccurrenceToday);

    // Once the finished row is replaced, no row states a repeat type, so the answer is none, which
    // differs from the false above.
    open.repeatType.reset();
    testing::writeTaskDocument(environment, kWidgetTaskJsonFileName, testing::taskDocument({open}));
    EXPECT_FALSE(WidgetManager::taskCompletionMetadata(1, 0)->isRepeatingTask);
    // A row of another occurrence says nothing about this one.
    auto other = testing::taskRow(1, kToday + 7200);
    other.repeatType = 2;
    testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName, testing::taskDocument({other}));
    EXPECT_FALSE(WidgetManager::taskCompletionMetadata(1, kToday + 3600)->isRepeatingTask);
    EXPECT_EQ(WidgetManager::taskCompletionMetadata(1, kToday + 7200)->isRepeatingTask, true);
}

TEST(TaskCompletionMetadata, ATaskKnownOnlyToTheRepeatSourceGetsARowMadeFromIt) {
    testing::TestEnvironment environment;
    environment.writeFile(
        "widgetMonth33002SourceJson.json",
        R"({"repeatTasks":[{"createTime":5,"taskParentId":1,"triggerTime":1773540000,"repeatType":2},)"
        R"({"createTime":1,"taskParentId":9,"triggerTime":1773536400,"repeatType":5,"repeatIntervalCount":1},)"
        R"({"createTime":6,"taskParentId":0,"triggerTime":1}]})");
    // Task 5 matches through its parent 1 and task 1 through itself, while task 6 does not match.
    // Task 5 comes first and makes the row; task 1 comes last and gives the parent and the hourly
    // rule.
    auto metadata = WidgetManager::taskCompletionMetadata(1, 0).value();
    EXPECT_EQ(metadata.createTime, 5);  // the first match made the row
    EXPECT_EQ(metadata.originalTriggerTime, 1773540000);
    EXPECT_EQ(metadata.parentTaskIdentifier, 9);  // the last match
    EXPECT_EQ(metadata.isRepeatingTask, true);
    EXPECT_EQ(metadata.nextHourlyOccurrenceToday, 1773543600);  // hourly from 01:00, after 02:00: 03:00

    // The source of a long task list is read whole, one repeat task at a time: its size hides no task.
    std::string tasks;
    // The padding tasks are numbered 100 to 40099 and stand before task 1, so only a reader that
    // goes through the whole list finds its parent 9.
    for (int i = 0; i < 40000; ++i) tasks += R"({"createTime":)" + std::to_string(100 + i) + R"(,"title":"padding"},)";
    environment.writeFile("widgetMonth33002SourceJson.json",
                          R"({"repeatTasks":[)" + tasks + R"({"createTime":1,"taskParentId":9,"repeatType":3}]})");
    ASSERT_GT(std::filesystem::file_size(environment.container() / "widgetMonth33002SourceJson.json"), 1200000u);
    EXPECT_EQ(WidgetManager::taskCompletionMetadata(1, 0).value().parentTaskIdentifier, 9);
}

}  // namespace
}  // namespace quillet
