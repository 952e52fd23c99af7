/*
 * Keeps goal revisions, the celebration setting and the archive of days as JSON data in user
 * defaults, and merges in the copies from the ubiquitous store. Looking up a goal first runs that
 * merge, which saves a local value only when the merge changed it, and then picks the revision in
 * force on the given day. Saving goals or the archive runs the same merge functions with an empty
 * second list, so stored lists have one entry a day in day order.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayStateStore.h"

#include <algorithm>
#include <map>

namespace quillet {

namespace {

// Stored as the bytes of the JSON text, a data value and not a string value.
template <typename T>
void storeJSON(Platform::UserDefaults& defaults, const char* key, const T& value) {
    auto text = Platform::JSON::encodeString(value);
    defaults.set(key, Platform::PropertyValue::Data(text.begin(), text.end()));
}

// A stored list; the empty list when it is missing or unreadable.
template <typename T, typename Source>
std::vector<T> storedList(const char* key, const Source& from) {
    return ZVPerfectDayStateStore::decodeValue<std::vector<T>>(key, from).value_or(std::vector<T>{});
}

}  // namespace

// One mutex for the whole process, created on first use. The methods below do not lock it
// themselves, so holding it across a read and a save is up to the caller.
std::mutex& perfectDayStateLock() {
    static std::mutex lock;
    return lock;
}

ZVPerfectDayStateStore::ZVPerfectDayStateStore(Platform::UserDefaults& userDefaults,
                                               Platform::UserDefaults* appGroupDefaults,
                                               std::shared_ptr<Platform::UbiquitousKeyValueStore> ubiquitousStore)
    : userDefaults(userDefaults), appGroupDefaults(appGroupDefaults), ubiquitousStore(std::move(ubiquitousStore)) {}

// A revision stays in force until a later one takes effect. With revisions for 2024-03-01 and
// 2024-03-10, asking for 2024-03-05 drops the second and returns the first; asking for a day
// before both returns nothing. The call can write to the defaults through the merge.
std::optional<ZVPerfectDayGoalRevision> ZVPerfectDayStateStore::goalRevision(const std::string& localDayIdentifier) {
    mergeFromUbiquitousStore();
    auto revisions = storedList<ZVPerfectDayGoalRevision>(kPerfectDayGoalRevisionsKey, userDefaults);
    std::erase_if(revisions, [&](const auto& r) { return r.effectiveLocalDayIdentifier > localDayIdentifier; });
    if (revisions.empty()) return std::nullopt;
    std::stable_sort(revisions.begin(), revisions.end(), ZVPerfectDayGoalRevision::precedes);
    return revisions.back();
}

ZVPerfectDayGoal ZVPerfectDayStateStore::defaultGoal(const std::string& localDayIdentifier) const {
    auto installationDay = userDefaults.string(kPerfectDayInstallationDefaultDayKey);
    // The installation day itself already gets the goal of 3 tasks; earlier days, or a missing
    // installation day, get all tasks.
    if (!installationDay || localDayIdentifier < *installationDay) return ZVPerfectDayGoal::allTasks();
    return ZVPerfectDayGoal::taskCount(3);
}

std::optional<ZVPerfectDayCelebrationRevision> ZVPerfectDayStateStore::celebration(
    const Platform::UserDefaults& from) const {
    return decodeValue<ZVPerfectDayCelebrationRevision>(kPerfectDayCelebrationKey, from);
}

std::optional<ZVPerfectDayCelebrationRevision> ZVPerfectDayStateStore::celebration(
    const Platform::UbiquitousKeyValueStore& from) const {
    return decodeValue<ZVPerfectDayCelebrationRevision>(kPerfectDayCelebrationKey, from);
}

// Works in one direction: remote values are brought into the local defaults, and nothing is
// written to the remote store here. Without a remote store it does nothing.
void ZVPerfectDayStateStore::mergeFromUbiquitousStore() {
    if (!ubiquitousStore) return;
    auto& remoteStore = *ubiquitousStore;
    remoteStore.synchronize();

    auto localRevisions = storedList<ZVPerfectDayGoalRevision>(kPerfectDayGoalRevisionsKey, userDefaults);
    auto mergedRevisions = mergeGoalRevisions(
        localRevisions, storedList<ZVPerfectDayGoalRevision>(kPerfectDayGoalRevisionsKey, remoteStore));
    // The merged list is sorted and has one revision a day, so a local list that is unsorted or
    // has duplicates also counts as changed and is rewritten.
    if (mergedRevisions != localRevisions) saveGoalRevisions(mergedRevisions);

    auto localCelebration = celebration(userDefaults);
    auto remoteCelebration = celebration(remoteStore);
    auto winner = remoteCelebration;
    // The local value wins only when it is strictly later, so on equal updatedAt and revisionID
    // the remote one is taken.
    if (localCelebration &&
        (!remoteCelebration || ZVPerfectDayCelebrationRevision::precedes(*remoteCelebration, *localCelebration))) {
        winner = localCelebration;
    }
    // Skips the write when the winner equals what is stored, and when neither side has a value.
    if (winner && winner != localCelebration) saveCelebration(*winner);

    auto localArchive = storedList<ZVPerfectDayArchiveEntry>(kPerfectDayArchiveKey, userDefaults);
    auto mergedArchive =
        mergeArchive(localArchive, storedList<ZVPerfectDayArchiveEntry>(kPerfectDayArchiveKey, remoteStore));
    if (mergedArchive != localArchive) saveArchive(mergedArchive);
}

std::vector<ZVPerfectDayGoalRevision> ZVPerfectDayStateStore::mergeGoalRevisions(
    const std::vector<ZVPerfectDayGoalRevision>& local, const std::vector<ZVPerfectDayGoalRevision>& remote) {
    // Keyed by effective day, so the map's text order is already the revision order of the kept ones.
    std::map<std::string, ZVPerfectDayGoalRevision> kept;
    // Local comes first, which matters on a tie: a revision that does not precede the kept one
    // replaces it, so the remote revision wins when both rank equal. For one day, updatedAt 10
    // with ID "b" beats updatedAt 10 with ID "a" from either side.
    for (const auto* list : {&local, &remote}) {
        for (const auto& revision : *list) {
            auto [it, inserted] = kept.try_emplace(revision.effectiveLocalDayIdentifier, revision);
            if (!inserted && !ZVPerfectDayGoalRevision::precedes(revision, it->second)) it->second = revision;
        }
    }
    std::vector<ZVPerfectDayGoalRevision> merged;
    merged.reserve(kept.size());
    for (auto& [day, revision] : kept) merged.push_back(std::move(revision));
    return merged;
}

std::vector<ZVPerfectDayArchiveEntry> ZVPerfectDayStateStore::mergeArchive(
    const std::vector<ZVPerfectDayArchiveEntry>& local, const std::vector<ZVPerfectDayArchiveEntry>& remote) {
    std::map<std::string, ZVPerfectDayArchiveEntry> days;
    for (const auto* list : {&local, &remote}) {
        for (const auto& entry : *list) {
            // Entries without a day are dropped, so saving an archive removes them too.
            if (entry.localDayIdentifier.empty()) continue;
            auto [it, inserted] = days.try_emplace(entry.localDayIdentifier, entry);
            if (inserted) continue;
            // The two members are combined separately: a day once perfect stays perfect, even
            // against a newer entry. Merging {true, 10} with {false, 20} gives {true, 20}.
            it->second.isPerfectDay = it->second.isPerfectDay || entry.isPerfectDay;
            it->second.updatedAt = std::max(it->second.updatedAt, entry.updatedAt);
        }
    }
    std::vector<ZVPerfectDayArchiveEntry> merged;
    merged.reserve(days.size());
    for (auto& [day, entry] : days) merged.push_back(std::move(entry));
    return merged;
}

// Takes the list by value because it sorts its own copy, then searches from the latest revision
// back to the oldest.
std::optional<int64_t> ZVPerfectDayStateStore::lastCustomTaskCount(std::vector<ZVPerfectDayGoalRevision> revisions) {
    std::stable_sort(revisions.begin(), revisions.end(), ZVPerfectDayGoalRevision::precedes);
    for (auto it = revisions.rbegin(); it != revisions.rend(); ++it) {
        int64_t count = 0;
        // An explicit count takes precedence over the goal's. If it is out of range the goal is
        // not tried, and the search moves on to the next older revision.
        if (it->lastCustomTaskCount) {
            count = *it->lastCustomTaskCount;
        } else if (it->goal.kind == ZVPerfectDayGoal::Kind::taskCount) {
            count = it->goal.count;
        }
        // Also passes over an all-tasks revision without a custom count, for which count is still
        // 0.
        if (count >= 1 && count <= 99) return count;
    }
    return std::nullopt;
}

void ZVPerfectDayStateStore::saveGoalRevisions(const std::vector<ZVPerfectDayGoalRevision>& revisions) {
    auto normalized = mergeGoalRevisions(revisions, {});
    storeJSON(userDefaults, kPerfectDayGoalRevisionsKey, normalized);
    // When no revision has a usable count, the number stored earlier is left as it is.
    if (auto count = lastCustomTaskCount(normalized)) userDefaults.set(kPerfectDayLastTaskCountKey, *count);
}

void ZVPerfectDayStateStore::saveCelebration(const ZVPerfectDayCelebrationRevision& celebration) {
    storeJSON(userDefaults, kPerfectDayCelebrationKey, celebration);
}

void ZVPerfectDayStateStore::saveArchive(const std::vector<ZVPerfectDayArchiveEntry>& archive) {
    // Merging with an empty list folds entries for the same day into one and sorts by day.
    storeJSON(userDefaults, kPerfectDayArchiveKey, mergeArchive(archive, {}));
}

}  // namespace quillet
