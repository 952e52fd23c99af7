/*
 * Checks the pending-completion store through its effects: tests change the list with enqueue and
 * removeCandidates, then read the stored JSON straight from the user defaults and decode it
 * themselves. Most of them share a fixture that puts the defaults suite and the lock file in one
 * temporary container. They cover which entries a new candidate replaces, which ones a removal
 * takes, and what stays behind when the list cannot be read or written. The later tests turn to
 * the lock file: its mode, its fallback location, working without it, and several processes
 * enqueueing at once.
 */
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "Platform/Foundation/Error.h"
#include "QuilletCore/TaskRulesCore/CrossProcessTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using Source = ZVTaskCompletionSource;

// Only the members that decide identity vary between tests. The rest are fixed and agree with each
// other: 1773568800 is 10:00 UTC on 2026-03-15, the day named in localDayIdentifier.
ZVTaskCompletionPendingCandidate candidate(const std::string& id, Source source, int64_t createTime,
                                           int64_t occurrence) {
    return {.candidateIdentifier = id,
            .createTime = createTime,
            .originalTriggerTime = occurrence,
            .completionTimestamp = 1773568800,
            .targetIsFinished = true,
            .localDayIdentifier = "2026-03-15",
            .source = source};
}

// Keeps the list's order, so comparing the result checks position as well as membership.
std::vector<std::string> identifiers(const std::vector<ZVTaskCompletionPendingCandidate>& candidates) {
    std::vector<std::string> ids;
    for (const auto& c : candidates) ids.push_back(c.candidateIdentifier);
    return ids;
}

class ZVTaskCompletionPendingStoreTest : public ::testing::Test {
protected:
    std::filesystem::path lockFile() const { return environment.container() / kPendingCompletionsLockFileName; }
    ZVTaskCompletionPendingStore makeStore() const {
        return ZVTaskCompletionPendingStore(defaults, kPendingCompletionsStorageKey, lockFile());
    }
    // Reads the persisted bytes without going through the store, so a check sees what another
    // reader of the defaults would see. A missing key gives an empty list; bytes that do not
    // decode make value() throw, which fails the test instead of passing for an empty list.
    std::vector<ZVTaskCompletionPendingCandidate> stored() const {
        auto data = defaults.data(kPendingCompletionsStorageKey);
        if (!data) return {};
        return Platform::JSON::decode<std::vector<ZVTaskCompletionPendingCandidate>>(
                   std::string(data->begin(), data->end()), Platform::JSON::Coding::keyed)
            .value();
    }

    // Has to stay declared before defaults, whose initializer calls environment.container();
    // members are initialized in declaration order.
    testing::TestEnvironment environment;
    Platform::UserDefaults& defaults = *Platform::UserDefaults::suite("group.test", environment.container());
};

TEST_F(ZVTaskCompletionPendingStoreTest, EnqueueReplacesTheSameCandidateAtTheEnd) {
    auto store = makeStore();
    store.enqueue(candidate("A", Source::widget, 10, 5));
    store.enqueue(candidate("B", Source::widget, 11, 0));
    store.enqueue(candidate("C", Source::widget, 12, 0));
    // B comes back with another createTime, so only its identifier matches the stored entry. The
    // old B leaves the middle and the new one goes to the end: A, B, C becomes A, C, B.
    store.enqueue(candidate("B", Source::widget, 99, 0));
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_EQ(stored().back().createTime, 99);

    // Same source, task and occurrence as A under a new identifier: A goes, D comes last.
    store.enqueue(candidate("D", Source::widget, 10, 5));
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"C", "B", "D"}));

    // Another source with the same task and occurrence is a different completion.
    store.enqueue(candidate("H", Source::home, 10, 5));
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"C", "B", "D", "H"}));
}

TEST_F(ZVTaskCompletionPendingStoreTest, RemoveByTaskOrByOccurrence) {
    auto store = makeStore();
    // W1 to W3 are three occurrences of task 10. H1 differs from W1 only in source and O1 only in
    // task, so a removal that ignored either one would take too much.
    for (auto c : {candidate("W1", Source::widget, 10, 100), candidate("W2", Source::widget, 10, 200),
                   candidate("W3", Source::widget, 10, 300), candidate("H1", Source::home, 10, 100),
                   candidate("O1", Source::widget, 20, 100)}) {
        store.enqueue(c);
    }
    // With an occurrence given, source, task and occurrence must match together, which leaves only
    // W2 to go.
    store.removeCandidates(Source::widget, 10, 200);
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"W1", "W3", "H1", "O1"}));
    // Without an occurrence, whatever the widget source still holds for task 10 goes: W1 and W3.
    // H1 has the same task but another source and stays.
    store.removeCandidates(Source::widget, 10);
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"H1", "O1"}));
}

TEST_F(ZVTaskCompletionPendingStoreTest, AnEmptyListIsNeverStored) {
    auto store = makeStore();
    // Removing from a list that does not exist must not create the key.
    store.removeCandidates(Source::widget, 10);
    EXPECT_FALSE(defaults.object(kPendingCompletionsStorageKey));
    store.enqueue(candidate("A", Source::widget, 10, 0));
    // Taking out the last candidate removes the key itself, rather than leaving an empty array
    // under it.
    store.removeCandidates(Source::widget, 10, 0);
    EXPECT_FALSE(defaults.object(kPendingCompletionsStorageKey));
}

TEST_F(ZVTaskCompletionPendingStoreTest, AnUndecodableListThrowsAndStaysUntouched) {
    auto good = Platform::JSON::encodeString(std::vector{candidate("A", Source::widget, 10, 0)});
    // The encoded list ends in "}]". Cutting those two characters and appending one more member
    // with a new "}]" keeps the JSON well formed, so decoding fails only because "reconciled" is
    // not a reconciliation state.
    auto bad = good.substr(0, good.size() - 2) + R"(,"widgetReconciliationState":"reconciled"}])";
    Platform::PropertyValue::Data bytes(bad.begin(), bad.end());
    defaults.set(kPendingCompletionsStorageKey, bytes);

    auto store = makeStore();
    EXPECT_THROW(store.enqueue(candidate("B", Source::widget, 11, 0)), Platform::Error);
    EXPECT_THROW(store.removeCandidates(Source::widget, 10), Platform::Error);
    EXPECT_THROW(store.removeCandidates(Source::widget, 10, 0), Platform::Error);
    // Writing after a failed read would replace candidates that were already waiting, so the bytes
    // must be exactly those put in above.
    EXPECT_EQ(defaults.data(kPendingCompletionsStorageKey), bytes);
    // The section was left on the throwing path as on every other.
    EXPECT_FALSE(testing::isFileLocked(lockFile()));
    // A successful try_lock takes the lock, hence the unlock that follows; otherwise later tests
    // in this process would find it held.
    EXPECT_TRUE(pendingCompletionProcessLock().try_lock());
    pendingCompletionProcessLock().unlock();
}

TEST_F(ZVTaskCompletionPendingStoreTest, AListThatCannotBeStoredIsAFailure) {
    // The suite's directory is a file: nothing can be written there.
    environment.writeFile("blocked", "");
    auto& blocked = *Platform::UserDefaults::suite("group.test", environment.container() / "blocked");
    // The lock file stays in the usable container, so the failure comes from storing the list and
    // not from locking.
    ZVTaskCompletionPendingStore store(blocked, kPendingCompletionsStorageKey, lockFile());
    EXPECT_THROW(store.enqueue(candidate("A", Source::widget, 10, 0)), Platform::Error);
}

TEST_F(ZVTaskCompletionPendingStoreTest, TheLockFileIsPrivateAndNeverWritten) {
    auto store = makeStore();
    store.enqueue(candidate("A", Source::widget, 10, 0));
    store.removeCandidates(Source::widget, 10);
    struct stat info{};
    // An assertion, because info starts zeroed: after a failed stat the size check below would
    // pass on a file that does not exist.
    ASSERT_EQ(::stat(lockFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 0);
    // The mask drops the file-type bits and leaves the permissions: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(testing::isFileLocked(lockFile()));
}

TEST_F(ZVTaskCompletionPendingStoreTest, WithoutAUsableLockFileTheProcessLockAloneGuards) {
    // The directory "missing" is not created here, so no lock file can be opened in it. The
    // enqueue must still go through.
    ZVTaskCompletionPendingStore store(defaults, kPendingCompletionsStorageKey,
                                       environment.container() / "missing" / kPendingCompletionsLockFileName);
    store.enqueue(candidate("A", Source::widget, 10, 0));
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"A"}));

    // A link planted at the lock file's path is not followed.
    auto target = environment.root() / "elsewhere";
    // The link's target does not exist. Opening the path with creation allowed and links followed
    // would make that file, which the last check would notice.
    std::filesystem::create_symlink(target, lockFile());
    makeStore().enqueue(candidate("B", Source::widget, 11, 0));
    EXPECT_EQ(identifiers(stored()), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(ZVTaskCompletionPendingStoreTest, DefaultLockFileLocation) {
    EXPECT_EQ(ZVTaskCompletionPendingStore::resolveDefaultLockFileURL(), lockFile());

    // Without the shared container the lock file moves to a per-user directory under the temporary
    // one. For effective user 501 that is "quillet-501".
    environment.removeSharedContainer();
    auto privateDirectory = environment.env().temporaryDirectory / ("quillet-" + std::to_string(::geteuid()));
    EXPECT_EQ(ZVTaskCompletionPendingStore::resolveDefaultLockFileURL(),
              privateDirectory / kPendingCompletionsLockFileName);
    struct stat info{};
    // lstat describes the entry itself, so a link here would not be reported with the mode of the
    // directory it points to.
    ASSERT_EQ(::lstat(privateDirectory.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A directory open to others, or a link in its place, is not used.
    ::chmod(privateDirectory.c_str(), 0777);
    EXPECT_EQ(ZVTaskCompletionPendingStore::resolveDefaultLockFileURL(), std::nullopt);
    // remove refuses a directory with content, so this step also depends on resolving the location
    // without creating the lock file in it.
    std::filesystem::remove(privateDirectory);
    std::filesystem::create_directory(environment.root() / "shared");
    std::filesystem::create_directory_symlink(environment.root() / "shared", privateDirectory);
    EXPECT_EQ(ZVTaskCompletionPendingStore::resolveDefaultLockFileURL(), std::nullopt);
}

TEST_F(ZVTaskCompletionPendingStoreTest, ConcurrentProcessesLoseAndDuplicateNothing) {
    constexpr int kProcesses = 4;
    constexpr int kCandidatesEach = 15;
    // The process lock does not reach across processes, so here the lock file has to keep one
    // child's read, change and write apart from another's.
    auto statuses = testing::runInChildren(kProcesses, [&](int process) {
        auto store = makeStore();
        for (int i = 0; i < kCandidatesEach; ++i) {
            auto id = std::to_string(process) + "-" + std::to_string(i);
            // Source and occurrence are the same throughout, so createTime must differ or
            // candidates would replace one another. Process 2 with i = 14 gives "2-14" and 2014;
            // the ranges stay apart while kCandidatesEach is at most 1000.
            store.enqueue(candidate(id, Source::widget, process * 1000 + i, 0));
        }
        return 0;
    });
    EXPECT_EQ(statuses, std::vector<int>(kProcesses, 0));

    auto candidates = stored();
    std::set<std::string> unique;
    for (const auto& c : candidates) unique.insert(c.candidateIdentifier);
    // 4 processes times 15 candidates make 60. If two children had read the same list before
    // writing, the later write would drop the other's candidate and the count would fall short.
    EXPECT_EQ(candidates.size(), size_t(kProcesses * kCandidatesEach));
    // A set keeps one copy of an identifier, so equal sizes mean no candidate was stored twice.
    EXPECT_EQ(unique.size(), candidates.size());
}

}  // namespace
}  // namespace quillet
