#include "Hosts/quillet-watch/WatchHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Hosts/quillet-watch/WatchHostTestSupport.h"

// The watch and the phone as two real programs talking over the socket.
namespace quillet::hosts {
namespace {

using testing::ChildProcess;
using testing::kFirstCreateTime;
using testing::payload;
using testing::WatchHostTest;
using Json = nlohmann::ordered_json;

TEST_F(WatchHostTest, FiveThousandTasksInChunksArriveWholeAndTheReplyNamesWhatThePhoneLacks) {
    // The watch first holds a task the phone will not list and a newer copy of one it will.
    Json seed = Json::parse(payload(1, "watch only", 50, kFirstCreateTime - 1000));
    seed["widgetModelArr"].push_back(Json::parse(payload(1, "newer on the watch", 500))["widgetModelArr"][0]);
    auto first = phone({"--full", write("seed.json", seed.dump())});
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(first->wait(), 0);

    auto full = phone({"--full", write("full.json", payload(5000, "task", 100)), "--chunk-size", "65536"});
    auto watchRun = sync();
    ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
    ASSERT_EQ(full->wait(), 0) << full->err();

    auto summary = Json::parse(watchRun->out());
    EXPECT_EQ(summary["tasks"], 5001);
    EXPECT_EQ(summary["fullSyncReply"]["addedTasks"], Json::array({kFirstCreateTime - 1000}));
    EXPECT_EQ(summary["fullSyncReply"]["updatedTasks"], Json::array({kFirstCreateTime}));
    auto transfers = received(*full);
    ASSERT_FALSE(transfers.empty());
    auto reply = Json::parse(std::string(transfers.back().second));
    EXPECT_EQ(transfers.back().first, "WATCH_UPDATETASK");
    ASSERT_EQ(reply["addedTasks"].size(), 1u);
    EXPECT_EQ(reply["addedTasks"][0]["title"], "watch only 0");
    EXPECT_EQ(reply["updatedTasks"][0]["title"], "newer on the watch 0");
    EXPECT_EQ(reply["updatedTasks"][0]["mediaList"], Json::array());

    auto titles = storedTitles();
    EXPECT_EQ(titles.size(), 5001u);
    EXPECT_EQ(titles[kFirstCreateTime], "newer on the watch 0") << "the newer copy kept its fields";
    EXPECT_EQ(titles[kFirstCreateTime + 4999 * 1000], "task 4999");
}

TEST_F(WatchHostTest, APhoneKilledMidTransferAndSentAgainLeavesOneCopyOfEveryTask) {
    auto watchRun = sync();
    {
        auto killed = phone({"--full", write("old.json", payload(5000, "old", 100)), "--chunk-size", "8192"});
        ASSERT_TRUE(watchRun->waitForError("chunk_index = 5;")) << watchRun->err();
        killed->kill(SIGKILL);
        killed->wait();
    }
    auto again = phone({"--full", write("new.json", payload(5000, "new", 200)), "--chunk-size", "16384"});
    ASSERT_EQ(watchRun->wait(), 0) << watchRun->err();
    ASSERT_EQ(again->wait(), 0) << again->err();

    auto titles = storedTitles();
    EXPECT_EQ(titles.size(), 5000u);
    std::set<std::string> prefixes;
    for (const auto& [createTime, title] : titles) prefixes.insert(title.substr(0, title.find(' ')));
    EXPECT_EQ(prefixes, (std::set<std::string>{"new"})) << "no task of the first transfer is left half-merged";
}

TEST_F(WatchHostTest, EditsMadeWithoutThePhoneReachItInOrderAtTheNextSync) {
    auto first = phone({"--full", write("tasks.json", payload(5, "task", 100))});
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(first->wait(), 0);

    for (int i : {3, 0, 4}) {
        auto edited = run({"edit", "--create-time", std::to_string(kFirstCreateTime + i * 1000), "--title",
                           "edited " + std::to_string(i)});
        EXPECT_EQ(edited["task"]["title"], "edited " + std::to_string(i));
    }

    auto second = phone({});
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(second->wait(), 0);
    std::vector<std::string> edits;
    for (const auto& [key, value] : received(*second)) {
        if (key != "WATCH_UPDATETASK") continue;
        auto response = Json::parse(std::string(value));
        for (const auto& task : response["updatedTasks"]) edits.push_back(task["title"]);
    }
    EXPECT_EQ(edits, (std::vector<std::string>{"edited 3", "edited 0", "edited 4"}));
}

TEST_F(WatchHostTest, BadOptionsAndUnknownTasksExitWithTwo) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"sync"}, {"tasks", "--nope"}, {"--tz", "Mars/Olympus", "tasks"}, {"edit", "--create-time", "42"}}) {
        auto process = watch(args);
        EXPECT_EQ(process->wait(), 2) << args.front() << ": " << process->err();
    }
    auto missing = phone({"--full", (environment.root() / "missing.json").string()});
    EXPECT_EQ(missing->wait(), 2);
}

}  // namespace
}  // namespace quillet::hosts
