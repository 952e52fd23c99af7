#pragma once

// The perfect-day state in a settings suite: goal revisions, the celebration switch, the archive and the values
// the phone app keeps for the widgets. The extensions only read it; the phone app writes it. Given an iCloud
// key-value store, the store also merges the values stored there into the suite.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"
#include "Platform/Foundation/UbiquitousKeyValueStore.h"
#include "Platform/Foundation/UserDefaults.h"
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionRecords.h"

namespace quillet {

inline constexpr const char* kPerfectDayGoalRevisionsKey = "perfectDayGoalRevisionsV392";
inline constexpr const char* kPerfectDayCelebrationKey = "perfectDayCelebrationV392";
inline constexpr const char* kPerfectDayArchiveKey = "perfectDayArchiveV392";
inline constexpr const char* kPerfectDayLastTaskCountKey = "perfectDayLastTaskCountV392";
inline constexpr const char* kPerfectDayInstallationDefaultDayKey = "perfectDayInstallationDefaultDayV368";
inline constexpr const char* kPerfectDayHandledLocalDayKey = "perfectDayHandledLocalDayV392";
inline constexpr const char* kPerfectDayLiveCompletedTodayKey = "perfectDayLiveCompletedTodayV392";

// Held by the configuration loader around its calls into the store; the store does not take it itself.
std::mutex& perfectDayStateLock();

// A JSON value kept in a settings value as data holding the JSON text; none when the value is missing, is not
// data or does not decode.
template <typename T>
std::optional<T> decodeStoredJSON(const std::optional<Platform::PropertyValue>& value) {
    const auto* data = value ? value->get<Platform::PropertyValue::Data>() : nullptr;
    if (!data) return std::nullopt;
    return Platform::JSON::decode<T>(std::string(data->begin(), data->end()), Platform::JSON::Coding::keyed);
}

class ZVPerfectDayStateStore {
public:
    // The suites are the process's shared ones and outlive the store.
    explicit ZVPerfectDayStateStore(Platform::UserDefaults& userDefaults,
                                    Platform::UserDefaults* appGroupDefaults = nullptr,
                                    std::shared_ptr<Platform::UbiquitousKeyValueStore> ubiquitousStore = nullptr);

    // The revision in force on the day: the latest effective day not after it, then the latest change.
    std::optional<ZVPerfectDayGoalRevision> goalRevision(const std::string& localDayIdentifier);
    // The goal when no revision is in force: task count 3 from the installation default day on, else allTasks.
    ZVPerfectDayGoal defaultGoal(const std::string& localDayIdentifier) const;

    std::optional<ZVPerfectDayCelebrationRevision> celebration(const Platform::UserDefaults& from) const;
    std::optional<ZVPerfectDayCelebrationRevision> celebration(const Platform::UbiquitousKeyValueStore& from) const;

    // Brings the iCloud store's revisions, celebration and archive into the suite; nothing without one.
    void mergeFromUbiquitousStore();

    template <typename T, typename Source>
    static std::optional<T> decodeValue(const std::string& key, const Source& from) {
        return decodeStoredJSON<T>(from.object(key));
    }

    // One revision per effective day (the greatest in revision order, the remote one on a tie), sorted.
    static std::vector<ZVPerfectDayGoalRevision> mergeGoalRevisions(
        const std::vector<ZVPerfectDayGoalRevision>& local, const std::vector<ZVPerfectDayGoalRevision>& remote);
    // One entry per non-empty day: perfect when any entry says so, the latest updatedAt; sorted by day.
    static std::vector<ZVPerfectDayArchiveEntry> mergeArchive(const std::vector<ZVPerfectDayArchiveEntry>& local,
                                                              const std::vector<ZVPerfectDayArchiveEntry>& remote);
    // The newest task count in 1...99 the user chose, walking the revisions from the newest.
    static std::optional<int64_t> lastCustomTaskCount(std::vector<ZVPerfectDayGoalRevision> revisions);

    void saveGoalRevisions(const std::vector<ZVPerfectDayGoalRevision>& revisions);
    void saveCelebration(const ZVPerfectDayCelebrationRevision& celebration);
    void saveArchive(const std::vector<ZVPerfectDayArchiveEntry>& archive);

    Platform::UserDefaults& userDefaults;
    Platform::UserDefaults* appGroupDefaults;
    std::shared_ptr<Platform::UbiquitousKeyValueStore> ubiquitousStore;
};

// The phone app's completion feedback keeps these two; the extensions carry their declarations only.
class ZVAchievementFeedbackStore {
public:
    explicit ZVAchievementFeedbackStore(Platform::UserDefaults& userDefaults) : userDefaults(userDefaults) {}

    Platform::UserDefaults& userDefaults;
    bool hasFirstTaskReservation = false;
};

class ZVAchievementFeedbackCoordinatorDelegate {
public:
    virtual ~ZVAchievementFeedbackCoordinatorDelegate() = default;
};

class ZVAchievementFeedbackCoordinator {
public:
    ZVAchievementFeedbackCoordinator(std::shared_ptr<ZVAchievementFeedbackStore> store, ZVPerfectDayPolicy policy,
                                     std::shared_ptr<ZVPerfectDayStateStore> perfectDayStateStore)
        : store(std::move(store)), policy(std::move(policy)), perfectDayStateStore(std::move(perfectDayStateStore)) {}

    std::weak_ptr<ZVAchievementFeedbackCoordinatorDelegate> delegate;
    std::function<void(const ZVAchievementFeedbackEvent&)> eventHandler;
    std::shared_ptr<ZVAchievementFeedbackStore> store;
    ZVPerfectDayPolicy policy;
    std::shared_ptr<ZVPerfectDayStateStore> perfectDayStateStore;
};

}  // namespace quillet
