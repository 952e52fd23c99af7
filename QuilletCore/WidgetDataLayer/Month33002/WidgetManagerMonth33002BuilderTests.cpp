/*
 * Builds month task documents from hand-written phone-app files in a temporary container and
 * compares rows, day totals and written cache files with worked-out values. A test writes source
 * and bucket files through the fixture, asks WidgetManager for the document or the render days,
 * then often removes or changes inputs to show which stored copy answers the next call. The
 * versions in the app group defaults tie the steps together: a changed file is seen only after a
 * version or the day changes. The last test runs the same path over the sample container.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Builder.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Files.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Publishing.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002ProjectionModel.h"
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002SourceModel.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"
#include "SourcePaths.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace JSON = Platform::JSON;
using Task = ZVWidgetMonth33002TaskModel;

// The grid contains 29 March 2026, when Berlin moves its clocks forward, so walks over it cross a
// 23-hour day.
constexpr const char* kZone = "Europe/Berlin";
// From 1 March up to but not including 5 April is 35 days, five whole weeks from Sunday to
// Saturday. The text is part of the cache file names, so it must match the month and first weekday
// chosen in SetUp.
constexpr const char* kRange = "20260301_20260405";

// Reads the text as wall-clock time in kZone, so the expected values do not depend on the zone of
// the machine. The parse result is dereferenced at once, which means the text must fit the pattern
// exactly.
int64_t at(const std::string& text) {
    return Platform::DateFormat::parse(text, "yyyy-MM-dd HH:mm", "en_US_POSIX", kZone)->seconds();
}

// The trigger time is in seconds and the creation time in milliseconds. The index is also added to
// the creation time, so two tasks at the same minute still differ and have a fixed order.
Task task(const std::string& title, const std::string& when, int64_t index = 0) {
    return Task{.title = title, .triggerTime = at(when), .createTime = at(when) * 1000 + index, .taskIndex = index};
}

using testing::titles;

// The phone app's documents for the March 2026 grid (Berlin, weeks from Sunday: 1 March to 5 April), built outside
// an extension. Every test starts with versions of its own, so the process-wide document cache starts empty.
class WidgetManagerMonth33002Builder : public ::testing::Test {
protected:
    // The counter is static because the fixture is constructed anew for each test: the first test
    // gets 1001, the next 1002. With a plain member every test would use the same version and
    // could be answered from a document cached by an earlier one.
    void SetUp() override {
        static int64_t version = 1000;
        test.env().timeZone = kZone;
        test.env().isExtension = false;
        test.setNow("2026-03-15 10:00:00");
        // The key has to keep this spelling, since the weekly expansion reads the same one to find
        // where a week starts.
        appGroupDefaults().set("currentFristWeekType", 1);
        updateTime = ++version;
        appGroupDefaults().set("widgetMonth33002UpdateTime", updateTime);
        // This version can stay at 1 in every test because the other one already differs.
        appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 1);
    }

    // The bucket keys decide which phone-app buckets are read, so a test that writes a bucket for
    // another month must list it here as well.
    void writeSource(const std::vector<Task>& repeatTasks, std::vector<std::string> bucketKeys = {"202603", "202604"}) {
        test.writeFile("widgetMonth33002SourceJson.json",
                       JSON::encodeString(ZVWidgetMonth33002SourceModel{.bucketKeys = std::move(bucketKeys),
                                                                        .repeatTasks = repeatTasks}));
    }
    void writeBucket(const std::string& prefix, const std::string& month, const ZVWidgetMonth33002BucketModel& bucket) {
        test.writeFile(prefix + month + ".json", JSON::encodeString(bucket));
    }
    bool exists(const std::string& file) const { return std::filesystem::exists(test.container() / file); }
    static std::shared_ptr<ZVWidgetStyleModel> style(bool showCompleted, const std::string& category) {
        auto style = std::make_shared<ZVWidgetStyleModel>();
        style->showCompletedTask = showCompleted;
        style->selTaskCategoryName = category;
        return style;
    }

    testing::TestEnvironment test;
    int64_t updateTime = 0;
};

// The bucket says 6 tasks for the 15th but carries only two, so a total of 6 can come only from
// its counts and not from counting rows.
TEST_F(WidgetManagerMonth33002Builder, WithoutAStyleBucketCountsAreUsedAndTheSummaryIsWrittenAndUsed) {
    auto weekly = task("Weekly review", "2026-01-02 17:00");  // Fridays
    weekly.repeatType = 2;
    writeSource({weekly});
    auto done = task("Run", "2026-03-15 07:00");
    done.isFinish = true;
    writeBucket("widgetMonth33002Bucket_", "202603",
                {.dayTotalCounts = {{"20260315", 6}, {"20260318", 2}},
                 .unfinishedDayTotalCounts = {{"20260315", 5}},
                 .tasks = {done, task("Stand-up", "2026-03-15 10:00")}});
    // This bucket has no counts, so the total of 1 on the 21st comes from the entry itself.
    writeBucket("widgetMonth33002LocalCalendarBucket_", "202603", {.tasks = {task("Concert", "2026-03-21 20:00")}});

    auto document = WidgetManager::month33002TaskDocument(0, nullptr);
    EXPECT_EQ(document.schemaVersion, 3);
    EXPECT_EQ(document.dayTotalCounts.at("20260315"), 6);
    EXPECT_EQ(document.dayTotalCounts.at("20260318"), 2);  // a day known only from the counts
    EXPECT_EQ(document.dayTotalCounts.at("20260306"), 1);  // a weekly occurrence, counted as it is added
    EXPECT_EQ(document.dayTotalCounts.at("20260321"), 1);
    EXPECT_EQ(document.dayTotalCounts.at("20260403"), 1);
    EXPECT_TRUE(document.dayCompletedCounts.empty());
    // The Fridays are 6, 13, 20 and 27 March and 3 April, which makes 5 + 2 + 1 = 8 rows. Two of
    // them come before the 15th, so "Run" is at index 2.
    ASSERT_EQ(document.widgetModelArr.size(), 8u);  // five Fridays, two bucket tasks, one calendar entry
    EXPECT_EQ(document.widgetModelArr[0].title, "Weekly review");
    EXPECT_EQ(document.widgetModelArr[2].title, "Run");
    EXPECT_EQ(document.widgetModelArr[2].dayTotalCount, 6);

    // The 18th has a count and no row; it must still become a render day, with an empty list and
    // its total.
    auto renderDays = WidgetManager::month33002RenderDays(document.widgetModelArr, document.dayTotalCounts);
    EXPECT_TRUE(renderDays.at("20260318").tasks.empty());
    EXPECT_EQ(renderDays.at("20260318").totalCount, 2);

    std::string summary = std::string("widgetMonth33002Summary_") + kRange + "_all.json";
    EXPECT_TRUE(exists(summary));
    EXPECT_TRUE(exists(std::string("widgetMonth33002Projection_") + kRange + "_all.json"));
    EXPECT_TRUE(exists(std::string("widgetMonth33002RenderProjection_") + kRange + "_all.json"));

    // The next day, without the inputs and the compact projection: the summary alone gives the document.
    test.setNow("2026-03-16 10:00:00");
    // The local-calendar bucket stays in place. A rebuild from it alone would give one title,
    // "Concert", so getting all the earlier titles back shows that the stored file was used.
    // Moving the clock first is needed too, as a document is otherwise kept for the whole day.
    for (auto file : {"widgetMonth33002SourceJson.json", "widgetMonth33002Bucket_202603.json"}) {
        std::filesystem::remove(test.container() / file);
    }
    std::filesystem::remove(test.container() / (std::string("widgetMonth33002Projection_") + kRange + "_all.json"));
    auto fromSummary = WidgetManager::month33002TaskDocument(0, nullptr);
    EXPECT_EQ(titles(fromSummary.widgetModelArr), titles(document.widgetModelArr));
    // A day's total is now the larger of its rows and the totals they carry.
    EXPECT_EQ(fromSummary.dayTotalCounts.at("20260315"), 6);
    // The total of 2 for the 18th was carried by no row, so it cannot be recovered from rows.
    EXPECT_FALSE(fromSummary.dayTotalCounts.contains("20260318"));
}

// Each of the four count tables holds a different number for the same day (9, 4, 3 and 2), so the
// total in a document tells which table was picked.
TEST_F(WidgetManagerMonth33002Builder, StylesChooseCountsAndFilters) {
    writeSource({});
    auto done = task("Run", "2026-03-15 07:00");
    done.isFinish = true;
    done.categoryName = "Health";
    auto work = task("Stand-up", "2026-03-15 10:00");
    work.categoryName = "Work";
    ZVWidgetMonth33002BucketModel bucket{.schemaVersion = 2,
                                         .dayTotalCounts = {{"20260315", 9}},
                                         .unfinishedDayTotalCounts = {{"20260315", 4}},
                                         .categoryDayTotalCounts = {{"Work", {{"20260315", 3}}}},
                                         .categoryUnfinishedDayTotalCounts = {{"Work", {{"20260315", 2}}}},
                                         .tasks = {done, work, task("", "2026-03-15 11:00")}};
    writeBucket("widgetMonth33002Bucket_", "202603", bucket);

    auto all = WidgetManager::month33002TaskDocument(0, style(true, "All"));  // the localised "all"
    EXPECT_EQ(titles(all.widgetModelArr), (std::vector<std::string>{"Run", "Stand-up"}));
    EXPECT_EQ(all.dayTotalCounts.at("20260315"), 9);
    EXPECT_FALSE(exists(std::string("widgetMonth33002Summary_") + kRange + "_1_All.json"));

    // Hiding completed tasks removes "Run" and switches the total from 9 to the unfinished count,
    // 4.
    auto open = WidgetManager::month33002TaskDocument(0, style(false, ""));
    EXPECT_EQ(titles(open.widgetModelArr), (std::vector<std::string>{"Stand-up"}));
    EXPECT_EQ(open.dayTotalCounts.at("20260315"), 4);
    EXPECT_TRUE(exists(std::string("widgetMonth33002Summary_") + kRange + "_0_.json"));

    // "Run" is in another category and drops out although completed tasks are shown; the total
    // comes from the "Work" table.
    auto named = WidgetManager::month33002TaskDocument(0, style(true, "Work"));
    EXPECT_EQ(titles(named.widgetModelArr), (std::vector<std::string>{"Stand-up"}));
    EXPECT_EQ(named.dayTotalCounts.at("20260315"), 3);

    // Version 1 buckets have no usable category counts: every kept task is counted instead.
    bucket.schemaVersion = 1;
    writeBucket("widgetMonth33002Bucket_", "202603", bucket);
    // Without a new version the next call could be answered from files made from the old bucket.
    // The large step also keeps clear of the versions that later tests get from the counter.
    appGroupDefaults().set("widgetMonth33002UpdateTime", updateTime + 100000);
    // The unfinished "Work" table would give 2. The result of 1 is the single kept row,
    // "Stand-up".
    auto counted = WidgetManager::month33002TaskDocument(0, style(false, "Work"));
    EXPECT_EQ(counted.dayTotalCounts.at("20260315"), 1);
}

// The input is deliberately out of order. "a" and "b" share 09:00 and are separated by their
// index, while "c" has index 1 and still follows "b" with index 2, so time ranks before index.
TEST_F(WidgetManagerMonth33002Builder, ADayListsItsFirstThreeRowsAndCountsTheRest) {
    writeSource({});
    writeBucket(
        "widgetMonth33002Bucket_", "202603",
        {.tasks = {task("b", "2026-03-10 09:00", 2), task("c", "2026-03-10 10:00", 1), task("d", "2026-03-10 11:00"),
                   task("e", "2026-03-10 12:00"), task("a", "2026-03-10 09:00", 1)}});
    auto document = WidgetManager::month33002TaskDocument(0, nullptr);
    EXPECT_EQ(titles(document.widgetModelArr), (std::vector<std::string>{"a", "b", "c"}));
    // "d" and "e" are not listed but still count, and each listed row carries the full total of 5,
    // not 3.
    EXPECT_EQ(document.dayTotalCounts.at("20260310"), 5);
    EXPECT_EQ(document.widgetModelArr[0].dayTotalCount, 5);
}

// Three inputs must drop out without spoiling the rest: a sound bucket that the source does not
// list, a listed bucket of nothing but blanks, and a calendar bucket cut off in the middle of its
// JSON.
TEST_F(WidgetManagerMonth33002Builder, OnlyListedBucketsAreReadAndBadInputsContributeNothing) {
    writeSource({}, {"202604"});
    writeBucket("widgetMonth33002Bucket_", "202603", {.tasks = {task("unlisted", "2026-03-10 09:00")}});
    test.writeFile("widgetMonth33002Bucket_202604.json", std::string(600001, ' '));
    writeBucket("widgetMonth33002LocalCalendarBucket_", "202604", {.tasks = {task("event", "2026-04-02 09:00")}});
    test.writeFile("widgetMonth33002LocalCalendarBucket_202603.json", "{\"tasks\":[");
    EXPECT_EQ(titles(WidgetManager::month33002TaskDocument(0, nullptr).widgetModelArr),
              (std::vector<std::string>{"event"}));

    // Without a source only the local-calendar buckets contribute.
    appGroupDefaults().set("widgetMonth33002UpdateTime", updateTime + 200000);
    std::filesystem::remove(test.container() / "widgetMonth33002SourceJson.json");
    // This bucket is sound, unlike the blanks it replaces, so its task stays out only because no
    // source lists it.
    writeBucket("widgetMonth33002Bucket_", "202604", {.tasks = {task("phone task", "2026-04-02 10:00")}});
    EXPECT_EQ(titles(WidgetManager::month33002TaskDocument(0, nullptr).widgetModelArr),
              (std::vector<std::string>{"event"}));
}

TEST_F(WidgetManagerMonth33002Builder, DocumentsAreCachedUntilAVersionChanges) {
    writeSource({});
    writeBucket("widgetMonth33002Bucket_", "202603", {.tasks = {task("first", "2026-03-10 09:00")}});
    EXPECT_EQ(titles(WidgetManager::month33002TaskDocument(0, nullptr).widgetModelArr),
              (std::vector<std::string>{"first"}));
    // The getter reports the version the cache was filled under, here the one from SetUp.
    EXPECT_EQ(WidgetManager::widgetMonth33002UpdateTime(), updateTime);

    // Only the file changes and both versions stay the same, so the next call must still give the
    // old title.
    writeBucket("widgetMonth33002Bucket_", "202603", {.tasks = {task("second", "2026-03-10 09:00")}});
    EXPECT_EQ(titles(WidgetManager::month33002TaskDocument(0, nullptr).widgetModelArr),
              (std::vector<std::string>{"first"}));

    // A new local-calendar version empties the cache; the cache files of the old version no longer match.
    appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 2);
    EXPECT_EQ(titles(WidgetManager::month33002TaskDocument(0, nullptr).widgetModelArr),
              (std::vector<std::string>{"second"}));
    EXPECT_EQ(WidgetManager::widgetMonth33002LocalCalendarUpdateTime(), 2);
}

// The title has 40 characters. The document and the compact projection keep them all, and the
// render projection keeps the first 32, so a change to the cut must not reach the first two.
TEST_F(WidgetManagerMonth33002Builder, TitlesAreCutOnlyInRenderDays) {
    writeSource({});
    std::string title(40, 'x');
    writeBucket("widgetMonth33002Bucket_", "202603", {.tasks = {task(title, "2026-03-10 09:00")}});
    auto document = WidgetManager::month33002TaskDocument(0, nullptr);
    EXPECT_EQ(document.widgetModelArr.at(0).title, title);
    auto projection = JSON::decode<ZVWidgetMonth33002ProjectionModel>(
        *WidgetManager::readContainerText(std::string("widgetMonth33002Projection_") + kRange + "_all.json", 220000),
        JSON::Coding::mapper);
    ASSERT_TRUE(projection);
    EXPECT_EQ(projection->days.at(0).tasks.at(0).title, title);
    // The range, the style key and both versions passed here are those the file was written under;
    // the trailing 1 is the local-calendar version from SetUp.
    auto served = WidgetManager::readMonth33002RenderProjection(
        std::string("widgetMonth33002RenderProjection_") + kRange + "_all.json", 80000, kRange, "all", updateTime, 1);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->at("20260310").tasks.at(0).title, std::string(32, 'x'));
}

TEST_F(WidgetManagerMonth33002Builder, ServingOutsideAnExtensionBuildsOrReadsTheCompactProjection) {
    auto monthly = task("Pay the rent", "2026-01-01 09:00");
    monthly.repeatType = 3;
    monthly.repeatDayIndex = 1;
    writeSource({monthly});
    Platform::Console::Capture console;
    // A monthly task on day 1, starting in January, falls on 1 March and 1 April in this grid,
    // hence two days. The console capture around the call checks that building them logs nothing.
    auto days = WidgetManager::month33002RenderDays(0, nullptr);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days.at("20260301").tasks.at(0).title, "Pay the rent");
    EXPECT_EQ(days.at("20260401").totalCount, 1);
    EXPECT_TRUE(console.lines().empty());

    // The render projection is gone and the inputs too: the compact projection still serves the month.
    std::filesystem::remove(test.container() /
                            (std::string("widgetMonth33002RenderProjection_") + kRange + "_all.json"));
    std::filesystem::remove(test.container() / "widgetMonth33002SourceJson.json");
    EXPECT_EQ(WidgetManager::month33002RenderDays(0, nullptr), days);
    // Inside an extension the compact projection is never read and nothing is built.
    test.env().isExtension = true;
    // The compact projection is still on disk and could answer, so the empty result shows that the
    // extension leaves it alone.
    EXPECT_TRUE(WidgetManager::month33002RenderDays(0, nullptr).empty());
}

TEST_F(WidgetManagerMonth33002Builder, TheSampleContainerShowsEveryKindOfRepeat) {
    auto sample = std::filesystem::path(QUILLET_SAMPLE_CONTAINER);
    for (const auto& entry : std::filesystem::directory_iterator(sample)) {
        // Only the month files are copied, so settings and versions remain those of SetUp.
        if (entry.path().filename().string().starts_with("widgetMonth33002")) {
            std::filesystem::copy_file(entry.path(), test.container() / entry.path().filename());
        }
    }
    test.setNow("2026-03-15 09:30:00");
    auto days = WidgetManager::month33002RenderDays(0, nullptr);
    // A day that is missing makes at() throw, which fails the test instead of passing as an empty
    // list.
    auto dayTitles = [&](const std::string& day) {
        std::vector<std::string> out;
        for (const auto& task : days.at(day).tasks) out.push_back(task.title.value_or(""));
        return out;
    };
    for (auto friday : {"20260306", "20260313", "20260320", "20260327", "20260403"}) {
        // Only the last listed title is compared, because a Friday may hold earlier tasks as well.
        EXPECT_EQ(dayTitles(friday).back(), "Weekly review") << friday;
    }
    EXPECT_EQ(dayTitles("20260301"), (std::vector<std::string>{"Pay the rent"}));
    EXPECT_EQ(dayTitles("20260401"), (std::vector<std::string>{"Pay the rent", "Quarterly planning"}));
    EXPECT_EQ(dayTitles("20260303"), (std::vector<std::string>{"Lantern offering"}));
    EXPECT_EQ(dayTitles("20260402"), (std::vector<std::string>{"Lantern offering", "Renew the passport"}));
    EXPECT_EQ(dayTitles("20260321"), (std::vector<std::string>{"Concert"}));
    // Today: four tasks of the bucket and the next "Drink water" (every two hours from 08:00) at 10:00.
    EXPECT_EQ(dayTitles("20260315"), (std::vector<std::string>{"Buy groceries", "Morning run", "Drink water"}));
    // Two of the five tasks are beyond the three listed rows, and the total still includes them.
    EXPECT_EQ(days.at("20260315").totalCount, 5);
    int water = 0;
    for (const auto& [day, renderDay] : days) {
        for (const auto& task : renderDay.tasks) water += task.title == "Drink water";
    }
    // An hourly task gives one row for the whole grid, not one per day or per hour, so the sum
    // over all days is 1.
    EXPECT_EQ(water, 1);
}

}  // namespace
}  // namespace quillet
