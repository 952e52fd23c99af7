/*
 * Keeps the list of pending widget completions consistent while several threads and processes
 * change it. The enqueue and remove operations go through one path: take the locks, refresh the
 * settings, decode the list, edit it in memory, and write it back only if something differs.
 * Failures to decode or store surface as exceptions, so a caller can't mistake them for success.
 */
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionPendingStore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Error.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/Files.h"

namespace quillet {

namespace {

constexpr const char* kCocoaErrorDomain = "NSCocoaErrorDomain";
constexpr int64_t kCoderReadCorruptError = 4864;
constexpr int64_t kFileWriteUnknownError = 512;

// The list stored under the key among the settings; empty when there is none. Throws when it cannot be decoded.
std::vector<ZVTaskCompletionPendingCandidate> storedCandidates(const Platform::UserDefaults::Dictionary& values,
                                                               const std::string& storageKey) {
    auto it = values.find(storageKey);
    // A value that is not data reads as an empty list, unlike data that fails to decode, which
    // throws. The next enqueue therefore replaces such a value.
    if (it == values.end() || !it->second.is<Platform::PropertyValue::Data>()) return {};
    const auto& data = *it->second.get<Platform::PropertyValue::Data>();
    auto candidates = Platform::JSON::decode<std::vector<ZVTaskCompletionPendingCandidate>>(
        std::string(data.begin(), data.end()), Platform::JSON::Coding::keyed);
    // Throwing here, before any edit, keeps an undecodable list from being overwritten by a new
    // one holding just the latest candidate.
    if (!candidates) {
        throw Platform::Error(kCocoaErrorDomain, kCoderReadCorruptError,
                              "The stored pending completions are not in the expected format.");
    }
    return *candidates;
}

}  // namespace

// A function-local static is created on first use, thread-safely, so the lock is usable even
// during the initialisation of other statics.
std::mutex& pendingCompletionProcessLock() {
    static std::mutex lock;
    return lock;
}

ZVTaskCompletionPendingStore::ZVTaskCompletionPendingStore(Platform::UserDefaults& userDefaults, std::string storageKey,
                                                           std::optional<std::filesystem::path> lockFileURL)
    : userDefaults(userDefaults),
      storageKey(std::move(storageKey)),
      lockFileURL(lockFileURL ? std::move(lockFileURL) : defaultLockFileURL()) {}

// The result is cached on the first call, including an empty one, so a later change of environment
// has no effect on it. The resolving function below computes it anew each time.
const std::optional<std::filesystem::path>& ZVTaskCompletionPendingStore::defaultLockFileURL() {
    static const std::optional<std::filesystem::path> url = resolveDefaultLockFileURL();
    return url;
}

std::optional<std::filesystem::path> ZVTaskCompletionPendingStore::resolveDefaultLockFileURL() {
    const auto& container = Platform::Environment::current().sharedContainer;
    auto directory = container ? container : Platform::Files::privateUserDirectory();
    if (!directory) return std::nullopt;
    return *directory / kPendingCompletionsLockFileName;
}

// Not reentrant: the work must not call another operation of any pending store, because the
// process lock is already held. Edits made inside change() use the static list functions for that
// reason.
void ZVTaskCompletionPendingStore::exclusively(const std::function<void()>& work) {
    std::lock_guard processLock(pendingCompletionProcessLock());
    // Without the lock file only the exclusion between processes is lost; the work goes on.
    std::optional<Platform::FileLock> fileLock;
    // Does not follow a symbolic link at the lock path and creates the file for its owner alone.
    // Being declared after the process lock, the file lock is destroyed first, so the two are
    // released in reverse order.
    if (lockFileURL) fileLock = Platform::FileLock::acquire(*lockFileURL, {.noFollow = true, .mode = 0600});
    // Comes after both locks, so that the work starts from what other processes have stored, not
    // from values read before the wait.
    userDefaults.synchronize();
    work();
}

void ZVTaskCompletionPendingStore::change(const std::function<bool(std::vector<ZVTaskCompletionPendingCandidate>&,
                                                                   Platform::UserDefaults::Dictionary&)>& edit,
                                          const std::function<void()>& beforeStore) {
    exclusively([&] {
        bool stored = userDefaults.update(
            [&](Platform::UserDefaults::Dictionary& values) {
                auto candidates = storedCandidates(values, storageKey);
                // The copy lets the list's change be detected by comparison, so edit reports only
                // changes to other settings.
                const auto before = candidates;
                bool othersChanged = edit(candidates, values);
                // With the list unchanged, its stored value is left alone and edit's own answer
                // decides whether the suite is written.
                if (candidates == before) return othersChanged;
                // An empty list is stored as no key at all, which reads back as empty.
                if (candidates.empty()) {
                    values.erase(storageKey);
                } else {
                    auto text = Platform::JSON::encodeString(candidates);
                    values[storageKey] = Platform::PropertyValue::Data(text.begin(), text.end());
                }
                return true;
            },
            beforeStore);
        userDefaults.synchronize();
        // A list that was not stored is a failed completion for the caller, never a silent loss.
        if (!stored) {
            throw Platform::Error(kCocoaErrorDomain, kFileWriteUnknownError,
                                  "The pending completions could not be saved.");
        }
    });
}

void ZVTaskCompletionPendingStore::enqueued(std::vector<ZVTaskCompletionPendingCandidate>& candidates,
                                            const ZVTaskCompletionPendingCandidate& candidate) {
    // Erasing before appending keeps one entry per completion and moves it to the end: with A and
    // B stored, enqueueing a new version of A gives B, then A. Enqueueing an identical copy of the
    // last entry leaves the list equal, so it causes no write.
    std::erase_if(candidates, [&](const ZVTaskCompletionPendingCandidate& stored) {
        return stored.candidateIdentifier == candidate.candidateIdentifier ||
               (stored.source == candidate.source && stored.createTime == candidate.createTime &&
                stored.originalTriggerTime == candidate.originalTriggerTime);
    });
    candidates.push_back(candidate);
}

void ZVTaskCompletionPendingStore::removed(std::vector<ZVTaskCompletionPendingCandidate>& candidates,
                                           ZVTaskCompletionSource source, int64_t createTime,
                                           std::optional<int64_t> originalTriggerTime) {
    // Without a trigger time every occurrence of the task matches. Given occurrences at 100 and
    // 200, passing 200 removes just the second, while passing none removes both.
    std::erase_if(candidates, [&](const ZVTaskCompletionPendingCandidate& stored) {
        return stored.source == source && stored.createTime == createTime &&
               (!originalTriggerTime || stored.originalTriggerTime == *originalTriggerTime);
    });
}

// The edit returns false because it touches no other setting; the changed list is still written,
// since change() finds that by itself.
void ZVTaskCompletionPendingStore::enqueue(const ZVTaskCompletionPendingCandidate& candidate) {
    change([&](auto& candidates, auto&) {
        enqueued(candidates, candidate);
        return false;
    });
}

// Removes all occurrences of the task from this source. If none is stored, the list stays equal
// and nothing is written.
void ZVTaskCompletionPendingStore::removeCandidates(ZVTaskCompletionSource source, int64_t createTime) {
    change([&](auto& candidates, auto&) {
        removed(candidates, source, createTime, std::nullopt);
        return false;
    });
}

void ZVTaskCompletionPendingStore::removeCandidates(ZVTaskCompletionSource source, int64_t createTime,
                                                    int64_t originalTriggerTime) {
    change([&](auto& candidates, auto&) {
        removed(candidates, source, createTime, originalTriggerTime);
        return false;
    });
}

}  // namespace quillet
