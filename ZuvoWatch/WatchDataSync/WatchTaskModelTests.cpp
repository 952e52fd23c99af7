/*
 * Checks which home-list section a task lands in and how the watch's store opens. The section
 * rules are tried twice: directly on sectionGroupValue with plain numbers, and through context
 * saves, where willSave combines them with todayBounds. Tests that depend on the clock, the zone
 * or the store create a TestEnvironment first, since todayBounds reads the current environment and
 * the store file is expected under that environment's root.
 */
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <set>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Console.h"
#include "ZuvoWatch/WatchDataSync/WatchPersistentContainer.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// On this day the clocks skip an hour, so midnight plus 86400 seconds would be 01:00 on the 30th.
// The task due at 00:30 on the 30th tells the two apart: it is future by calendar arithmetic but
// would count as today with a fixed 24-hour day.
TEST(WatchTaskModel, SectionGroupFollowsTheLocalDayAcrossADaylightSavingChange) {
    testing::TestEnvironment environment;
    environment.env().timeZone = "Europe/Berlin";
    environment.setNow("2026-03-29 12:00:00");  // a 23-hour day
    // Parses in Berlin time explicitly, so the expected instants do not depend on the
    // environment's zone.
    auto at = [&](const char* local) {
        return Platform::DateFormat::parse(local, "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "Europe/Berlin")->seconds();
    };
    struct Case {
        const char* name;
        int64_t trigger;
        bool finished;
        int64_t finish;
        int64_t group;
    } cases[] = {
        {"due yesterday", at("2026-03-28 23:59:59"), false, 0, 0},
        {"due at the start of today", at("2026-03-29 00:00:00"), false, 0, 1},
        {"due late today", at("2026-03-29 23:30:00"), false, 0, 1},
        {"due just after midnight", at("2026-03-30 00:30:00"), false, 0, 2},
        {"finished without a finish time", at("2026-03-30 00:30:00"), true, 0, 2},
        {"finished at the start of today", 0, true, at("2026-03-29 00:00:00"), 3},
        {"finished late today", 0, true, at("2026-03-29 23:59:59"), 3},
        {"finished tomorrow", 0, true, at("2026-03-30 00:00:00"), -1},
        {"finished yesterday", 0, true, at("2026-03-28 23:59:59"), -1},
    };
    auto context = persistentContainer()->newBackgroundContext();
    for (const auto& c : cases) {
        auto task = context->insert<ZVWTaskModel>();
        task->update([&](ZVWTaskValues& v) {
            v.triggerTime = c.trigger;
            v.isFinish = c.finished;
            v.finishTime = c.finish;
            // No section has the value 99, so a matching result must have been written by willSave
            // during the save below.
            v.sectionGroup = 99;
        });
        context->save();
        EXPECT_EQ(task->values().sectionGroup, c.group) << c.name;
    }
}

// The times include the first and last second of a day, both of which must give the same bounds.
// 2026-10-26 00:00:00 directly follows a 25-hour day and must already count as the new 24-hour
// one.
TEST(WatchTaskModel, TodaysBoundsAreOneCalendarDayApart) {
    struct Case {
        const char* zone;
        const char* now;
        int64_t hours;
    } cases[] = {
        {"Europe/Berlin", "2026-03-29 00:00:00", 23}, {"Europe/Berlin", "2026-03-29 23:59:59", 23},
        {"Europe/Berlin", "2026-10-25 12:00:00", 25}, {"Europe/Berlin", "2026-10-26 00:00:00", 24},
        {"UTC", "2026-03-29 12:00:00", 24},
    };
    for (const auto& c : cases) {
        // A new environment for each case, but the day remembered by todayBounds is per thread and
        // outlives it; the cases therefore also show that a remembered day is dropped once clock
        // or zone no longer match.
        testing::TestEnvironment environment;
        environment.env().timeZone = c.zone;
        environment.setNow(c.now);
        auto bounds = todayBounds();
        auto midnight = Platform::DateFormat::parse(std::string(c.now).substr(0, 10) + " 00:00:00",
                                                    "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", c.zone);
        EXPECT_EQ(bounds.todayStart, midnight->seconds()) << c.now;
        EXPECT_EQ(bounds.tomorrowStart - bounds.todayStart, c.hours * 3600) << c.now;
    }
}

// Calls todayBounds three times on one thread, so each later call meets the day remembered by the
// one before. Midnight equals the remembered tomorrowStart, which is exclusive, and so forces a
// new computation.
TEST(WatchTaskModel, TodaysBoundsFollowTheClockAndTheZone) {
    testing::TestEnvironment environment;
    environment.env().timeZone = "Europe/Berlin";
    environment.setNow("2026-03-28 23:59:59");
    auto saturday = todayBounds();
    environment.setNow("2026-03-29 00:00:00");
    auto sunday = todayBounds();
    EXPECT_EQ(sunday.todayStart, saturday.tomorrowStart) << "the next second is the next day";
    EXPECT_EQ(sunday.tomorrowStart - sunday.todayStart, 23 * 3600);
    // Midnight in Berlin is 19:00 on the 28th in New York. The clock has not moved and still lies
    // inside the remembered Berlin day, so only the comparison of zones can bring about the new
    // bounds.
    environment.env().timeZone = "America/New_York";  // the same instant is still Saturday evening there
    auto midnight =
        Platform::DateFormat::parse("2026-03-28 00:00:00", "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "America/New_York");
    EXPECT_EQ(todayBounds().todayStart, midnight->seconds()) << "another zone, another day";
}

// Needs no environment, because sectionGroupValue takes the bounds as arguments. The day is
// half-open: start belongs to it and end, 90000 seconds later, does not. A finish time of -5
// counts as none, so the trigger time decides, and a finish time on an open task is ignored.
TEST(WatchTaskModel, SectionGroupAtTheEdgesOfTheDay) {
    const int64_t start = 1000000, end = 1090000;  // a 25-hour day
    struct Case {
        const char* name;
        ZVWTaskValues task;
        int64_t group;
    } cases[] = {
        {"never dated", {.triggerTime = 0}, 0},
        {"due at the start", {.triggerTime = start}, 1},
        {"due in the last second", {.triggerTime = end - 1}, 1},
        {"due at the next start", {.triggerTime = end}, 2},
        {"finished without a time", {.triggerTime = start, .isFinish = true, .finishTime = -5}, 1},
        {"a finish time left on an open task", {.triggerTime = end, .finishTime = start + 1}, 2},
        {"finished at the start", {.isFinish = true, .finishTime = start}, 3},
        {"finished in the last second", {.isFinish = true, .finishTime = end - 1}, 3},
        {"finished at the next start", {.isFinish = true, .finishTime = end}, -1},
        {"finished earlier", {.isFinish = true, .finishTime = start - 1}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(sectionGroupValue(c.task, start, end), c.group) << c.name;
}

TEST(WatchTaskModel, SectionGroupIsRecomputedInTheSameSaveButNotForADeletion) {
    testing::TestEnvironment environment;
    int64_t now = environment.env().now().seconds();
    auto context = persistentContainer()->newBackgroundContext();
    auto task = context->insert<ZVWTaskModel>();
    // Two whole days either way stay clear of today whatever the time of day, even when a day has
    // 25 hours.
    task->set(&ZVWTaskValues::triggerTime, now - 2 * 86400);
    context->save();
    EXPECT_EQ(task->values().sectionGroup, 0);
    task->set(&ZVWTaskValues::triggerTime, now + 2 * 86400);
    context->save();
    EXPECT_EQ(task->values().sectionGroup, 2);

    // This trigger time would give section 0 if it were recomputed. The section staying at 2 shows
    // that willSave returns early for a deleted object.
    task->set(&ZVWTaskValues::triggerTime, now - 2 * 86400);
    context->deleteObject(task);
    context->save();
    EXPECT_EQ(task->values().sectionGroup, 2);
}

TEST(WatchTaskModel, FetchRequestWithoutPredicateReturnsEveryTask) {
    testing::TestEnvironment environment;
    auto context = persistentContainer()->newBackgroundContext();
    for (int64_t status : {0, 1, 2}) context->insert<ZVWTaskModel>()->set(&ZVWTaskValues::status, status);
    context->save();
    // Reads through a second context, so the tasks are found by way of the save and not in the
    // context that inserted them.
    EXPECT_EQ(persistentContainer()->newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest()).size(), 3u);
}

TEST(WatchPersistentContainer, OneContainerWhateverQueueAsksFirst) {
    testing::TestEnvironment environment;
    std::vector<std::future<Platform::Store::PersistentContainer*>> uses;
    for (int i = 0; i < 8; ++i) {
        // With std::launch::async each call gets its own thread; the default policy could defer
        // them all to get() and run them one after another here.
        uses.push_back(std::async(std::launch::async, [] { return persistentContainer().get(); }));
    }
    std::set<Platform::Store::PersistentContainer*> containers;
    for (auto& use : uses) containers.insert(use.get());
    EXPECT_EQ(containers.size(), 1u);
    EXPECT_EQ(*containers.begin(), persistentContainer().get());
    EXPECT_EQ(persistentContainer()->storeURL(), environment.root() / "support" / "WatchTaskModel.sqlite");
}

TEST(WatchPersistentContainer, AStoreThatCannotBeOpenedIsMovedAsideAndAnEmptyOneStarts) {
    testing::TestEnvironment environment;
    auto support = environment.root() / "support";
    // The file must exist before the first call to persistentContainer() below. The temporary
    // stream closes at the end of the statement, so all 8192 bytes, which are no SQLite database,
    // are written by then.
    std::ofstream(support / "WatchTaskModel.sqlite", std::ios::binary) << std::string(8192, 'x');
    Platform::Console::Capture capture;
    auto container = persistentContainer();
    auto lines = capture.lines();
    // An assertion that ends the test, since the next lines index into the captured output.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("Watch Core Data migration failed: ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Watch store moved aside to ")) << lines[1];

    auto context = container->newBackgroundContext();
    context->insert<ZVWTaskModel>();
    context->save();
    size_t kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(support)) {
        if (entry.path().filename().string().starts_with("WatchTaskModel.sqlite.moved-aside-")) {
            std::ifstream in(entry.path() / "WatchTaskModel.sqlite", std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(bytes, std::string(8192, 'x')) << "kept whole";
            ++kept;
        }
    }
    // Without this count the test would pass even if the loop had found no moved-aside directory.
    EXPECT_EQ(kept, 1u);
}

}  // namespace
}  // namespace quillet
