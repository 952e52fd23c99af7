/*
 * Checks the usage log end to end through the app group's real settings store, and the widget
 * reload requests at the end. A test seeds the log as raw JSON, appends through WidgetManager,
 * then compares either the stored text or the decoded list. Outside a RequestScope an append is
 * stored at once; inside one it waits for the scope's closing brace, so the nested blocks mark
 * where the deferred write happens. Each test builds its TestEnvironment first, since the settings
 * and the clock are reached through the current environment.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/Files.h"
#include "Platform/Foundation/RequestScope.h"
#include "Platform/WidgetKit/WidgetCenter.h"
#include "QuilletCore/TaskRulesCore/CrossProcessTestSupport.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetBuriedEvent.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerEventLog.h"
#include "QuilletCore/WidgetDataLayer/Completion/WidgetManagerReload.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// Gives the bytes undecoded, so tests can pin key order and omitted fields; a missing log reads as
// an empty string.
std::string storedLog() {
    auto data = appGroupDefaults().data(kWidgetBuriedEventsKey);
    return data ? std::string(data->begin(), data->end()) : std::string();
}

// Skips the encoder on purpose, so a test can plant a log that does not decode.
void storeLog(const std::string& json) {
    appGroupDefaults().set(kWidgetBuriedEventsKey, Platform::PropertyValue::Data(json.begin(), json.end()));
}

// An undecodable log comes back as an empty list, just like a missing one; storedLog() tells the
// two apart.
std::vector<WidgetBuriedEvent> events() {
    return loadWidgetBuriedEvents(kAppGroupIdentifier, kWidgetBuriedEventsKey);
}

TEST(WidgetEventLog, FirstFinishEventStoresAOneElementListWithoutEventValue) {
    testing::TestEnvironment environment;
    environment.env().fixedNow = Platform::Date{1773568800.5};  // a half second rounds away from zero
    WidgetManager::recordTaskFinishClick();
    // The absent eventValue is left out rather than written as null, and updateTime stays 0
    // because recordTaskFinishClick sets nothing but the name.
    EXPECT_EQ(storedLog(),
              R"([{"eventId":1773568801,"updateTime":0,"eventName":"task_finish_click","status":0,"skinId":""}])");
}

TEST(WidgetEventLog, FinishEventsOfOneSecondShareTheirIdAndAreAllKept) {
    testing::TestEnvironment environment;
    // 1773568800.4 rounds down to 1773568800 for both events, so they compare equal; an append
    // that dropped duplicates by id would lose one.
    environment.env().fixedNow = Platform::Date{1773568800.4};
    WidgetManager::recordTaskFinishClick();
    WidgetManager::recordTaskFinishClick();
    auto log = events();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], log[1]);
    EXPECT_EQ(log[0].eventId, 1773568800);
}

TEST(WidgetEventLog, AStoredEventValueSurvivesALoadAppendSaveCycle) {
    testing::TestEnvironment environment;
    storeLog(R"([{"eventId":5,"updateTime":5,"eventName":"12001","eventValue":"x","status":0,"skinId":"sky"}])");
    auto log = events();
    WidgetBuriedEvent timeline;
    timeline.eventName = "33002";
    // No fixedNow is set here, so the expected 1773568800 comes from the test environment's
    // default clock.
    timeline.updateTime = timeline.eventId;
    log.push_back(timeline);
    saveWidgetBuriedEvents(log, kAppGroupIdentifier, kWidgetBuriedEventsKey);
    EXPECT_EQ(storedLog(), R"([{"eventId":5,"updateTime":5,"eventName":"12001","eventValue":"x","status":0,)"
                           R"("skinId":"sky"},{"eventId":1773568800,"updateTime":1773568800,"eventName":"33002",)"
                           R"("status":0,"skinId":""}])");
}

TEST(WidgetEventLog, AnUndecodableLogIsLeftUntouched) {
    testing::TestEnvironment environment;
    // One element lacking skinId makes the whole list fail to decode.
    const std::string withoutSkinId = R"([{"eventId":5,"updateTime":5,"eventName":"12001","status":0}])";
    storeLog(withoutSkinId);
    EXPECT_TRUE(events().empty());

    Platform::Console::Capture console;
    WidgetManager::recordTaskFinishClick();
    EXPECT_EQ(storedLog(), withoutSkinId);
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_NE(console.lines()[0].find("task_finish_click"), std::string::npos);

    // A string under the key is not data at all; appendTo refuses it on the same path as a failed
    // decode.
    appGroupDefaults().set(kWidgetBuriedEventsKey, "not data");
    WidgetManager::recordTaskFinishClick();
    EXPECT_EQ(appGroupDefaults().string(kWidgetBuriedEventsKey), "not data");
}

TEST(WidgetEventLog, ConcurrentAppendsOfThreadsAndProcessesAreAllKept) {
    testing::TestEnvironment environment;
    constexpr int kPerWriter = 10;
    auto statuses = testing::runInChildren(2, [](int) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 2; ++t) {
            threads.emplace_back([] {
                for (int i = 0; i < kPerWriter; ++i) WidgetManager::recordTaskFinishClick();
            });
        }
        for (auto& thread : threads) thread.join();
        return 0;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    // 2 processes x 2 threads x 10 events = 40. The mutex orders threads within a process, the
    // suite's file lock orders the processes; without either, one read-modify-write could
    // overwrite another.
    EXPECT_EQ(events().size(), 2u * 2u * kPerWriter);
}

// The renames into the app group's settings file while it lives.
struct SettingsFileRenames {
    SettingsFileRenames() {
        // The hook holds this, so the object has to stay in place while installed; returning 0
        // lets the rename go ahead.
        Platform::Files::setRenameFaultForTesting([this](const auto&, const auto& to) {
            if (to == appGroupDefaults().path()) ++count;
            return 0;
        });
    }
    ~SettingsFileRenames() { Platform::Files::setRenameFaultForTesting({}); }
    std::atomic<int> count{0};
};

// A timeline's usage event goes with the request's other settings (a widget's flags) into one write at its end;
// the request reads the log with it at once.
TEST(WidgetEventLog, ARequestsEventsAndFlagsAreWrittenOnceWhenItEnds) {
    testing::TestEnvironment environment;
    storeLog(R"([{"eventId":5,"updateTime":5,"eventName":"12001","status":0,"skinId":"sky"}])");
    // Created after storeLog, so the seeding write is not counted.
    SettingsFileRenames renames;
    {
        Platform::RequestScope request;
        appGroupDefaults().deferSet("isAllTasksCompete12001", false);
        WidgetBuriedEvent timeline;
        timeline.eventName = "12001";
        WidgetManager::appendWidgetBuriedEvent(timeline);
        WidgetManager::recordTaskFinishClick();
        // 1 stored + 2 pending = 3. Each append defers the full pending list under the same key,
        // replacing the earlier update; if both ran, the log would hold 1 + 1 + 2 = 4.
        EXPECT_EQ(events().size(), 3u);
        EXPECT_EQ(WidgetManager::requestPendingWidgetBuriedEvents().size(), 2u);
        EXPECT_EQ(renames.count, 0);
    }
    EXPECT_EQ(renames.count, 1);
    auto log = events();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1].eventName, "12001");
    EXPECT_EQ(log[2].eventName, "task_finish_click");
    // Tests that the flag is present, not its value, which is false.
    EXPECT_TRUE(appGroupDefaults().object("isAllTasksCompete12001"));

    // Events taken over by a write of their own (a completion's) are not written again at the end.
    {
        Platform::RequestScope request;
        WidgetManager::recordTaskFinishClick();
        auto pending = WidgetManager::requestPendingWidgetBuriedEvents();
        // The write comes before the takeover: should it fail, the assertion leaves the test with
        // the events still pending in the request.
        ASSERT_TRUE(appGroupDefaults().update([&](Platform::PropertyValue::Dictionary& values) {
            return WidgetManager::appendWidgetBuriedEvents(values, pending);
        }));
        WidgetManager::takeOverRequestPendingWidgetBuriedEvents();
    }
    // Without the takeover the request's end would write again, giving 3 renames and 5 events.
    EXPECT_EQ(renames.count, 2);
    EXPECT_EQ(events().size(), 4u);
}

TEST(WidgetEventLog, ARequestTellsOnceThatItsEventsAreDroppedByAnUndecodableLog) {
    testing::TestEnvironment environment;
    const std::string withoutSkinId = R"([{"eventId":5,"updateTime":5,"eventName":"12001","status":0}])";
    storeLog(withoutSkinId);
    Platform::Console::Capture console;
    {
        Platform::RequestScope request;
        WidgetManager::recordTaskFinishClick();
        EXPECT_EQ(storedLog(), withoutSkinId);
    }
    EXPECT_EQ(storedLog(), withoutSkinId);
    // The deferred append runs for the read inside the request and again at its end, failing both
    // times; the shared lossReported flag keeps that to one line.
    EXPECT_EQ(console.lines().size(), 1u);
}

TEST(WidgetReload, TaskDisplayWidgetsAreReloadedOncePerKindInTableOrder) {
    testing::TestEnvironment environment;
    auto& center = Platform::WidgetKit::WidgetCenter::shared();
    // The center is shared by the process, so requests left from earlier are drained before
    // counting.
    center.takeRequests();
    WidgetManager::reloadTaskDisplayWidgets();
    auto requests = center.takeRequests();
    ASSERT_EQ(requests.size(), 22u);
    EXPECT_EQ(requests.front().kind, "QuilletSmallWidget");
    EXPECT_EQ(requests[13].kind, "ZuvoLargeMonthNew33002Widget");
    EXPECT_EQ(requests[17].kind, "ZuvoWeekView22002Widget");
    EXPECT_EQ(requests.back().kind, "LockAddTaskWidget");
    // The loop proves agreement with the table, while the count and the literal kinds above pin
    // the table's own content; a change to the table has to update them.
    for (size_t i = 0; i < requests.size(); ++i)
        EXPECT_EQ(requests[i].kind, WidgetManager::taskDisplayWidgetKinds()[i]);

    // An unknown kind is passed on unfiltered, and reloading all is a single request without a
    // kind, not one per kind.
    WidgetManager::reloadWidgetWithKind("NoSuchWidget");
    WidgetManager::reloadAllWidgets();
    EXPECT_EQ(center.takeRequests(),
              (std::vector<Platform::WidgetKit::WidgetCenter::ReloadRequest>{{"NoSuchWidget"}, {std::nullopt}}));
}

}  // namespace
}  // namespace quillet
