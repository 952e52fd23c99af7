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

TEST(WatchTaskModel, SectionGroupFollowsTheLocalDayAcrossADaylightSavingChange) {
    testing::TestEnvironment environment;
    environment.env().timeZone = "Europe/Berlin";
    environment.setNow("2026-03-29 12:00:00");  // a 23-hour day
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
            v.sectionGroup = 99;
        });
        context->save();
        EXPECT_EQ(task->values().sectionGroup, c.group) << c.name;
    }
}

TEST(WatchTaskModel, SectionGroupIsRecomputedInTheSameSaveButNotForADeletion) {
    testing::TestEnvironment environment;
    int64_t now = environment.env().now().seconds();
    auto context = persistentContainer()->newBackgroundContext();
    auto task = context->insert<ZVWTaskModel>();
    task->set(&ZVWTaskValues::triggerTime, now - 2 * 86400);
    context->save();
    EXPECT_EQ(task->values().sectionGroup, 0);
    task->set(&ZVWTaskValues::triggerTime, now + 2 * 86400);
    context->save();
    EXPECT_EQ(task->values().sectionGroup, 2);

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
    EXPECT_EQ(persistentContainer()->newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest()).size(), 3u);
}

TEST(WatchPersistentContainer, OneContainerWhateverQueueAsksFirst) {
    testing::TestEnvironment environment;
    std::vector<std::future<Platform::Store::PersistentContainer*>> uses;
    for (int i = 0; i < 8; ++i) {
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
    std::ofstream(support / "WatchTaskModel.sqlite", std::ios::binary) << std::string(8192, 'x');
    Platform::Console::Capture capture;
    auto container = persistentContainer();
    auto lines = capture.lines();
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
    EXPECT_EQ(kept, 1u);
}

}  // namespace
}  // namespace quillet
