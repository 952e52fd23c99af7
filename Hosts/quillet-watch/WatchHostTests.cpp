#include "Hosts/quillet-watch/WatchHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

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
    std::unique_ptr<ChildProcess> watchRun;
    {
        auto killed = phone({"--full", write("old.json", payload(5000, "old", 100)), "--chunk-size", "8192"});
        watchRun = sync();  // it stays for the phone that comes after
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

// The watch killed (SIGKILL) at moments spread over the merge of a full sync of 2,000 tasks (two batches) into a
// store that holds them in an older state: afterwards the store holds every task as before or every task as after,
// never a mix, and a sync after the kills completes.
TEST_F(WatchHostTest, AFullSyncKilledAtAnyMomentLeavesEveryTaskAsBeforeOrAsAfter) {
    constexpr int kTasks = 2000;
    constexpr int kKills = 4;
    // The payload in one transfer, so that its merge begins as soon as the watch reports it.
    auto serve = [&](const std::string& name, const std::string& prefix, int64_t updateTime) {
        return phone(
            {"--full", write(name, payload(kTasks, prefix, updateTime)).string(), "--chunk-size", "268435456"});
    };
    const std::string arrived = "processed_data = ";
    // "old" or "new": the one state of every task; fails on a mix or a task lost.
    auto state = [&]() -> std::string {
        auto titles = storedTitles();
        std::set<std::string> prefixes;
        for (const auto& [createTime, title] : titles) prefixes.insert(title.substr(0, title.find(' ')));
        EXPECT_EQ(titles.size(), size_t(kTasks));
        EXPECT_EQ(prefixes.size(), 1u) << "a mix of states";
        return prefixes.size() == 1 ? *prefixes.begin() : "mixed";
    };

    // The first sync fills the store and tells how long a merge and what follows it take here.
    auto seed = serve("old.json", "old", 100);
    auto first = sync();
    ASSERT_TRUE(first->waitForError(arrived)) << first->err();
    auto arrival = std::chrono::steady_clock::now();
    ASSERT_EQ(first->wait(), 0) << first->err();
    auto window = (std::chrono::steady_clock::now() - arrival) * 5 / 4;
    ASSERT_EQ(seed->wait(), 0) << seed->err();
    const auto seeded = environment.root() / "seeded";
    std::filesystem::copy(store, seeded, std::filesystem::copy_options::recursive);

    const auto randomSeed = std::random_device()();
    std::mt19937 random(randomSeed);
    std::uniform_real_distribution<double> within(0, 1);
    for (int kill = 0; kill < kKills; ++kill) {
        // One moment in each quarter of the window.
        auto moment =
            std::chrono::duration_cast<std::chrono::microseconds>(window * ((kill + within(random)) / kKills));
        SCOPED_TRACE("seed " + std::to_string(randomSeed) + ", kill at " + std::to_string(moment.count()) + " µs");
        std::filesystem::remove_all(store);
        std::filesystem::copy(seeded, store, std::filesystem::copy_options::recursive);
        auto server = serve("new.json", "new", 200);
        auto killed = sync();
        ASSERT_TRUE(killed->waitForError(arrived)) << killed->err();
        std::this_thread::sleep_for(moment);
        killed->kill(SIGKILL);
        killed->wait();
        server->kill(SIGKILL);
        server->wait();
        state();
    }

    auto again = serve("new.json", "new", 200);
    auto finished = sync();
    ASSERT_EQ(finished->wait(), 0) << finished->err();
    ASSERT_EQ(again->wait(), 0) << again->err();
    EXPECT_EQ(state(), "new") << "the store a kill left takes the next sync";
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

// Status 1 is for a peer or a lock the host waited for: a store that another process holds, and a phone that
// never answers (said once on stderr while the watch waits for it).
TEST_F(WatchHostTest, AStoreOrPhoneThatDoesNotComeExitsWithOne) {
    leaveDeadSocket();
    auto holder = watch({"sync", "--phone", socket.string(), "--timeout", "60"});
    ASSERT_TRUE(holder->waitForError("waiting up to 60 s for the phone at " + socket.string())) << holder->err();
    auto second = watch({"tasks"});
    EXPECT_EQ(second->wait(), 1) << "the store is in use";
    EXPECT_NE(second->err().find("another process has"), std::string::npos) << second->err();
    holder->kill(SIGKILL);
    holder->wait();

    auto waiting = watch({"sync", "--phone", socket.string(), "--timeout", "2"});
    EXPECT_EQ(waiting->wait(), 1);
    const auto err = waiting->err();
    EXPECT_NE(err.find("waiting up to 2 s for the phone at " + socket.string()), std::string::npos) << err;
    EXPECT_EQ(err.find("waiting up to"), err.rfind("waiting up to")) << "said once: " << err;
    EXPECT_NE(err.find("did not answer within 2 s"), std::string::npos) << err;

    auto action = watch({"collapse", "--section", "1", "--phone", socket.string(), "--timeout", "1"});
    EXPECT_EQ(action->wait(), 1) << action->err();
}

// The watch and the phone read nothing in the app group's container: they make no copy of the sample.
TEST_F(WatchHostTest, TheWatchAndThePhoneMakeNoSampleCopy) {
    const auto state = environment.root() / "state";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    auto tasks = watch({"tasks"});
    auto notASocket = write("file", "x");
    auto refused = std::make_unique<ChildProcess>(
        std::vector<std::string>{QUILLET_PHONE_EXECUTABLE, "serve", "--socket", notASocket.string()});
    ::unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(tasks->wait(), 0) << tasks->err();
    EXPECT_EQ(refused->wait(), 2) << refused->err();
    EXPECT_FALSE(std::filesystem::exists(state / "quillet" / "sample-container"));
}

// A --phone that names no socket is refused at once, naming the path and what is there, not waited on.
TEST_F(WatchHostTest, APhoneOptionThatNamesNoSocketIsRefusedAtOnce) {
    auto file = write("phone.json", "{}");
    std::filesystem::create_directory(environment.root() / "phone.d");
    struct Case {
        std::filesystem::path path;
        std::string said;
    } cases[] = {
        {file, " is a regular file, not a socket"},
        {environment.root() / "phone.d", " is a directory, not a socket"},
        {environment.root() / "missing.sock", ": nothing is there (no phone serves on it)"},
    };
    for (const auto& c : cases) {
        for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
                 {"sync", "--phone", c.path.string(), "--timeout", "60"},
                 {"collapse", "--section", "1", "--phone", c.path.string(), "--timeout", "60"}}) {
            auto started = std::chrono::steady_clock::now();
            auto process = watch(args);
            EXPECT_EQ(process->wait(), 2) << args[0] << " " << c.path;
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30)) << "not waited on";
            EXPECT_NE(process->err().find("quillet-watch: --phone " + c.path.string() + c.said), std::string::npos)
                << process->err();
        }
    }
}

// A document that is not what its option must send is refused before the phone listens, naming it and its fault.
TEST_F(WatchHostTest, ThePhoneRefusesADocumentOfTheWrongShapeBeforeServing) {
    auto categories = write("categories.json", R"({"widgetModelArr": [{"categoryName": "Work"}]})");
    auto tasks = write("tasks.json", payload(1, "task", 100));
    struct Case {
        const char* option;
        std::filesystem::path file;
        std::string fault;
    } cases[] = {
        {"--full", write("empty.json", ""), "it is empty"},
        {"--full",
         write("binary.json", std::string("\x7f"
                                          "ELF\x02\x01\0\0",
                                          8)),
         "it is not JSON"},
        {"--full", categories, "task 0 of \"widgetModelArr\" has no \"createTime\""},
        {"--categories", tasks, "record 0 of \"widgetModelArr\" has a \"createTime\": a task, not a category"},
        {"--update", tasks, "it has neither \"addedTasks\" nor \"updatedTasks\""},
    };
    for (const auto& c : cases) {
        auto refused = phone({c.option, c.file.string()});
        EXPECT_EQ(refused->wait(), 2) << c.option << " " << c.file;
        EXPECT_EQ(refused->out(), "") << "it never listened";
        EXPECT_FALSE(std::filesystem::exists(socket));
        EXPECT_NE(refused->err().find("quillet-phone: " + std::string(c.option) + " " + c.file.string() +
                                      ": not a document the phone sends: " + c.fault),
                  std::string::npos)
            << refused->err();
    }
    // With a byte-order mark first, a sound document is served.
    auto marked = phone({"--full", write("marked.json", "\xEF\xBB\xBF" + payload(2, "task", 100)).string()});
    ASSERT_EQ(sync()->wait(), 0);
    ASSERT_EQ(marked->wait(), 0);
    EXPECT_EQ(storedTitles().size(), 2u);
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
