/*
 * Runs the snapshot coordinator against real state and lock files in the test environment's
 * container. The fixture builds one coordinator over that directory, and each check reads the
 * state file back as JSON or as raw bytes instead of asking the coordinator. Between them the
 * tests cover the order of writing and applying, the merging of dirty files and month demands, the
 * release of the locks after a failure, and the refusal to touch a state that cannot be decoded.
 * The last test lets several child processes write to the same container at once.
 */
#include "QuilletCore/TaskRulesCore/ZVMacWidgetSnapshotCoordinator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/Files.h"
#include "QuilletCore/TaskRulesCore/CrossProcessTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

// Eight distinct names, which is the count the first test expects in dirtyFiles.
const std::vector<std::string> kTaskDocuments = {"widgetTaskJson.json",
                                                 "widgetTodayTaskJson.json",
                                                 "widgetTodayAndFutureTaskJson.json",
                                                 "widget30TaskJson.json",
                                                 "widgetMonthTaskJson.json",
                                                 "widgetV394Projection.json",
                                                 "widgetMonth33002SourceJson.json",
                                                 "widgetMonth33002FinalManifest.json"};
// These two names are also the last two of kTaskDocuments.
const std::vector<std::string> kMonthDocuments = {"widgetMonth33002SourceJson.json",
                                                  "widgetMonth33002FinalManifest.json"};

class ZVMacWidgetSnapshotCoordinatorTest : public ::testing::Test {
protected:
    std::filesystem::path stateFile() const { return environment.container() / kMacWidgetSnapshotStateFileName; }
    std::filesystem::path lockFile() const { return environment.container() / kMacWidgetSnapshotLockFileName; }
    // Needs an existing, parsable state file: value() throws on a missing one, whereas
    // stateBytes() turns that case into an empty text.
    nlohmann::json state() const { return nlohmann::json::parse(Platform::Files::read(stateFile()).value()); }
    std::string stateBytes() const { return Platform::Files::read(stateFile()).value_or(""); }

    // Must stay declared before the coordinator, because members are initialized in declaration
    // order and the coordinator's initializer asks the environment for its container.
    testing::TestEnvironment environment;
    ZVMacWidgetSnapshotCoordinator coordinator{environment.container()};
};

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, RecordMutationCreatesTheStateBeforeApplying) {
    bool sawState = false;
    // The file's existence is sampled inside apply, since a check after the call could not tell
    // whether the state was written before or after apply ran.
    EXPECT_TRUE(coordinator.recordMutation(kTaskDocuments, [&] {
        sawState = std::filesystem::exists(stateFile());
        return true;
    }));
    EXPECT_TRUE(sawState);
    auto json = state();
    // An uppercase version 4 UUID: the third group starts with the version digit 4 and the fourth
    // with one of 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(json["epoch"].get<std::string>(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
    EXPECT_EQ(json["requests"], nlohmann::json::object());
    EXPECT_EQ(json["dirtyFiles"].size(), 8u);
    // An unset optional is left out of the JSON altogether, not written as null.
    EXPECT_FALSE(json.contains("monthDemands"));

    auto firstEpoch = json["epoch"];
    // A false from apply is handed back as the result, but the state has been written by then, so
    // the epoch still changes. The same eight names join a set and the count stays at 8.
    EXPECT_FALSE(coordinator.recordMutation(kTaskDocuments, [] { return false; }));
    EXPECT_NE(state()["epoch"], firstEpoch);
    EXPECT_EQ(state()["dirtyFiles"].size(), 8u);

    // The lock file exists only to be locked, so it stays empty. The mask 0777 strips the file
    // type bits and leaves the permissions, which must be read and write for the owner alone.
    struct stat info {};
    ASSERT_EQ(::stat(lockFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, AnApplyThatThrowsKeepsTheStateAndReleasesTheLocks) {
    // The exception reaches the caller with its own type, not wrapped in a Platform::Error.
    EXPECT_THROW(coordinator.recordMutation({"widgetTaskJson.json"}, []() -> bool { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(state()["dirtyFiles"], nlohmann::json::array({"widgetTaskJson.json"}));
    EXPECT_FALSE(testing::isFileLocked(lockFile()));
    // The process lock is free again: the next operation goes through.
    EXPECT_TRUE(coordinator.recordMutation({"widgetMonthTaskJson.json"}, [] { return true; }));
    // Two names prove that the entry recorded before the throw was kept and the second one added
    // to it.
    EXPECT_EQ(state()["dirtyFiles"].size(), 2u);
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, KeepsRequestsAndDropsUnknownKeys) {
    // The repeated "x" collapses when the list is decoded into a set, and a set is written back in
    // sorted order, which gives exactly ["x","y"] after the mutation.
    environment.writeFile(kMacWidgetSnapshotStateFileName,
                          R"({"epoch":"E","requests":{"a":"1","b":"2"},"dirtyFiles":["x","x"],"other":true})");
    EXPECT_TRUE(coordinator.recordMutation({"y"}, [] { return true; }));
    auto json = state();
    EXPECT_EQ(json["requests"], (nlohmann::json{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(json["dirtyFiles"], nlohmann::json::array({"x", "y"}));
    EXPECT_FALSE(json.contains("other"));
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, AnUndecodableStateFailsBothOperationsUntouched) {
    std::string oversize = R"({"epoch":"E","requests":{},"dirtyFiles":[]})";
    // Padding with spaces keeps the JSON itself well formed, so the one byte above the limit is
    // what makes this state unacceptable.
    oversize.resize(kMaxMacWidgetSnapshotStateBytes + 1, ' ');
    // After the oversize text come a missing dirtyFiles, requests and epoch in turn, a request
    // whose value is a number, a month demand without its other required members, and a text cut
    // off in the middle.
    const std::string states[] = {
        oversize,
        R"({"epoch":"E","requests":{}})",
        R"({"epoch":"E","dirtyFiles":[]})",
        R"({"requests":{},"dirtyFiles":[]})",
        R"({"epoch":"E","requests":{"a":1},"dirtyFiles":[]})",
        R"({"epoch":"E","requests":{},"dirtyFiles":[],"monthDemands":{"0|":{"category":""}}})",
        R"({"epoch":"E","requests":{},"dirtyF)",
    };
    for (const auto& bytes : states) {
        environment.writeFile(kMacWidgetSnapshotStateFileName, bytes);
        bool applied = false;
        EXPECT_THROW(coordinator.recordMutation(kTaskDocuments,
                                                [&] {
                                                    applied = true;
                                                    return true;
                                                }),
                     Platform::Error)
            << bytes;
        EXPECT_THROW(coordinator.registerMonthDemand("", false, 0, kMonthDocuments), Platform::Error) << bytes;
        EXPECT_FALSE(applied);
        // Comparing bytes shows that a failed operation neither repairs nor resets the state; the
        // lock must be free again as well.
        EXPECT_EQ(stateBytes(), bytes);
        EXPECT_FALSE(testing::isFileLocked(lockFile()));
    }
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, RegisterMonthDemand) {
    // An empty category is a valid demand and is stored under the key "0|".
    EXPECT_TRUE(coordinator.registerMonthDemand("", false, 0, kMonthDocuments));
    auto json = state();
    EXPECT_EQ(json["monthDemands"],
              (nlohmann::json{{"0|", {{"category", ""}, {"showCompleted", false}, {"offset", 0}}}}));
    EXPECT_EQ(json["dirtyFiles"].size(), 2u);

    // Equal bytes also prove that no write took place, because a write would have renewed the
    // epoch.
    auto before = stateBytes();
    EXPECT_FALSE(coordinator.registerMonthDemand("", false, 0, kMonthDocuments));
    EXPECT_EQ(stateBytes(), before);

    // The offset is not part of the key, so -3 replaces the 0 stored under "0|" and the map keeps
    // one entry. The new file name brings dirtyFiles from 2 to 3.
    EXPECT_TRUE(coordinator.registerMonthDemand("", false, -3, {"other.json"}));
    json = state();
    EXPECT_EQ(json["monthDemands"]["0|"]["offset"], -3);
    EXPECT_EQ(json["monthDemands"].size(), 1u);
    EXPECT_NE(json["epoch"], nlohmann::json::parse(before)["epoch"]);
    EXPECT_EQ(json["dirtyFiles"].size(), 3u);

    // Another category and flag give the key "1|Work", which is added beside "0|".
    EXPECT_TRUE(coordinator.registerMonthDemand("Work", true, 1, kMonthDocuments));
    EXPECT_EQ(state()["monthDemands"]["1|Work"]["category"], "Work");
    EXPECT_EQ(state()["monthDemands"].size(), 2u);
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, Failures) {
    ZVMacWidgetSnapshotCoordinator withoutContainer(std::nullopt);
    for (auto operation : std::vector<std::function<void()>>{
             [&] { withoutContainer.recordMutation(kTaskDocuments, [] { return true; }); },
             [&] { withoutContainer.registerMonthDemand("", false, 0, kMonthDocuments); }}) {
        try {
            operation();
            // Reached only when nothing was thrown; ADD_FAILURE records the failure without ending
            // the test, so the second operation is still tried.
            ADD_FAILURE() << "no error";
        } catch (const Platform::Error& error) {
            EXPECT_EQ(error.domain, "ZVMacWidgetSnapshot");
            EXPECT_EQ(error.code, 1);
            EXPECT_EQ(error.description, "App Group is unavailable");
        }
    }

    // A link planted at the lock file is refused, and nothing is created where it points.
    auto outside = environment.root() / "outside.lock";
    // The link's target does not exist, so following it while creating the lock file would make
    // outside.lock appear. ELOOP is what POSIX open reports when told not to follow a link.
    std::filesystem::create_symlink(outside, lockFile());
    try {
        coordinator.recordMutation(kTaskDocuments, [] { return true; });
        ADD_FAILURE() << "no error";
    } catch (const Platform::Error& error) {
        EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
        EXPECT_EQ(error.code, ELOOP);
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // Locking comes before any access to the state, so a failed lock leaves no state file behind.
    EXPECT_FALSE(std::filesystem::exists(stateFile()));

    // A directory that is set but absent is a different failure from no directory: the system's
    // ENOENT comes through, and not the coordinator's own error.
    ZVMacWidgetSnapshotCoordinator missingDirectory(environment.container() / "missing");
    try {
        missingDirectory.recordMutation(kTaskDocuments, [] { return true; });
        ADD_FAILURE() << "no error";
    } catch (const Platform::Error& error) {
        EXPECT_EQ(error.domain, "NSPOSIXErrorDomain");
        EXPECT_EQ(error.code, ENOENT);
    }
}

TEST_F(ZVMacWidgetSnapshotCoordinatorTest, ConcurrentProcessesKeepEveryDirtyFile) {
    constexpr int kProcesses = 4;
    constexpr int kMutationsEach = 10;
    auto statuses = testing::runInChildren(kProcesses, [&](int process) {
        for (int i = 0; i < kMutationsEach; ++i) {
            // Names run from "0-0.json" to "3-9.json" and never repeat, so 4 * 10 = 40 entries
            // must remain. If two processes read the same state before either wrote it, one name
            // would be lost and the count would fall short.
            auto name = std::to_string(process) + "-" + std::to_string(i) + ".json";
            coordinator.recordMutation({name}, [] { return true; });
        }
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));
    EXPECT_EQ(state()["dirtyFiles"].size(), size_t(kProcesses * kMutationsEach));
}

}  // namespace
}  // namespace quillet
