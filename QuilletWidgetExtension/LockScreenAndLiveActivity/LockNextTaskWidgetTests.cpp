/*
 * Covers the choice of the next task, the label of its day, the layout of its row and the reading
 * of the stored tasks. Tests of the choice and the layout hand their rows straight to the inner
 * view; the last two write a task document first and go through the entry view, so they also cover
 * the data layer's list of upcoming tasks. The fixture's environment supplies the clock, the time
 * zone and the storage that the code under test reads.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockNextTaskWidget.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "QuilletWidgetExtension/TaskRowCells/LockTodayCell.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;
using Platform::Localization::localizedString;

class LockNextTask : public ::testing::Test {
protected:
    // Wraps the rows in a document in memory, so nothing is stored and the data layer's own
    // selection of upcoming tasks plays no part.
    static LockNextTaskView view(std::vector<ZVWidgetModel> rows) { return {testing::taskDocument(std::move(rows))}; }
    testing::TestEnvironment test;  // 2026-03-15 10:00:00 UTC
};

TEST_F(LockNextTask, TheEarliestOpenTaskAfterThePresentSecond) {
    // The clock stands at 10:00 UTC, so the next midnight is 14 hours or 50400 seconds later:
    // 1773568800 + 50400 = 1773619200.
    const int64_t now = 1773568800, tomorrow = 1773619200;
    struct Case {
        const char* name;
        std::vector<ZVWidgetModel> rows;
        // Rows are told apart by createTime, the first argument of taskRow, because several of
        // them share a trigger time. No value means that no task may be chosen.
        std::optional<int64_t> chosen;  // createTime
        const char* label;
    };
    const auto finished = [](ZVWidgetModel row) { return testing::finishedRow(std::move(row), 1); };
    for (const auto& c : std::vector<Case>{
             {"the first of equal times",
              {testing::taskRow(1, now + 60), testing::taskRow(2, now + 30), testing::taskRow(3, now + 30)},
              2,
              "Home_Today"},
             {"due this very second is past",
              {testing::taskRow(1, now), testing::taskRow(2, now + 1)},
              2,
              "Home_Today"},
             {"finished rows never",
              {finished(testing::taskRow(1, now + 5)), testing::taskRow(2, now + 50)},
              2,
              "Home_Today"},
             {"today all past",
              {testing::taskRow(1, now - 60), testing::taskRow(2, tomorrow + 3600)},
              2,
              "Home_Future"},
             {"the last second of today", {testing::taskRow(1, tomorrow - 1)}, 1, "Home_Today"},
             {"the start of tomorrow", {testing::taskRow(1, tomorrow)}, 1, "Home_Future"},
             {"nothing upcoming", {testing::taskRow(1, now - 1), finished(testing::taskRow(2, now + 1))}, {}, ""},
         }) {
        SCOPED_TRACE(c.name);
        auto next = view(c.rows).nextTaskAndDayLabel();
        ASSERT_EQ(next.has_value(), c.chosen.has_value());
        // The assertion above has already matched presence with expectation, so an absent task
        // here is the expected result and has no fields to compare.
        if (!next) continue;
        EXPECT_EQ(next->task.createTime, *c.chosen);
        EXPECT_EQ(next->dayLabel, localizedString(c.label));
    }
}

TEST_F(LockNextTask, ThePresentSecondIsRoundedHalvesUp) {
    // Half past the second rounds up to 1773568801. The first row is due at exactly that second
    // and counts as past, so the second row is chosen; rounding down would have picked the first.
    test.env().fixedNow = Platform::Date{1773568800.5};
    auto next = view({testing::taskRow(1, 1773568801), testing::taskRow(2, 1773568802)}).nextTaskAndDayLabel();
    EXPECT_EQ(next->task.createTime, 2);
}

// Tomorrow begins at the next local midnight, also when today or tomorrow has 23 or 25 hours.
TEST_F(LockNextTask, TomorrowBeginsAtTheNextLocalMidnightOnDaylightSavingDays) {
    // The zone has to be set before the loop, since localTime reads the due times in the
    // environment's zone. In Berlin 2026-03-29 lasts 23 hours and 2026-10-25 lasts 25.
    test.env().timeZone = "Europe/Berlin";
    struct Case {
        const char* now;
        const char* due;
        const char* label;
    };
    // On 25 October midnight is 24.5 hours after 00:30, because the hour from two to three occurs
    // twice. The last case is due exactly at that midnight and so belongs to the future, while
    // 20:00 on the same date is still today.
    for (const auto& c : std::vector<Case>{
             {"2026-03-29 23:30:00", "2026-03-30 09:00:00", "Home_Future"},
             {"2026-03-28 23:30:00", "2026-03-29 00:30:00", "Home_Future"},
             {"2026-10-25 00:30:00", "2026-10-25 20:00:00", "Home_Today"},
             {"2026-10-25 00:30:00", "2026-10-26 00:00:00", "Home_Future"},
         }) {
        SCOPED_TRACE(std::string(c.now) + " -> " + c.due);
        test.setNow(c.now);
        auto next = view({testing::taskRow(1, localTime(c.due))}).nextTaskAndDayLabel();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->dayLabel, localizedString(c.label));
    }
}

TEST_F(LockNextTask, TheDayLabelAboveOneRowInTheWidgetsFrame) {
    // With these sizes the stack is framed 160 x 61, and the row is 160 points plus
    // deviceRelativeLength(20) wide. The row is due one hour after the clock, at 11:00, which
    // gives the label for today.
    const double w = 170, h = 76;
    auto tree = resolved(UI::Embed(view({testing::taskRow(1, 1773568800 + 3600, "Call Anna")})), {w, h});
    auto label = *textView(tree, localizedString("Home_Today"));
    EXPECT_EQ(fontOf(label), UI::Font::system(13, UI::Weight::medium));
    EXPECT_EQ(foreground(label), UI::Color::white());

    auto row = testing::findView(tree, UI::byViewType<LockTodayCell>());
    EXPECT_EQ(UI::frameOf(row), (UI::Size{w - 10 + deviceRelativeLength(20), 15}));
    EXPECT_EQ(UI::offsetOf(row), (UI::Point{deviceRelativeLength(10), 0}));
    EXPECT_TRUE(textView(row, "Call Anna"));
    // An open row shows the unticked picture, at the 15 points that the view passes as the icon
    // size.
    EXPECT_EQ(UI::frameOf(testing::findView(row, UI::byImageName("widgetundone"))), (UI::Size{15, 15}));

    auto stack = testing::findView(tree, UI::byKind(UI::ViewKind::VStack));
    EXPECT_EQ(stack.as<UI::VStackOptions>()->spacing, 6);
    EXPECT_EQ(UI::frameOf(stack), (UI::Size{w - 10, h - 15}));
    EXPECT_EQ(UI::offsetOf(stack), (UI::Point{5, 5}));
}

TEST_F(LockNextTask, TheEntryViewReadsTheUpcomingTasksAndOpensTheApp) {
    testing::writeTaskDocument(test, kWidgetTodayAndFutureTaskJsonFileName,
                               testing::taskDocument({testing::taskRow(1, 1773568800 + 7200, "Upcoming")}));
    auto tree = resolved(UI::Embed(LockNextTaskEntryView{}), {170, 76});
    EXPECT_TRUE(textView(tree, "Upcoming"));
    EXPECT_EQ(widgetURL(tree), "quillet://lockNext");

    // Overwriting the document and building a new entry view shows that the tasks are read again
    // for each drawing: the row from the first document must be gone. Only the empty-state text
    // may remain, without a day label.
    testing::writeTaskDocument(test, kWidgetTodayAndFutureTaskJsonFileName, testing::taskDocument({}));
    auto empty = resolved(UI::Embed(LockNextTaskEntryView{}), {170, 76});
    EXPECT_EQ(texts(empty), std::vector<std::string>{localizedString("WidgetLockTaskNone")});
    EXPECT_FALSE(UI::findFirst(empty, UI::byViewType<LockTodayCell>()));
}

TEST_F(LockNextTask, OpenTasksEarlierTodayDoNotCrowdOutTheNextOne) {
    // 200 open tasks already due today fill more than the upcoming list's 120 rows.
    const int64_t now = 1773568800, dayStart = 1773532800;
    std::vector<ZVWidgetModel> rows;
    for (int i = 0; i < 200; ++i) rows.push_back(testing::taskRow(i, dayStart + 60 * i, "Earlier"));
    // The number 500 lies outside the loop's 0 to 199, so no two rows share a createTime.
    rows.push_back(testing::taskRow(500, now + 3600, "Later today"));
    testing::writeTaskDocument(test, kWidgetTodayAndFutureTaskJsonFileName, testing::taskDocument(rows));
    auto tree = resolved(UI::Embed(LockNextTaskEntryView{}), {170, 76});
    EXPECT_TRUE(textView(tree, "Later today"));
}

}  // namespace
}  // namespace quillet
