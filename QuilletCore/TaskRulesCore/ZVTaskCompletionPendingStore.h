#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/UserDefaults.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionRecords.h"

namespace quillet {

inline constexpr const char* kPendingCompletionsStorageKey = "ZVAchievementFeedbackPendingCompletions";
inline constexpr const char* kPendingCompletionsLockFileName = "ZVAchievementFeedbackPendingCompletions.lock";

// Serialises every operation of every pending store in the process; taken before the lock file.
std::mutex& pendingCompletionProcessLock();

// The completions made in widgets that the phone app has yet to apply: a JSON array of candidates (oldest
// first) stored as data under one settings key. The phone app, the widget extension and the intents extension
// all change it, each inside the same exclusive section: the process lock, then a blocking advisory write lock
// on the lock file. Every operation reads the list afresh and writes it back before leaving the section.
class ZVTaskCompletionPendingStore {
public:
    // Without a lock file the default one is used.
    ZVTaskCompletionPendingStore(Platform::UserDefaults& userDefaults, std::string storageKey,
                                 std::optional<std::filesystem::path> lockFileURL = std::nullopt);

    // "ZVAchievementFeedbackPendingCompletions.lock" in the app group's container as the system gives it,
    // resolved once per process. Without a container the file lives in a private per-user directory; none when
    // no such directory can be had, and the operations then run under the process lock alone.
    static const std::optional<std::filesystem::path>& defaultLockFileURL();
    static std::optional<std::filesystem::path> resolveDefaultLockFileURL();

    // Each throws Platform::Error when the stored list cannot be decoded (it is then left as it is) or the
    // changed list cannot be stored.
    //
    // Replaces any candidate with the same identifier, or with the same source, create time and occurrence, by
    // the new one at the end.
    void enqueue(const ZVTaskCompletionPendingCandidate& candidate);
    void removeCandidates(ZVTaskCompletionSource source, int64_t createTime);
    void removeCandidates(ZVTaskCompletionSource source, int64_t createTime, int64_t originalTriggerTime);
    // Edits the list and, in the same single write of the settings suite, other settings (a caller whose change
    // spans several settings writes them together): edit gets the stored list and the stored values, and says
    // whether it changed any value besides the list. Nothing is written when neither changed. beforeStore, when
    // given, runs once the new settings are written aside and flushed, just before they replace the stored ones:
    // an exception from it leaves every setting as it was, and goes on.
    void change(const std::function<bool(std::vector<ZVTaskCompletionPendingCandidate>&,
                                         Platform::UserDefaults::Dictionary&)>& edit,
                const std::function<void()>& beforeStore = {});

    // The list's edits, for change().
    static void enqueued(std::vector<ZVTaskCompletionPendingCandidate>& candidates,
                         const ZVTaskCompletionPendingCandidate& candidate);
    static void removed(std::vector<ZVTaskCompletionPendingCandidate>& candidates, ZVTaskCompletionSource source,
                        int64_t createTime, std::optional<int64_t> originalTriggerTime);

    Platform::UserDefaults& userDefaults;
    const std::string storageKey;
    const std::optional<std::filesystem::path> lockFileURL;

private:
    void exclusively(const std::function<void()>& work);
};

}  // namespace quillet
