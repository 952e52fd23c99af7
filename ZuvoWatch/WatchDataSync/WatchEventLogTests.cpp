/*
 * Runs the watch's event log against a store and a session set up by WatchEnvironment, moving the
 * environment's fixed clock to cross days. The first test follows events from recording through
 * queuing to being marked sent, the second pins the purge's cutoff, and the third makes a save
 * fail by locking the database. Rows and queued transfers are read back as strings by events() and
 * sentTexts(), so that a whole state compares in one expectation.
 */
#include "ZuvoWatch/WatchDataSync/WatchEventLog.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchSettings.h"
#include "ZuvoWatch/WatchDataSync/WatchTestSupport.h"

namespace quillet {
namespace {

using testing::WatchEnvironment;

class WatchEventLogTest : public ::testing::Test {
protected:
    WatchEnvironment watch;
    // Members are initialised in declaration order, so watch is in place before
    // persistentContainer() reads the current environment.
    std::shared_ptr<Platform::Store::ObjectContext> view = persistentContainer()->viewContext();

    // "name:status:updateTime" of every stored event.
    std::vector<std::string> events() {
        std::vector<std::string> out;
        for (const auto& e : watch.context()->fetch(WatchBuriedTable::fetchRequest())) {
            const auto& v = e->values();
            out.push_back(v.eventName.value_or("-") + ":" + std::to_string(v.status) + ":" +
                          std::to_string(v.updateTime));
        }
        return out;
    }
    std::vector<std::string> sentTexts() {
        std::vector<std::string> out;
        for (const auto& userInfo : watch.watchSession->outstandingUserInfoTransfers()) {
            // at() throws when the key is absent, so a transfer without "TRACK_EVENT" fails the
            // test instead of being passed over.
            out.push_back(*userInfo.at("TRACK_EVENT").get<std::string>());
        }
        return out;
    }
};

TEST_F(WatchEventLogTest, EventsAreSentOnceADayAndMarkedOnlyOnceQueued) {
    int64_t now = watch.environment.env().now().seconds();
    view->performAndWait([&] {
        recordWatchEvent("a", *view);
        // A row without a name still takes part in the send: it adds a bar with nothing after it,
        // hence "|a||b" below.
        auto unnamed = view->insert<WatchBuriedTable>();
        view->save();
        recordWatchEvent("b", *view);
    });
    EXPECT_EQ(events(),
              (std::vector<std::string>{"a:0:" + std::to_string(now), "-:0:0", "b:0:" + std::to_string(now)}));

    watch.environment.env().fixedNow = Platform::Date{double(now) + 0.5};  // halves round away from zero
    view->performAndWait([&] { dailySendAndCleanIfNeeded(*view); });
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"|a||b"}));
    // Marking sets the status from 0 to 1 and replaces the recording time with the sending time,
    // from which the purge later counts the week.
    EXPECT_EQ(events()[0], "a:1:" + std::to_string(now + 1));
    EXPECT_TRUE(watchStandardDefaults()->object(kLastWatchSyncDateKey));

    view->performAndWait([&] {
        recordWatchEvent("c", *view);
        dailySendAndCleanIfNeeded(*view);  // the same day: nothing
    });
    // "c" came after the day's send, so it waits unsent and goes out alone in the next day's
    // transfer.
    EXPECT_EQ(sentTexts().size(), 1u);

    watch.environment.env().fixedNow = Platform::Date{double(now) + 86400};
    view->performAndWait([&] { dailySendAndCleanIfNeeded(*view); });
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"|a||b", "|c"}));
    watch.environment.env().fixedNow = Platform::Date{double(now) + 2 * 86400};
    view->performAndWait([&] { dailySendAndCleanIfNeeded(*view); });
    EXPECT_EQ(sentTexts(), (std::vector<std::string>{"|a||b", "|c", ""})) << "the key is sent even with no event";

    Platform::Connectivity::Session::setDefaultSession(nullptr);
    watch.environment.env().fixedNow = Platform::Date{double(now) + 3 * 86400};
    view->performAndWait([&] {
        recordWatchEvent("unsent", *view);
        dailySendAndCleanIfNeeded(*view);
    });
    EXPECT_EQ(events().back(), "unsent:0:" + std::to_string(now + 3 * 86400)) << "without a link nothing is marked";
}

TEST_F(WatchEventLogTest, PurgeRemovesEventsSentBeforeTheWeekCutoff) {
    // Ten hours back is midnight only while the environment's clock starts at 10:00; 604800
    // seconds are seven days.
    int64_t startOfToday = watch.environment.env().now().seconds() - 10 * 3600;
    int64_t cutoff = startOfToday - 604800;
    view->performAndWait([&] {
        // "old" lies one second before the cutoff and goes; "edge" lies exactly on it and stays,
        // so the comparison is strict. "unsent" is older than both but has status 0, which
        // protects it.
        for (auto [name, status, updateTime] : {std::tuple{"old", 1, cutoff - 1},
                                                {"edge", 1, cutoff},
                                                {"today", 1, startOfToday},
                                                {"unsent", 0, cutoff - 10}}) {
            WatchBuriedValues values;
            values.eventName = name;
            values.status = status;
            values.updateTime = updateTime;
            view->insert<WatchBuriedTable>()->update([&](WatchBuriedValues& v) { v = values; });
        }
        view->save();
        purgeSentWatchEvents(*view);
    });
    auto left = events();
    EXPECT_EQ(left.size(), 3u);
    for (const auto& e : left) EXPECT_FALSE(e.starts_with("old:")) << e;
}

TEST_F(WatchEventLogTest, AFailedSaveLeavesTheEventForTheNextSave) {
    // The short busy timeout makes the blocked save give up after about 20 ms instead of holding
    // up the test.
    Platform::Store::PersistentContainer impatient(
        watchTaskModel(), {.directory = watch.environment.root() / "impatient", .busyTimeoutMs = 20});
    ASSERT_FALSE(impatient.loadPersistentStores());
    auto context = impatient.newBackgroundContext();
    Platform::Console::Capture capture;
    {
        // Another connection holds the write lock while the event is recorded.
        SQLite::Database blocker(impatient.storeURL().string(), SQLite::OPEN_READWRITE);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without a write of its own, and the
        // rollback releases it with the data unchanged.
        blocker.exec("BEGIN IMMEDIATE");
        recordWatchEvent("kept", *context);
        blocker.exec("ROLLBACK");
    }
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.lines()[0].starts_with("❌ 保存 WatchBuriedTable 失败: ")) << capture.lines()[0];
    EXPECT_TRUE(context->hasChanges());
    context->save();
    // A fresh context has no pending rows of its own, so finding the event here shows that it
    // reached the store.
    EXPECT_EQ(impatient.newBackgroundContext()->fetch(WatchBuriedTable::fetchRequest()).size(), 1u);
}

}  // namespace
}  // namespace quillet
