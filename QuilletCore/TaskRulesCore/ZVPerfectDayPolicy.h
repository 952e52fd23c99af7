#pragma once

// What a local day is for the perfect-day rules, and the goal records the phone app keeps for them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/JSONFields.h"
#include "QuilletCore/TaskRulesCore/RawValueEnum.h"

namespace quillet {

struct ZVPerfectDayPolicy {
    Platform::Calendar calendar;

    // A policy over the user's current calendar and time zone, read from the environment when made.
    static ZVPerfectDayPolicy autoupdatingCurrent();

    struct DayInterval {
        Platform::Date start;
        Platform::Date end;  // the next day's start
    };
    DayInterval dayInterval(Platform::Date date) const;
    // "%04d-%02d-%02d" of the date's year, month and day; compared as text, which is calendar order.
    std::string localDayIdentifier(Platform::Date date) const;
};

struct ZVPerfectDayGoal {
    enum class Kind { allTasks, taskCount };
    Kind kind = Kind::allTasks;
    int64_t count = 0;  // taskCount only: completed tasks needed

    static ZVPerfectDayGoal allTasks() { return {Kind::allTasks, 0}; }
    static ZVPerfectDayGoal taskCount(int64_t count) { return {Kind::taskCount, count}; }

    bool operator==(const ZVPerfectDayGoal& other) const {
        return kind == other.kind && (kind == Kind::allTasks || count == other.count);
    }
};
template <>
inline constexpr std::array<std::string_view, 2> rawValues<ZVPerfectDayGoal::Kind> = {"allTasks", "taskCount"};

struct ZVPerfectDayGoalRevision {
    ZVPerfectDayGoal goal;
    std::optional<int64_t> lastCustomTaskCount;
    std::string effectiveLocalDayIdentifier;
    int64_t updatedAt = 0;
    std::string revisionID;

    bool operator==(const ZVPerfectDayGoalRevision&) const = default;
    // Revision order: effective day, then updatedAt, then revisionID (texts compared as texts).
    static bool precedes(const ZVPerfectDayGoalRevision& a, const ZVPerfectDayGoalRevision& b);
};

struct ZVPerfectDayCelebrationRevision {
    bool isEnabled = true;
    int64_t updatedAt = 0;
    std::string revisionID;

    bool operator==(const ZVPerfectDayCelebrationRevision&) const = default;
    // Celebration order: updatedAt, then revisionID.
    static bool precedes(const ZVPerfectDayCelebrationRevision& a, const ZVPerfectDayCelebrationRevision& b);
};

struct ZVPerfectDayArchiveEntry {
    std::string localDayIdentifier;
    bool isPerfectDay = false;
    int64_t updatedAt = 0;

    bool operator==(const ZVPerfectDayArchiveEntry&) const = default;
};

// The phone app's running count of one day's completed tasks.
struct ZVPerfectDayLiveCompletedToday {
    std::string localDayIdentifier;
    int64_t completedTaskCount = 0;
    int64_t updatedAt = 0;

    bool operator==(const ZVPerfectDayLiveCompletedToday&) const = default;
};

// A task-count goal's count as it is stored and used: limited to 1...99.
int64_t clampedGoalTaskCount(int64_t count);

}  // namespace quillet

namespace quillet::Platform::JSON {

template <>
struct Codec<ZVPerfectDayGoal::Kind> : RawValueCodec<ZVPerfectDayGoal::Kind> {};

// Written as {"type": ...} with "count" for a task-count goal. Read leniently: a task-count object without a
// usable count means 3, and a bare text is "taskCount" (3) or, for any other text, allTasks.
template <>
struct Codec<ZVPerfectDayGoal> {
    static Status decode(Input in, ZVPerfectDayGoal& out, Coding coding);
    static nlohmann::ordered_json encode(const ZVPerfectDayGoal& goal);
};

template <>
inline constexpr auto fields<ZVPerfectDayGoalRevision> =
    table(required("goal", &ZVPerfectDayGoalRevision::goal),
          field("lastCustomTaskCount", &ZVPerfectDayGoalRevision::lastCustomTaskCount),
          required("effectiveLocalDayIdentifier", &ZVPerfectDayGoalRevision::effectiveLocalDayIdentifier),
          required("updatedAt", &ZVPerfectDayGoalRevision::updatedAt),
          required("revisionID", &ZVPerfectDayGoalRevision::revisionID));

template <>
inline constexpr auto fields<ZVPerfectDayCelebrationRevision> =
    table(required("isEnabled", &ZVPerfectDayCelebrationRevision::isEnabled),
          required("updatedAt", &ZVPerfectDayCelebrationRevision::updatedAt),
          required("revisionID", &ZVPerfectDayCelebrationRevision::revisionID));

template <>
inline constexpr auto fields<ZVPerfectDayArchiveEntry> =
    table(required("localDayIdentifier", &ZVPerfectDayArchiveEntry::localDayIdentifier),
          required("isPerfectDay", &ZVPerfectDayArchiveEntry::isPerfectDay),
          required("updatedAt", &ZVPerfectDayArchiveEntry::updatedAt));

template <>
inline constexpr auto fields<ZVPerfectDayLiveCompletedToday> =
    table(required("localDayIdentifier", &ZVPerfectDayLiveCompletedToday::localDayIdentifier),
          required("completedTaskCount", &ZVPerfectDayLiveCompletedToday::completedTaskCount),
          required("updatedAt", &ZVPerfectDayLiveCompletedToday::updatedAt));

}  // namespace quillet::Platform::JSON

// The stored perfect-day values, decoded and encoded by ZVPerfectDayPolicy.cpp.
QUILLET_JSON_EXTERN_CODING(std::vector<quillet::ZVPerfectDayGoalRevision>);
QUILLET_JSON_EXTERN_CODING(quillet::ZVPerfectDayCelebrationRevision);
QUILLET_JSON_EXTERN_CODING(std::vector<quillet::ZVPerfectDayArchiveEntry>);
QUILLET_JSON_EXTERN_CODING(quillet::ZVPerfectDayLiveCompletedToday);
