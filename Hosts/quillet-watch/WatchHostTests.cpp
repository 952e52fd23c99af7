#include "Hosts/quillet-watch/WatchHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "Hosts/quillet-watch/ChildProcess.h"
#include "Platform/Store/PersistentContainer.h"
#include "ZuvoWatch/WatchDataSync/WatchTaskModel.h"
#include "testing/TestEnvironment.h"

// The watch and the phone as two real programs talking over the socket.
namespace quillet::hosts {
namespace {

using testing::ChildProcess;
using Json = nlohmann::ordered_json;

constexpr int64_t kFirstCreateTime = 1772323200000;

// A task list document of count tasks, titled with the prefix, updated at updateTime.
std::string payload(int count, const std::string& prefix, int64_t updateTime,
                    int64_t firstCreateTime = kFirstCreateTime) {
    Json tasks = Json::array();
    for (int i = 0; i < count; ++i) {
        tasks.push_back({{"title", prefix + " " + std::to_string(i)},
                         {"createTime", firstCreateTime + i * 1000},
                         {"updateTime", updateTime},
                         {"triggerTime", 1773568800 + i * 600},
                         {"categoryName", i % 3 ? "Work" : "Personal"},
                         {"subTaskList", Json::array({{{"subTaskText", "step"}, {"index", 0}}})},
                         {"repeatCondition", {{"repeatType", i % 6}}}});
    }
    return Json{{"widgetModelArr", tasks}}.dump();
}

class WatchHostTest : public ::testing::Test {
protected:
    quillet::testing::TestEnvironment environment;
    std::filesystem::path socket = environment.root() / "phone.sock";
    std::filesystem::path store = environment.root() / "watch";

    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        auto path = environment.root() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::unique_ptr<ChildProcess> phone(std::vector<std::string> args) {
        args.insert(args.begin(), {QUILLET_PHONE_EXECUTABLE, "serve", "--socket", socket.string()});
        return std::make_unique<ChildProcess>(args);
    }
    std::unique_ptr<ChildProcess> watch(std::vector<std::string> args) {
        args.insert(args.begin(),
                    {QUILLET_WATCH_EXECUTABLE, "--now", "2026-03-15T09:30:00", "--store", store.string()});
        return std::make_unique<ChildProcess>(args);
    }
    std::unique_ptr<ChildProcess> sync() { return watch({"sync", "--phone", socket.string()}); }
    // A watch command that must succeed; its JSON.
    Json run(std::vector<std::string> args) {
        auto process = watch(std::move(args));
        EXPECT_EQ(process->wait(), 0) << process->err();
        return Json::parse(process->out());
    }
    // The transfers the phone printed, by their one key, in order.
    static std::vector<std::pair<std::string, Json>> received(ChildProcess& phone) {
        std::vector<std::pair<std::string, Json>> out;
        std::istringstream lines(phone.out());
        for (std::string line; std::getline(lines, line);) {
            auto event = Json::parse(line);
            if (event["event"] != "userInfo") continue;
            for (auto& [key, value] : event["userInfo"].items()) out.emplace_back(key, value);
        }
        return out;
    }
    // createTime to title of every task in the watch's store, read beside the program; fails on a createTime
    // stored twice.
    std::map<int64_t, std::string> storedTitles() {
        Platform::Store::PersistentContainer container(
            watchTaskModel(), {.directory = store / "Library" / "Application Support", .readOnly = true});
        EXPECT_FALSE(container.loadPersistentStores());
        std::map<int64_t, std::string> titles;
        for (const auto& task : container.newBackgroundContext()->fetch(ZVWTaskModel::fetchRequest())) {
            const auto& v = task->values();
            EXPECT_TRUE(titles.emplace(v.createTime, v.title.value_or("")).second) << "stored twice: " << v.createTime;
        }
        return titles;
    }
};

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
