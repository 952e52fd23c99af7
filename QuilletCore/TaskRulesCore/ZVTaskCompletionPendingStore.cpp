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

}  // namespace

std::mutex& pendingCompletionProcessLock() {
    static std::mutex lock;
    return lock;
}

ZVTaskCompletionPendingStore::ZVTaskCompletionPendingStore(Platform::UserDefaults& userDefaults, std::string storageKey,
                                                           std::optional<std::filesystem::path> lockFileURL)
    : userDefaults(userDefaults),
      storageKey(std::move(storageKey)),
      lockFileURL(lockFileURL ? std::move(lockFileURL) : defaultLockFileURL()) {}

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

void ZVTaskCompletionPendingStore::exclusively(const std::function<void()>& work) {
    std::lock_guard processLock(pendingCompletionProcessLock());
    // Without the lock file only the exclusion between processes is lost; the work goes on.
    std::optional<Platform::FileLock> fileLock;
    if (lockFileURL) fileLock = Platform::FileLock::acquire(*lockFileURL, {.noFollow = true, .mode = 0600});
    userDefaults.synchronize();
    work();
}

std::vector<ZVTaskCompletionPendingCandidate> ZVTaskCompletionPendingStore::loadCandidates() const {
    auto data = userDefaults.data(storageKey);
    if (!data) return {};
    auto candidates = Platform::JSON::decode<std::vector<ZVTaskCompletionPendingCandidate>>(
        std::string(data->begin(), data->end()), Platform::JSON::Coding::keyed);
    if (!candidates) {
        throw Platform::Error(kCocoaErrorDomain, kCoderReadCorruptError,
                              "The stored pending completions are not in the expected format.");
    }
    return *candidates;
}

void ZVTaskCompletionPendingStore::saveCandidates(const std::vector<ZVTaskCompletionPendingCandidate>& candidates) {
    bool stored = true;
    if (candidates.empty()) {
        stored = userDefaults.remove(storageKey);
    } else {
        auto text = Platform::JSON::encodeString(candidates);
        stored = userDefaults.set(storageKey, Platform::PropertyValue::Data(text.begin(), text.end()));
    }
    userDefaults.synchronize();
    // A list that was not stored is a failed completion for the caller, never a silent loss.
    if (!stored) {
        throw Platform::Error(kCocoaErrorDomain, kFileWriteUnknownError, "The pending completions could not be saved.");
    }
}

void ZVTaskCompletionPendingStore::enqueue(const ZVTaskCompletionPendingCandidate& candidate) {
    exclusively([&] {
        auto candidates = loadCandidates();
        std::erase_if(candidates, [&](const ZVTaskCompletionPendingCandidate& stored) {
            return stored.candidateIdentifier == candidate.candidateIdentifier ||
                   (stored.source == candidate.source && stored.createTime == candidate.createTime &&
                    stored.originalTriggerTime == candidate.originalTriggerTime);
        });
        candidates.push_back(candidate);
        saveCandidates(candidates);
    });
}

void ZVTaskCompletionPendingStore::removeCandidates(ZVTaskCompletionSource source, int64_t createTime) {
    exclusively([&] {
        auto candidates = loadCandidates();
        std::erase_if(candidates, [&](const ZVTaskCompletionPendingCandidate& stored) {
            return stored.source == source && stored.createTime == createTime;
        });
        saveCandidates(candidates);
    });
}

void ZVTaskCompletionPendingStore::removeCandidates(ZVTaskCompletionSource source, int64_t createTime,
                                                    int64_t originalTriggerTime) {
    exclusively([&] {
        auto candidates = loadCandidates();
        std::erase_if(candidates, [&](const ZVTaskCompletionPendingCandidate& stored) {
            return stored.source == source && stored.createTime == createTime &&
                   stored.originalTriggerTime == originalTriggerTime;
        });
        saveCandidates(candidates);
    });
}

}  // namespace quillet
