/*
 * Gathers one day's perfect-day settings into a plain value for widgets, using a store built
 * without an iCloud store, so loading only reads the suite.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayWidgetConfiguration.h"

#include "QuilletCore/TaskRulesCore/ZVPerfectDayStateStore.h"

namespace quillet {

ZVPerfectDayWidgetConfiguration ZVPerfectDayWidgetConfiguration::load(const std::string& localDayIdentifier,
                                                                      Platform::UserDefaults& defaults) {
    ZVPerfectDayStateStore store(defaults);
    auto live = decodeStoredJSON<ZVPerfectDayLiveCompletedToday>(defaults.object(kPerfectDayLiveCompletedTodayKey));

    std::optional<ZVPerfectDayGoalRevision> revision;
    {
        // The lock is a plain mutex and is released before it is taken again below; nesting the
        // two sections would deadlock.
        std::lock_guard lock(perfectDayStateLock());
        revision = store.goalRevision(localDayIdentifier);
    }
    ZVPerfectDayWidgetConfiguration configuration;
    configuration.goal = revision ? revision->goal : store.defaultGoal(localDayIdentifier);
    {
        std::lock_guard lock(perfectDayStateLock());
        store.mergeFromUbiquitousStore();
        auto celebration = store.celebration(defaults);
        // A missing or undecodable celebration counts as enabled.
        configuration.celebrationEnabled = celebration ? celebration->isEnabled : true;
    }
    configuration.handledLocalDayIdentifier = defaults.string(kPerfectDayHandledLocalDayKey);
    // Day and count are set together or not at all, so a reader never sees a count without its
    // day.
    if (live) {
        configuration.liveCompletedTodayDayIdentifier = live->localDayIdentifier;
        configuration.liveCompletedTodayCount = live->completedTaskCount;
    }
    return configuration;
}

}  // namespace quillet
