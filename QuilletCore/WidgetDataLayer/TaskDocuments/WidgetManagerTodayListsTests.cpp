/*
 * Exercises the choice of source document, the upcoming list, today's counts and the remembered
 * selected day against stored documents and app-group defaults. Each test starts from its own
 * TestEnvironment, writes the documents and the update times or window that decide which one is
 * used, and then calls the WidgetManager functions. Rows carry distinct createTime values, so a
 * list of createTimes tells both which document was read and in what order its rows came out.
 * Times are offsets in seconds from kToday, the start of the test day.
 */
#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/WidgetManagerTodayLists.h"

namespace quillet {
namespace {

using testing::kToday;
// The key under which a document stores the counters of the day that starts at kToday; the two
// must name the same day, or the stored totals would count as another day's.
constexpr const char* kTodayKey = "20260315";

// Keeps the order of the rows, so comparing the result checks sorting as well as selection.
std::vector<int64_t> createTimes(const std::vector<ZVWidgetModel>& rows) {
    std::vector<int64_t> times;
    for (const auto& row : rows) times.push_back(row.createTime);
    return times;
}

// Writes three documents that each hold one row of today with its own createTime (1, 30 or 50), so
// the single row of a result names its source.
struct TodaySources {
    testing::TestEnvironment& environment;
    // todayHasKey decides whether the today document has a total for today. All three files and
    // the four defaults are written on each call, so nothing of the previous case is left over.
    void write(bool todayHasKey, bool windowCoversToday, bool thirtyDayIsNewer = true) {
        testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName,
                                   testing::taskDocument({testing::taskRow(1, kToday + 60)},
                                                         todayHasKey ? std::map<std::string, int64_t>{{kTodayKey, 4}}
                                                                     : std::map<std::string, int64_t>{},
                                                         {{kTodayKey, 2}}));
        testing::writeTaskDocument(environment, kWidget30TaskJsonFileName,
                                   testing::taskDocument({testing::taskRow(30, kToday + 60)}, {{kTodayKey, 9}}));
        testing::writeTaskDocument(environment, kWidgetTaskJsonFileName,
                                   testing::taskDocument({testing::taskRow(50, kToday + 60)}));
        auto& defaults = appGroupDefaults();
        // When today is not to be covered, the window begins one day (86400 seconds) later, so
        // that all of today lies before it.
        defaults.set("cachebeginTime", windowCoversToday ? kToday : kToday + 86400);
        defaults.set("cacheendTime", kToday + 30 * 86400);
        defaults.set("widgettodayupdatetime", kToday + 100);
        // The "newer" case uses equal times, which also fixes that a tie goes to the 30-day
        // document; one second less is enough to make the today document win.
        defaults.set("widget30UpdateTime", thirtyDayIsNewer ? kToday + 100 : kToday + 99);
    }
};

// The today document (1), the 30-day document (30) or the general one (50).
TEST(TodayTaskArrModel, ChoosesItsSourceByFixedRules) {
    // The flags stand in the order of write's parameters, followed by the preference; the last
    // number is the createTime of the row expected.
    const struct {
        bool todayHasKey, windowCoversToday, thirtyDayIsNewer, todayPreferred;
        int64_t source;
    } cases[] = {
        {true, true, true, false, 30},    // the 30-day document is preferred
        {true, true, true, true, 1},      // the phone app prefers the today document
        {true, true, false, false, 1},    // the today document is the newer
        {true, false, true, false, 1},    // the window does not hold today
        {false, true, true, false, 30},   // the today document is of another day
        {false, true, false, false, 30},  // ... the window still holds today
        {false, true, true, true, 30},
        {false, false, true, false, 50},  // neither covers today
    };
    testing::TestEnvironment environment;
    TodaySources sources{environment};
    for (const auto& c : cases) {
        // One loop body serves all cases, so a failure is told apart by these four flags.
        SCOPED_TRACE(::testing::Message() << c.todayHasKey << c.windowCoversToday << c.thirtyDayIsNewer
                                          << c.todayPreferred);
        sources.write(c.todayHasKey, c.windowCoversToday, c.thirtyDayIsNewer);
        appGroupDefaults().set("widgetTodayCachePreferred", c.todayPreferred);
        EXPECT_EQ(createTimes(testing::rowsOf(WidgetManager::todayTaskArrModel())), std::vector<int64_t>{c.source});
    }
}

// No row of the day is left out: a widget filters and counts them all, then keeps the ones it draws.
TEST(TodayTaskArrModel, WalksEveryRowOfTheDay) {
    testing::TestEnvironment environment;
    std::vector<ZVWidgetModel> rows;
    for (int i = 0; i < 150; ++i) {
        // Even rows stay open and odd rows are finished, so both groups must come through. 150
        // rows is also more than the 120 at which the upcoming list stops, which shows that this
        // list has no such cap.
        auto row = testing::taskRow(i, kToday + i);
        rows.push_back(i % 2 ? testing::finishedRow(row, kToday + 1) : row);
    }
    rows.push_back(testing::taskRow(999, kToday - 1));  // yesterday's
    // Neither the today nor the 30-day document exists here, so the rows can come just from the
    // general list.
    testing::writeTaskDocument(environment, kWidgetTaskJsonFileName, testing::taskDocument(rows));
    auto list = testing::rowsOf(WidgetManager::todayTaskArrModel());
    ASSERT_EQ(list.size(), 150u);
    EXPECT_EQ(list.front().createTime, 0);
    EXPECT_EQ(list.back().createTime, 149);
}

TEST(UpcomingTasks, OpenRowsFromTodayByTriggerTime) {
    testing::TestEnvironment environment;
    auto late = testing::taskRow(1, kToday - 60);
    late.tmptriggerTime = kToday + 600;  // only triggerTime counts
    // Rows 1 and 4 are due before today and row 3 is finished, so these three drop out. Row 7 is
    // due at the very first second of the day and stays.
    std::vector<ZVWidgetModel> rows{testing::taskRow(2, kToday + 500),
                                    late,
                                    testing::finishedRow(testing::taskRow(3, kToday + 100), kToday + 200),
                                    testing::taskRow(4, kToday - 1),
                                    testing::taskRow(5, kToday + 300),
                                    testing::taskRow(6, kToday + 300),
                                    testing::taskRow(7, kToday)};
    // These share one trigger time, so their order in the result shows that the sort is stable,
    // and their number pushes the list over its limit.
    for (int i = 0; i < 200; ++i) rows.push_back(testing::taskRow(100 + i, kToday + 86400));
    testing::writeTaskDocument(environment, kWidgetTodayAndFutureTaskJsonFileName, testing::taskDocument(rows));
    appGroupDefaults().set("widgettodayupdatetime", kToday + 1);

    auto list = WidgetManager::upcomingTasksModel();
    ASSERT_EQ(list.widgetModelArr.size(), 120u);
    auto times = createTimes(list.widgetModelArr);
    // Sorted by trigger time: 7 at 0, then 5 and 6 tied at 300 in document order, then 2 at 500,
    // then the filler rows.
    EXPECT_EQ(std::vector<int64_t>(times.begin(), times.begin() + 5), (std::vector<int64_t>{7, 5, 6, 2, 100}));
    // Four rows come before the filler, which leaves room for 116 of the 200: createTimes 100 to
    // 215.
    EXPECT_EQ(list.widgetModelArr.back().createTime, 215);
}

TEST(UpcomingTasks, StaleTodayDocumentsGiveWayToTheThirtyDayWindow) {
    testing::TestEnvironment environment;
    testing::writeTaskDocument(environment, kWidgetTodayAndFutureTaskJsonFileName,
                               testing::taskDocument({testing::taskRow(1, kToday + 60)}));
    testing::writeTaskDocument(environment, kWidget30TaskJsonFileName,
                               testing::taskDocument({testing::taskRow(30, kToday + 60)}));
    auto& defaults = appGroupDefaults();
    defaults.set("cachebeginTime", kToday);
    defaults.set("cacheendTime", kToday + 86400);
    // Both documents have a row for today and the window covers it, so with this preference set
    // the update time below is all that changes between the two expectations.
    defaults.set("widgetTodayCachePreferred", true);
    defaults.set("widgettodayupdatetime", kToday + 1);
    EXPECT_EQ(createTimes(WidgetManager::upcomingTasksModel().widgetModelArr), std::vector<int64_t>{1});
    // One second before the start of today is already an update of yesterday.
    defaults.set("widgettodayupdatetime", kToday - 1);
    EXPECT_EQ(createTimes(WidgetManager::upcomingTasksModel().widgetModelArr), std::vector<int64_t>{30});
}

TEST(TodayTaskSummary, CountsDistinctTasksOfToday) {
    testing::TestEnvironment environment;
    // Without a document the rows are absent, which differs from a document with no rows for
    // today.
    EXPECT_FALSE(WidgetManager::todayTaskSummary().rows);

    auto event = testing::taskRow(3, kToday + 30);
    event.eventID = "e";
    auto local = testing::taskRow(4, kToday + 40);
    local.isLocalCalendarEvent = true;
    // Equal createTime and trigger time make these two rows one occurrence although their texts
    // differ.
    auto repeatedEarlier = testing::taskRow(1, kToday + 10, "earlier");
    auto repeatedLater = testing::finishedRow(testing::taskRow(1, kToday + 10, "later"), kToday + 11);
    std::vector<ZVWidgetModel> rows{repeatedEarlier,
                                    repeatedLater,
                                    event,
                                    local,
                                    testing::taskRow(5, kToday + 50),
                                    testing::taskRow(6, kToday + 60),
                                    testing::taskRow(7, kToday + 70),
                                    testing::taskRow(8, kToday + 86400)};

    struct Case {
        std::map<std::string, int64_t> totals, completed;
        int64_t remaining, finished;
    };
    // The expected numbers are the larger of the stored counter and the count of rows. The rows
    // give 3 open (5, 6, 7) and 1 finished (1), so a total of 5 raises remaining to 5, a total of
    // 1 leaves it at 3, and a completed count of 4 beats 1. In the last case the counter belongs
    // to the day before and is ignored.
    for (const auto& c : {Case{{{kTodayKey, 5}}, {}, 5, 1}, Case{{{kTodayKey, 1}}, {{kTodayKey, 4}}, 3, 4},
                          Case{{{"20260314", 9}}, {}, 3, 1}}) {
        testing::writeTaskDocument(environment, kWidgetTodayTaskJsonFileName,
                                   testing::taskDocument(rows, c.totals, c.completed));
        auto summary = WidgetManager::todayTaskSummary();
        ASSERT_TRUE(summary.rows);
        // Tasks 1, 5, 6 and 7: the event, the local calendar event and tomorrow's row are left
        // out, and the repeated row counts once.
        EXPECT_EQ(summary.rows->count, 4u);
        EXPECT_EQ(summary.remaining, c.remaining);
        EXPECT_EQ(summary.completed, c.finished);
        EXPECT_EQ(summary.eligible, c.remaining + c.finished);
        // The later row of task 1 (finished) replaced the earlier open one.
        EXPECT_FALSE(summary.rows->containsOpen(1, kToday + 10));
        EXPECT_TRUE(summary.rows->containsOpen(5, kToday + 50));
    }
}

TEST(SelectedWidgetDate, IsForgottenOnTheFirstTimelineOfALaterDay) {
    testing::TestEnvironment environment;
    auto& defaults = appGroupDefaults();
    // Clearing with nothing selected must leave the defaults without a selection.
    WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
    EXPECT_FALSE(defaults.object("dateTimeString"));

    environment.setNow("2026-03-16 09:00:00");  // a Monday
    WidgetManager::recordSelectedWidgetDate("2026/03/18");
    // The selected day (the 18th) differs from the day of selection (the 16th); the latter
    // decides, so the selection survives.
    WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
    EXPECT_EQ(defaults.string("dateTimeString"), "2026/03/18");
    EXPECT_EQ(defaults.string("dateTimeStringSelectionDay"), "20260316");

    // Midnight is the first moment of the later day, so this checks the boundary itself.
    environment.setNow("2026-03-17 00:00:00");
    WidgetManager::clearSelectedWidgetDateIfFromEarlierDay();
    EXPECT_FALSE(defaults.object("dateTimeString"));
    // Clearing removes the selected day but leaves the day of selection behind.
    EXPECT_EQ(defaults.string("dateTimeStringSelectionDay"), "20260316");
}

}  // namespace
}  // namespace quillet
