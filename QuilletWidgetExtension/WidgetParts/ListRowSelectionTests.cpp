/*
 * Checks selectListRows through the app-group flags and task documents of a test environment. The
 * fixture's select helper passes rows from memory with list type "1", while the tests of today's
 * list switch the type to "0" and write a document for the selection to read. Most of the tests
 * mark the first-data flag beforehand, since an empty selection would otherwise come back as three
 * sample rows. The last test compares a streamed document with the same rows in memory.
 */
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerReaders.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"

namespace quillet {
namespace {

const ListRowFlagKeys kFlags{"isAllTasksCompete12001", "12001"};
constexpr size_t kDrawn = 4;  // the rows a view draws at most

// The tasks share createTime 1, so tests built on this helper tell rows apart by title.
ZVWidgetModel task(const std::string& title, bool finished = false, std::optional<std::string> category = {}) {
    return {.title = title, .createTime = 1, .isFinish = finished, .categoryName = std::move(category)};
}

std::vector<std::string> titles(const ListRowSelection& selection) {
    std::vector<std::string> out;
    for (const auto& row : selection.rows) out.push_back(row.title.value_or(""));
    return out;
}

class ListRowSelectionTest : public ::testing::Test {
protected:
    ZVWidgetStyleModel style(bool showCompleted, std::string category = "") {
        ZVWidgetStyleModel s;
        // Type "1" makes the selection use the rows passed in; with "0" they would be ignored in
        // favour of today's list.
        s.listType = "1";
        s.showCompletedTask = showCompleted;
        s.selTaskCategoryName = std::move(category);
        return s;
    }
    ListRowSelection select(const ZVWidgetStyleModel& s, std::vector<ZVWidgetModel> tasks) {
        return selectListRows(s, TaskRowSource(std::move(tasks)), kFlags, kDrawn);
    }
    bool flag(const std::string& key) { return appGroupDefaults().boolean(key); }
    // Stands for a widget that has already shown a real row. The key must stay equal to
    // kFlags.firstData, or the empty-list expectations would meet sample rows.
    void markFirstData() { appGroupDefaults().set("12001", true); }

    testing::TestEnvironment test;
};

TEST_F(ListRowSelectionTest, UnfinishedBeforeFinishedAndUntitledTasksNeverCount) {
    markFirstData();
    // The empty title is dropped, "open" moves ahead of both finished tasks, and these keep their
    // order between themselves.
    auto rows = select(style(true), {task("done 1", true), task("open"), task("", false), task("done 2", true)});
    EXPECT_EQ(titles(rows), (std::vector<std::string>{"open", "done 1", "done 2"}));
    EXPECT_FALSE(rows.allTasksDone);

    // The default model has no title at all and is dropped like an empty one. The two finished
    // tasks pass the filter but are hidden, which makes the list all done.
    rows = select(style(false), {task("done 1", true), ZVWidgetModel{}, task("done 2", true)});
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_TRUE(rows.allTasksDone);
    EXPECT_TRUE(flag("isAllTasksCompete12001"));

    // The finished task is now a visible row, so the flag stored as true by the previous selection
    // has to be written back to false.
    rows = select(style(true), {task("done 1", true)});
    EXPECT_FALSE(rows.allTasksDone) << "showing completed tasks is never all done";
    EXPECT_FALSE(flag("isAllTasksCompete12001"));
}

TEST_F(ListRowSelectionTest, CategoryFilter) {
    markFirstData();
    std::vector<ZVWidgetModel> tasks = {task("a", false, "Work"), task("b", false, "Home"), task("c")};
    EXPECT_EQ(titles(select(style(false, "Work"), tasks)), (std::vector<std::string>{"a"}));
    // "c" has no category and is kept, which shows that this text switches the filter off and
    // isn't compared with the tasks' categories.
    EXPECT_EQ(titles(select(style(false, "All Tasks"), tasks)), (std::vector<std::string>{"a", "b", "c"}))
        << "the localized all-categories text is no filter";
    // An empty result has two meanings: here nothing matched, so it must not be reported as all
    // tasks done.
    auto none = select(style(false, "Gym"), tasks);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_FALSE(none.allTasksDone) << "no task passed the filter";
}

TEST_F(ListRowSelectionTest, SampleRowsUntilTheFirstRealRow) {
    // The finished task passes the filter but isn't shown, and the first-data flag is still unset,
    // so one call yields both sample rows and an all-done state.
    auto first = select(style(false), {task("done", true)});
    ASSERT_EQ(first.rows.size(), 3u);
    EXPECT_EQ(first.rows[0].title, "Tap + to add a task");
    EXPECT_EQ(first.rows[2].createTime, 1773568800);
    EXPECT_TRUE(first.allTasksDone) << "the flag describes the real tasks";
    EXPECT_FALSE(flag("12001"));

    // One visible real row sets the first-data flag, and the empty selection after it no longer
    // falls back to samples.
    EXPECT_EQ(select(style(false), {task("open")}).rows.size(), 1u);
    EXPECT_TRUE(flag("12001"));
    EXPECT_TRUE(select(style(false), {}).rows.empty()) << "after a real row, empty means empty";
}

TEST_F(ListRowSelectionTest, ViewsWithoutFlagKeysWriteNothing) {
    auto rows = selectListRows(style(false), TaskRowSource(), std::nullopt, kDrawn);
    EXPECT_TRUE(rows.rows.empty());
    // Asks for the object and not the Boolean, because a flag that was stored as false would read
    // the same as one never written.
    EXPECT_FALSE(appGroupDefaults().object("12001"));
    EXPECT_FALSE(appGroupDefaults().object("isAllTasksCompete12001"));
}

TEST_F(ListRowSelectionTest, TodaysListIsTheCalendarDayOnADaylightSavingDay) {
    // Clocks go forward in Berlin on this date, so the day has 23 hours. Counting 24 hours back
    // from its end would reach 23:00 on the 28th and wrongly take in "yesterday" at 23:30.
    test.env().timeZone = "Europe/Berlin";
    test.setNow("2026-03-29 12:00:00");
    markFirstData();
    auto at = [](const std::string& text) {
        return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Europe/Berlin")->seconds();
    };
    std::vector<ZVWidgetModel> tasks = {
        {.title = "yesterday", .triggerTime = at("2026-03-28 23:30:00")},
        {.title = "last second", .triggerTime = at("2026-03-29 23:59:59")},
        {.title = "finished today",
         .triggerTime = at("2026-03-20 09:00:00"),
         .finishTime = at("2026-03-29 08:00:00"),
         .isFinish = true},
        {.title = "morning", .triggerTime = at("2026-03-29 00:00:00")},
    };
    ZVWidgetArrModel today{.schemaVersion = kTaskDocumentSchemaVersion, .widgetModelArr = tasks};
    today.dayTotalCounts["20260329"] = 4;
    test.writeFile("widgetTodayTaskJson.json", Platform::JSON::encodeString(today));

    auto s = style(true);
    s.listType = "0";
    // Open rows keep the document's order, so "last second" stays ahead of "morning" despite its
    // later time; the finished row follows them.
    EXPECT_EQ(titles(selectListRows(s, {}, kFlags, kDrawn)),
              (std::vector<std::string>{"last second", "morning", "finished today"}));
}

// The selection never limits: every row of the list is filtered and counted, and only the first ones drawn are
// kept. 120 "Personal" rows due today come before 5 "Work" rows.
TEST_F(ListRowSelectionTest, TodaysListIsFilteredAndCountedWholeBeforeTheDrawnRowsAreKept) {
    markFirstData();
    std::vector<ZVWidgetModel> tasks;
    // Indexes 120 to 124 are the "Work" rows. Cutting the list to four rows before filtering would
    // leave only "Personal" ones and an empty result.
    for (int i = 0; i < 125; ++i) {
        tasks.push_back({.title = "task " + std::to_string(i),
                         .triggerTime = testing::kToday + 3600 + i,
                         .createTime = 1000 + i,
                         .categoryName = i < 120 ? "Personal" : "Work"});
    }
    tasks.push_back({.title = "done",
                     .triggerTime = testing::kToday,
                     .createTime = 2000,
                     .finishTime = testing::kToday + 60,
                     .isFinish = true,
                     .categoryName = "Work"});
    testing::writeTaskDocument(test, "widgetTaskJson.json", tasks);
    auto s = style(true, "Work");
    s.listType = "0";
    auto work = selectListRows(s, {}, kFlags, kDrawn);
    // Four of the five open "Work" rows fill the limit, so the finished "done" finds no place
    // although the style shows completed tasks.
    EXPECT_EQ(titles(work), (std::vector<std::string>{"task 120", "task 121", "task 122", "task 123"}));
    EXPECT_EQ(work.openCount, 5u);
    s.selTaskCategoryName = "";
    auto all = selectListRows(s, {}, kFlags, kDrawn);
    // Without a category the 120 and the 5 open rows count together; "done" is finished and stays
    // out of the open count.
    EXPECT_EQ(all.openCount, 125u);
    EXPECT_EQ(all.rows.size(), kDrawn);
}

// A streamed document counts its rows by their times and takes only the drawn ones whole: the selection is the
// one the same rows give in memory, whatever the titles, categories and states in between.
TEST_F(ListRowSelectionTest, AStreamedDocumentSelectsWhatTheSameRowsSelectInMemory) {
    markFirstData();
    std::vector<ZVWidgetModel> tasks;
    for (int i = 0; i < 40; ++i) {
        // The remainders overlap to mix the cases: multiples of 7 have an empty title, of 3 are
        // finished and of 4 have no category; other odd numbers are "Work" and other even ones
        // "Home".
        ZVWidgetModel row{
            .title = i % 7 == 0 ? "" : "task " + std::to_string(i),
            .triggerTime = testing::kToday + i,
            .createTime = 1000 + i,
            .isFinish = i % 3 == 0,
            .categoryName = i % 4 == 0 ? std::nullopt : std::optional<std::string>(i % 2 ? "Work" : "Home")};
        // Multiples of 11 lose the title altogether, so a missing title is tested beside an empty
        // one.
        if (i % 11 == 0) row.title.reset();
        tasks.push_back(std::move(row));
    }
    testing::writeTaskDocument(test, "widgetTaskJson.json", tasks);
    // "None" matches no category in the data, which covers a selection that nothing passes.
    for (auto s : {style(true), style(false), style(true, "Work"), style(false, "Home"), style(true, "None")}) {
        auto streamed = selectListRows(s, listSourceDocument(s), kFlags, kDrawn);
        auto inMemory = selectListRows(s, TaskRowSource(tasks), kFlags, kDrawn);
        // Compares whole rows, not just titles, so a field lost while streaming would show up
        // here.
        EXPECT_EQ(streamed.rows, inMemory.rows) << s.selTaskCategoryName;
        EXPECT_EQ(streamed.openCount, inMemory.openCount) << s.selTaskCategoryName;
        EXPECT_EQ(streamed.allTasksDone, inMemory.allTasksDone) << s.selTaskCategoryName;
    }
    auto work = selectListRows(style(true, "Work"), listSourceDocument(style(true, "Work")), kFlags, kDrawn);
    // Open titled "Work" rows are the odd numbers not divisible by 3, 7 or 11: 1, 5, 13, 17, 19,
    // 23, 25, 29, 31 and 37. That makes ten, of which the first four are kept.
    EXPECT_EQ(titles(work), (std::vector<std::string>{"task 1", "task 5", "task 13", "task 17"}));
    EXPECT_EQ(work.openCount, 10u);
}

}  // namespace
}  // namespace quillet
