/*
 * Checks which source answers a widget request by giving each candidate file its own task title
 * and looking at the titles that come back. The fixture fixes clock, zone, first weekday and both
 * data versions; each test then writes a manifest, final months or a projection with matching or
 * older versions. No test sets isExtension, and the expected log lines are those of the extension
 * branch, so builds and the compact projection play no part. Captured console lines show whether a
 * fallback was reported, and the Mac test also counts notifications.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/DarwinNotificationCenter.h"
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Serving.h"
#include "QuilletCore/WidgetDataLayer/Month33002/WidgetManagerMonth33002Types.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

namespace JSON = Platform::JSON;

// Berlin on Sunday 15 March 2026, weeks from Sunday: the current grid is "20260301_20260405" (months 202603 and
// 202604), the data versions 10 and 20.
class WidgetManagerMonth33002Serving : public ::testing::Test {
protected:
    void SetUp() override {
        test.env().timeZone = "Europe/Berlin";
        test.setNow("2026-03-15 10:00:00");
        appGroupDefaults().set("currentFristWeekType", 1);
        appGroupDefaults().set("widgetMonth33002UpdateTime", 10);
        appGroupDefaults().set("widgetMonth33002LocalCalendarUpdateTime", 20);
    }

    // The local calendar version is fixed at the current 20, so updateTime alone decides whether
    // the manifest is current: 10 matches, 9 is outdated.
    void writeManifest(int64_t updateTime, const std::string& active = "g2", const std::string& previous = "g1") {
        test.writeFile("widgetMonth33002FinalManifest.json",
                       JSON::encodeString(ZVWidgetMonth33002FinalManifest{.schemaVersion = 1,
                                                                          .activeGeneration = active,
                                                                          .previousGeneration = previous,
                                                                          .updateTime = updateTime,
                                                                          .localCalendarUpdateTime = 20}));
    }
    // Stores one task on the 15th of the month. Generation, month and style appear both in the
    // file name and in the content, under the style key "all" that a request without a style asks
    // for.
    void writeFinalMonth(const std::string& generation, const std::string& monthKey, const std::string& title) {
        ZVWidgetMonth33002FinalMonth month{
            .schemaVersion = 1,
            .generation = generation,
            .monthKey = monthKey,
            .styleKey = "all",
            .days = {{.dayKey = monthKey + "15", .totalCount = 1, .tasks = {{.title = title}}}}};
        test.writeFile("widgetMonth33002FinalMonth_" + monthKey + "_all_" + generation + ".json",
                       JSON::encodeString(month));
    }
    // Its single task lies on 10 March, a day the final months never use, so a mix of both sources
    // would show up as an extra title.
    void writeRenderProjection(int64_t updateTime, const std::string& title) {
        Month33002RenderProjectionEnvelope envelope{
            .updateTime = updateTime,
            .localCalendarUpdateTime = 20,
            .rangeCacheKey = "20260301_20260405",
            .styleCacheKey = "all",
            .days = {{.dayKey = "20260310", .totalCount = 1, .tasks = {{.title = title}}}}};
        test.writeFile("widgetMonth33002RenderProjection_20260301_20260405_all.json", JSON::encodeString(envelope));
    }
    // The map is ordered by day key, so the titles come out by date and can be compared as a plain
    // list.
    static std::vector<std::string> titles(const WidgetManager::Month33002RenderDayMap& days) {
        std::vector<std::string> out;
        for (const auto& [key, day] : days) {
            for (const auto& task : day.tasks) out.push_back(task.title.value_or(""));
        }
        return out;
    }

    testing::TestEnvironment test;
};

// April's task lies on the 15th, beyond the grid's end on 5 April, and is still expected: the
// final months are returned whole, not trimmed to the grid.
TEST_F(WidgetManagerMonth33002Serving, CurrentFinalMonthsComeFirst) {
    writeManifest(10);
    writeFinalMonth("g2", "202603", "final March");
    writeFinalMonth("g2", "202604", "final April");
    writeRenderProjection(10, "projection");
    Platform::Console::Capture console;
    auto days = WidgetManager::month33002RenderDays(0, nullptr);
    EXPECT_EQ(titles(days), (std::vector<std::string>{"final March", "final April"}));
    // A request served from current data logs nothing.
    EXPECT_TRUE(console.lines().empty());
}

// The final month is readable and only its manifest is one version behind, which is enough for the
// projection to win.
TEST_F(WidgetManagerMonth33002Serving, OutdatedManifestFallsBackToTheRenderProjection) {
    writeManifest(9);
    writeFinalMonth("g2", "202603", "final");
    writeRenderProjection(10, "projection");
    EXPECT_EQ(titles(WidgetManager::month33002RenderDays(0, nullptr)), (std::vector<std::string>{"projection"}));
}

TEST_F(WidgetManagerMonth33002Serving, InsideAnExtensionTheLastGenerationIsServedWhilePreparing) {
    writeManifest(9);
    writeFinalMonth("g2", "202603", "stale");
    // The projection is outdated too (8 against 10). Outdated final months may still be served as
    // a fallback, but an outdated projection may not.
    writeRenderProjection(8, "older projection");
    Platform::Console::Capture console;
    EXPECT_EQ(titles(WidgetManager::month33002RenderDays(0, nullptr)), (std::vector<std::string>{"stale"}));
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"[Widget33002] Serving last published generation while current data is "
                                        "preparing. offset=0, style=all, update=10, localCalendarUpdate=20"}));
}

TEST_F(WidgetManagerMonth33002Serving, ThePreviousGenerationServesWhenTheActiveOneLacksAReadableCurrentMonth) {
    writeManifest(10);
    writeFinalMonth("g2", "202604", "active April only");
    // Cut off in the middle of a value, so the active March file exists but cannot be decoded and
    // counts as missing.
    test.writeFile("widgetMonth33002FinalMonth_202603_all_g2.json", "{\"v\":1,\"g\":\"g2\",\"m\":\"2026");
    writeFinalMonth("g1", "202603", "previous March");
    // The active generation's April is absent from the result: once its March fails, the whole
    // generation is given up.
    EXPECT_EQ(titles(WidgetManager::month33002RenderDays(0, nullptr)), (std::vector<std::string>{"previous March"}));
}

TEST_F(WidgetManagerMonth33002Serving, AnotherMonthOfTheGridAloneIsNotEnough) {
    // An empty previous generation is skipped, which leaves the active one as the only candidate.
    writeManifest(10, "g2", "");
    writeFinalMonth("g2", "202604", "April");
    Platform::Console::Capture console;
    EXPECT_TRUE(WidgetManager::month33002RenderDays(0, nullptr).empty());
    // The final months are tried twice, first as current and then at any version, but the miss is
    // logged once.
    ASSERT_EQ(console.lines().size(), 1u);
}

TEST_F(WidgetManagerMonth33002Serving, NothingReadableInsideAnExtension) {
    // Versions that are not stored read as 0, as the expected log line shows.
    appGroupDefaults().remove("widgetMonth33002UpdateTime");
    appGroupDefaults().remove("widgetMonth33002LocalCalendarUpdateTime");
    test.writeFile("widgetMonth33002FinalManifest.json", "{\"v\":1,\"g\":");  // truncated
    // One byte above the read limit of 80000. The name is June's grid: June 2026 starts on a
    // Monday, so weeks from Sunday put one cell before it, and (1 + 30 + 6) / 7 = 5 rows run from
    // 31 May up to 5 July.
    test.writeFile("widgetMonth33002RenderProjection_20260531_20260705_all.json", std::string(80001, ' '));
    Platform::Console::Capture console;
    EXPECT_TRUE(WidgetManager::month33002RenderDays(3, nullptr).empty());
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"[Widget33002] No readable final or compact projection. "
                                                         "offset=3, style=all, update=0, localCalendarUpdate=0"}));
}

TEST_F(WidgetManagerMonth33002Serving, OnAMacAChangedMonthDemandIsPostedOnce) {
    test.env().isiOSAppOnMac = true;
    auto& center = Platform::DarwinNotificationCenter::shared();
    // Atomic because the observer may run on another thread than the test.
    std::atomic<int> posts{0};
    auto token = center.addObserver("com.marrowick.quillet.widget-task-mutation", [&] { ++posts; });
    ASSERT_NE(token, 0u);
    auto waitFor = [&](int count) {
        // Polls every millisecond for up to 2000 rounds and leaves as soon as the count is
        // reached, so only a missing post costs the full wait.
        for (int i = 0; i < 2000 && posts < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return posts.load();
    };
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->selTaskCategoryName = "Work";
    Platform::Console::Capture console;

    WidgetManager::month33002RenderDays(1, style);
    EXPECT_EQ(waitFor(1), 1);
    WidgetManager::month33002RenderDays(1, style);
    // A missing post cannot be waited for, so the test allows a short time in which a wrong second
    // one could arrive.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(posts, 1);
    // The style is the same and only the month differs, which is enough to count as a changed
    // demand.
    WidgetManager::month33002RenderDays(2, style);
    EXPECT_EQ(waitFor(2), 2);

    auto state = ZVMacWidgetSnapshotCoordinator::loadSnapshotState(test.container());
    ASSERT_TRUE(state.monthDemands);
    // The entry's key holds no month offset, so the request for offset 2 has replaced the one for
    // offset 1.
    EXPECT_EQ(state.monthDemands->at("0|Work"), (ZVMacWidgetSnapshotCoordinator::MonthDemand{"Work", false, 2}));
    // The file names passed along with the demand end up marked as dirty in the stored state.
    EXPECT_TRUE(state.dirtyFiles.contains("widgetMonth33002FinalManifest.json"));

    // Without a container the registration fails quietly and nothing is posted.
    test.removeSharedContainer();
    // Offset 3 has not been asked for before and would normally post, so an unchanged count shows
    // that the failed registration caused the silence.
    WidgetManager::month33002RenderDays(3, style);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(posts, 2);
    // The observer holds a reference to posts, so it is removed while that local variable still
    // exists.
    center.removeObserver(token);
}

}  // namespace
}  // namespace quillet
