/*
 * Exercises the perfect-day store against a real settings suite in a temporary test environment,
 * with an in-memory map standing in for iCloud. Tests put JSON into the suite or the map, call the
 * store, then check both what it returns and what it left in the suite. The static merge functions
 * are tested on plain lists, without a suite. Two tests compare the settings file's attributes
 * before and after a call, which shows that nothing was written even where the values alone would
 * look the same.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayStateStore.h"

#include <gtest/gtest.h>

#include <map>

#include "Platform/Foundation/Files.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Platform::PropertyValue;

// Wraps the text as data rather than as a string, because the store's decoder ignores a setting of
// any other type.
PropertyValue jsonData(const std::string& json) {
    return PropertyValue::Data(json.begin(), json.end());
}

// Uses the same encoder as the rest of the code, so the stored value decodes back to an equal one
// and can be compared directly.
template <typename T>
PropertyValue encoded(const T& value) {
    return jsonData(Platform::JSON::encodeString(value));
}

// An iCloud key-value store held in memory.
class FakeUbiquitousStore : public Platform::UbiquitousKeyValueStore {
public:
    // A missing key gives none, which the store reads as nothing to merge for that key.
    std::optional<PropertyValue> object(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::nullopt : std::optional(it->second);
    }
    // Counts the calls so that a test can tell how often a merge asked for synchronisation.
    bool synchronize() override {
        ++synchronizations;
        return true;
    }
    std::map<std::string, PropertyValue> values;
    int synchronizations = 0;
};

// The optional custom count comes last here so that most calls can leave it out, though it is the
// second field of the struct.
ZVPerfectDayGoalRevision revision(ZVPerfectDayGoal goal, const std::string& day, int64_t updatedAt,
                                  const std::string& id, std::optional<int64_t> lastCustom = std::nullopt) {
    return {goal, lastCustom, day, updatedAt, id};
}

class ZVPerfectDayStateStoreTest : public ::testing::Test {
protected:
    // Must stay declared before the suite: members are initialised in declaration order, and the
    // suite's path comes from this environment's container.
    testing::TestEnvironment environment;
    Platform::UserDefaults& defaults = *Platform::UserDefaults::suite("perfect", environment.container());
    std::shared_ptr<FakeUbiquitousStore> cloud = std::make_shared<FakeUbiquitousStore>();
};

// The revisions are stored newest first, so a lookup relying on stored order would be caught. With
// changes effective on 1 and 10 March, 9 March still gets the first, 10 March itself gets the
// second, and a day before both gets none.
TEST_F(ZVPerfectDayStateStoreTest, GoalRevisionInForce) {
    auto first = revision(ZVPerfectDayGoal::allTasks(), "2024-03-01", 1, "r1");
    auto second = revision(ZVPerfectDayGoal::taskCount(5), "2024-03-10", 2, "r2");
    defaults.set(kPerfectDayGoalRevisionsKey, encoded(std::vector{second, first}));
    ZVPerfectDayStateStore store(defaults);
    EXPECT_EQ(store.goalRevision("2024-03-09"), first);
    EXPECT_EQ(store.goalRevision("2024-03-10"), second);
    EXPECT_EQ(store.goalRevision("2025-01-01"), second);
    EXPECT_EQ(store.goalRevision("2024-02-28"), std::nullopt);
}

// On one effective day the later updatedAt wins, 9 over 5, even though identifier "z" sorts after
// "a". When both times are 9, the greater identifier decides, so "b" beats "a".
TEST_F(ZVPerfectDayStateStoreTest, SameDayRevisionsResolveByTimeThenIdentifier) {
    auto older = revision(ZVPerfectDayGoal::taskCount(2), "2024-03-01", 5, "z");
    auto newer = revision(ZVPerfectDayGoal::taskCount(4), "2024-03-01", 9, "a");
    auto tieA = revision(ZVPerfectDayGoal::taskCount(6), "2024-03-01", 9, "b");
    ZVPerfectDayStateStore store(defaults);
    defaults.set(kPerfectDayGoalRevisionsKey, encoded(std::vector{newer, older}));
    EXPECT_EQ(store.goalRevision("2024-03-01"), newer);
    defaults.set(kPerfectDayGoalRevisionsKey, encoded(std::vector{tieA, newer, older}));
    EXPECT_EQ(store.goalRevision("2024-03-01"), tieA);
}

// Two kinds of unreadable value: data whose JSON lacks a revision's fields, and a plain string
// that is not data at all. Both give none instead of an error.
TEST_F(ZVPerfectDayStateStoreTest, UnreadableRevisionsMeanNone) {
    defaults.set(kPerfectDayGoalRevisionsKey, jsonData(R"([{"goal":"allTasks"}])"));
    EXPECT_EQ(ZVPerfectDayStateStore(defaults).goalRevision("2024-03-01"), std::nullopt);
    defaults.set(kPerfectDayGoalRevisionsKey, "not data");
    EXPECT_EQ(ZVPerfectDayStateStore(defaults).goalRevision("2024-03-01"), std::nullopt);
}

// Days are compared as year-first text, so alphabetical order is date order. With the default day
// at 1 May, 30 April keeps allTasks while 1 May and later days get a task count of 3.
TEST_F(ZVPerfectDayStateStoreTest, DefaultGoalFollowsTheInstallationDay) {
    ZVPerfectDayStateStore store(defaults);
    EXPECT_EQ(store.defaultGoal("2024-05-01"), ZVPerfectDayGoal::allTasks());
    defaults.set(kPerfectDayInstallationDefaultDayKey, "2024-05-01");
    EXPECT_EQ(store.defaultGoal("2024-04-30"), ZVPerfectDayGoal::allTasks());
    EXPECT_EQ(store.defaultGoal("2024-05-01"), ZVPerfectDayGoal::taskCount(3));
    EXPECT_EQ(store.defaultGoal("2025-01-01"), ZVPerfectDayGoal::taskCount(3));
}

TEST(ZVPerfectDayStateStoreLastCustomTaskCount, WalksFromTheNewestRevision) {
    auto older5 = revision(ZVPerfectDayGoal::taskCount(5), "2024-03-01", 1, "a");
    auto newerAll7 = revision(ZVPerfectDayGoal::allTasks(), "2024-03-02", 1, "b", 7);
    auto newerAll = revision(ZVPerfectDayGoal::allTasks(), "2024-03-02", 1, "b");
    auto outOfRange = revision(ZVPerfectDayGoal::taskCount(120), "2024-03-01", 1, "a");
    // The newest revision's goal is allTasks, but it carries a remembered count of 7, which is
    // found before the older 5 is reached.
    EXPECT_EQ(ZVPerfectDayStateStore::lastCustomTaskCount({newerAll7, older5}), 7);
    // Passed oldest first to show that the function orders the list itself. The newest revision
    // has no count to offer, so the walk goes on to 5.
    EXPECT_EQ(ZVPerfectDayStateStore::lastCustomTaskCount({older5, newerAll}), 5);
    // 120 lies outside 1...99 and is skipped rather than clamped to 99.
    EXPECT_EQ(ZVPerfectDayStateStore::lastCustomTaskCount({outOfRange}), std::nullopt);
    EXPECT_EQ(ZVPerfectDayStateStore::lastCustomTaskCount({}), std::nullopt);
}

// On 5 March both sides have time 10 and identifier "x", so the remote count 9 replaces the local
// 2. On 1 March the local time 2 beats the remote 1. The result is sorted by day, although the
// local list starts with the later one.
TEST(ZVPerfectDayStateStoreMerge, GoalRevisionsKeepOnePerDayRemoteWinningTies) {
    auto local = revision(ZVPerfectDayGoal::taskCount(2), "2024-03-05", 10, "x");
    auto remoteSame = revision(ZVPerfectDayGoal::taskCount(9), "2024-03-05", 10, "x");
    auto remoteOlderDay = revision(ZVPerfectDayGoal::allTasks(), "2024-03-01", 1, "y");
    auto localNewer = revision(ZVPerfectDayGoal::taskCount(4), "2024-03-01", 2, "a");
    EXPECT_EQ(ZVPerfectDayStateStore::mergeGoalRevisions({local, localNewer}, {remoteSame, remoteOlderDay}),
              (std::vector{localNewer, remoteSame}));
}

// The two entries for 2 March combine field by field: perfect comes from the remote entry and
// updatedAt 10 from the local one, so the result equals neither input. The entry with an empty day
// is dropped despite its high updatedAt.
TEST(ZVPerfectDayStateStoreMerge, Archive) {
    std::vector<ZVPerfectDayArchiveEntry> local{{"2024-03-02", false, 10}, {"", true, 99}, {"2024-03-01", false, 1}};
    std::vector<ZVPerfectDayArchiveEntry> remote{{"2024-03-02", true, 5}};
    EXPECT_EQ(ZVPerfectDayStateStore::mergeArchive(local, remote),
              (std::vector<ZVPerfectDayArchiveEntry>{{"2024-03-01", false, 1}, {"2024-03-02", true, 10}}));
}

TEST_F(ZVPerfectDayStateStoreTest, CelebrationMergeTakesTheNewerRevision) {
    ZVPerfectDayCelebrationRevision local{true, 10, "l"}, remote{false, 12, "r"};
    ZVPerfectDayStateStore store(defaults, nullptr, cloud);

    // First round: the remote time 12 is later than the local 10, so the suite takes the remote
    // revision and the celebration becomes disabled.
    defaults.set(kPerfectDayCelebrationKey, encoded(local));
    cloud->values[kPerfectDayCelebrationKey] = encoded(remote);
    store.mergeFromUbiquitousStore();
    EXPECT_EQ(store.celebration(defaults), remote);
    EXPECT_EQ(cloud->synchronizations, 1);

    // Second round: at 20 the local revision is now the later one. Comparing the raw stored value,
    // not the decoded one, shows that the merge left it untouched.
    local.updatedAt = 20;
    auto localValue = encoded(local);
    defaults.set(kPerfectDayCelebrationKey, localValue);
    store.mergeFromUbiquitousStore();
    EXPECT_EQ(defaults.object(kPerfectDayCelebrationKey), localValue);
}

TEST_F(ZVPerfectDayStateStoreTest, MergeWritesRemoteRevisionsArchiveAndLastTaskCountLocally) {
    auto remoteRevision = revision(ZVPerfectDayGoal::taskCount(6), "2024-03-05", 3, "r");
    cloud->values[kPerfectDayGoalRevisionsKey] = encoded(std::vector{remoteRevision});
    cloud->values[kPerfectDayArchiveKey] = encoded(std::vector<ZVPerfectDayArchiveEntry>{{"2024-03-04", true, 8}});
    ZVPerfectDayStateStore store(defaults, nullptr, cloud);
    // No explicit merge comes before this: looking up a goal revision itself merges the iCloud
    // values into the suite. The assertions that follow depend on that side effect.
    EXPECT_EQ(store.goalRevision("2024-03-06"), remoteRevision);
    // The merge also derives the last task count from the merged revisions, here 6 from the single
    // remote one.
    EXPECT_EQ(defaults.integer(kPerfectDayLastTaskCountKey), 6);
    EXPECT_EQ(
        ZVPerfectDayStateStore::decodeValue<std::vector<ZVPerfectDayArchiveEntry>>(kPerfectDayArchiveKey, defaults),
        (std::vector<ZVPerfectDayArchiveEntry>{{"2024-03-04", true, 8}}));

    // Nothing differs any more: a second merge writes nothing.
    auto before = Platform::Files::attributes(defaults.path());
    store.mergeFromUbiquitousStore();
    EXPECT_EQ(Platform::Files::attributes(defaults.path()), before);
}

// The suite deliberately holds two revisions for one day. Had the store tidied the list while
// reading, it would have kept only "s" and recorded a last task count of 7; unchanged attributes
// and the absent count show that it did neither.
TEST_F(ZVPerfectDayStateStoreTest, WithoutAnICloudStoreNothingIsWritten) {
    defaults.set(kPerfectDayGoalRevisionsKey,
                 encoded(std::vector{revision(ZVPerfectDayGoal::taskCount(5), "2024-03-05", 1, "r"),
                                     revision(ZVPerfectDayGoal::taskCount(7), "2024-03-05", 2, "s")}));
    auto before = Platform::Files::attributes(defaults.path());
    ZVPerfectDayStateStore store(defaults);
    store.mergeFromUbiquitousStore();
    store.goalRevision("2024-03-05");
    store.celebration(defaults);
    EXPECT_EQ(Platform::Files::attributes(defaults.path()), before);
    EXPECT_FALSE(defaults.object(kPerfectDayLastTaskCountKey));
}

// Saving applies the merge rules within a single list. Of the two revisions for 5 March only "b",
// changed later, survives, and the result is sorted by day.
TEST_F(ZVPerfectDayStateStoreTest, SavingNormalisesTheLists) {
    ZVPerfectDayStateStore store(defaults);
    auto a = revision(ZVPerfectDayGoal::taskCount(5), "2024-03-05", 1, "a");
    auto b = revision(ZVPerfectDayGoal::allTasks(), "2024-03-05", 2, "b");
    auto c = revision(ZVPerfectDayGoal::taskCount(8), "2024-03-01", 1, "c");
    store.saveGoalRevisions({a, b, c});
    EXPECT_EQ(ZVPerfectDayStateStore::decodeValue<std::vector<ZVPerfectDayGoalRevision>>(kPerfectDayGoalRevisionsKey,
                                                                                         defaults),
              (std::vector{c, b}));
    // The count comes from the reduced list: "b" is allTasks without a remembered count, so the
    // walk reaches "c" and its 8. The 5 of the discarded "a" no longer counts.
    EXPECT_EQ(defaults.integer(kPerfectDayLastTaskCountKey), 8);

    // The duplicate entries for 2 March become perfect with updatedAt 1: the flag comes from the
    // second entry and the time from the first.
    store.saveArchive({{"2024-03-02", false, 1}, {"2024-03-01", true, 1}, {"2024-03-02", true, 0}});
    EXPECT_EQ(
        ZVPerfectDayStateStore::decodeValue<std::vector<ZVPerfectDayArchiveEntry>>(kPerfectDayArchiveKey, defaults),
        (std::vector<ZVPerfectDayArchiveEntry>{{"2024-03-01", true, 1}, {"2024-03-02", true, 1}}));
}

}  // namespace
}  // namespace quillet
