#pragma once

// One task completion and the feedback the phone app gives for completions. The extensions write
// ZVTaskCompletionPendingCandidate (with its source and reconciliation state) into the pending-completion list;
// the other records belong to the phone app's completion feedback and are declared here with their JSON forms.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONFields.h"
#include "QuilletCore/TaskRulesCore/RawValueEnum.h"

namespace quillet {

enum class ZVTaskCompletionSource {
    home,
    calendar,
    batch,
    todayReview,
    inAppNotification,
    widget,
    star,
    detail,
    search,
    watch,
    unknown,
};
template <>
inline constexpr std::array<std::string_view, 11> rawValues<ZVTaskCompletionSource> = {
    "home",   "calendar", "batch", "todayReview", "inAppNotification", "widget", "star",
    "detail", "search",   "watch", "unknown"};

// How far the phone app has got in applying a completion made in a widget.
enum class ZVWidgetCompletionReconciliationState { unchecked, readyToApply, applied, alreadyFinished, invalid };
template <>
inline constexpr std::array<std::string_view, 5> rawValues<ZVWidgetCompletionReconciliationState> = {
    "unchecked", "readyToApply", "applied", "alreadyFinished", "invalid"};

// One completion waiting for the phone app to apply it.
struct ZVTaskCompletionPendingCandidate {
    std::string candidateIdentifier;  // a new UUID text per completion
    std::optional<std::string> taskID;
    int64_t createTime = 0;  // the task's key in the widget task documents
    int64_t parentTaskIdentifier = 0;
    int64_t originalTriggerTime = 0;  // the completed occurrence of a repeating task
    int64_t completionTimestamp = 0;  // whole seconds since 1970
    bool targetIsFinished = false;
    std::string localDayIdentifier;  // "%04d-%02d-%02d"
    ZVTaskCompletionSource source = ZVTaskCompletionSource::unknown;
    std::optional<ZVWidgetCompletionReconciliationState> widgetReconciliationState;
    std::optional<bool> suppressesPerfectDayFeedback;

    bool operator==(const ZVTaskCompletionPendingCandidate&) const = default;
};

struct ZVTaskCompletionContext {
    int64_t taskIdentifier = 0;
    int64_t parentTaskIdentifier = 0;
    int64_t originalTriggerTime = 0;
    int64_t completionTimestamp = 0;
    bool targetIsFinished = false;
    bool wasFinishedBefore = false;
    std::optional<int64_t> completedTaskCountAfter;
    std::string localDayIdentifier;
    ZVTaskCompletionSource source = ZVTaskCompletionSource::unknown;
    std::optional<bool> suppressesPerfectDayFeedback;

    bool operator==(const ZVTaskCompletionContext&) const = default;
};

// The counts of one local day. A stored snapshot without completedTodayTaskCount reads it as completedTaskCount.
struct ZVTaskCompletionSnapshot {
    int64_t dayStartTimestamp = 0;
    int64_t nextDayStartTimestamp = 0;
    std::string dayIdentifier;
    int64_t eligibleTaskCount = 0;
    int64_t completedTaskCount = 0;
    int64_t completedTodayTaskCount = 0;

    bool operator==(const ZVTaskCompletionSnapshot&) const = default;
};

// Which feedback a completion earns; count and generic matter only for perfectDay.
struct ZVAchievementFeedbackKind {
    enum class Case { perfectDay, none, firstTask };
    Case kind = Case::none;
    int64_t count = 0;
    bool generic = false;

    static ZVAchievementFeedbackKind perfectDay(int64_t count, bool generic) {
        return {Case::perfectDay, count, generic};
    }
    static ZVAchievementFeedbackKind none() { return {Case::none}; }
    static ZVAchievementFeedbackKind firstTask() { return {Case::firstTask}; }

    bool operator==(const ZVAchievementFeedbackKind& other) const {
        if (kind != other.kind) return false;
        return kind != Case::perfectDay || (count == other.count && generic == other.generic);
    }
};

enum class ZVAchievementFeedbackPresentation { none, immediate, deferredUntilHome, silent, handledByTodayReview };
template <>
inline constexpr std::array<std::string_view, 5> rawValues<ZVAchievementFeedbackPresentation> = {
    "none", "immediate", "deferredUntilHome", "silent", "handledByTodayReview"};

struct ZVAchievementFeedbackEvent {
    ZVAchievementFeedbackKind kind;
    std::optional<ZVAchievementFeedbackKind> suppressedKind;
    bool suppressNextFeedback = false;
    ZVAchievementFeedbackPresentation presentation = ZVAchievementFeedbackPresentation::none;
    std::optional<std::string> pendingIdentifier;
    ZVTaskCompletionContext context;
    ZVTaskCompletionSnapshot snapshot;

    bool operator==(const ZVAchievementFeedbackEvent&) const = default;
};

}  // namespace quillet

namespace quillet::Platform::JSON {

// Any text that is not one of the raw values reads as "unknown".
template <>
struct Codec<ZVTaskCompletionSource> : RawValueCodec<ZVTaskCompletionSource, true, ZVTaskCompletionSource::unknown> {};
template <>
struct Codec<ZVWidgetCompletionReconciliationState> : RawValueCodec<ZVWidgetCompletionReconciliationState> {};
template <>
struct Codec<ZVAchievementFeedbackPresentation> : RawValueCodec<ZVAchievementFeedbackPresentation> {};

template <>
inline constexpr auto fields<ZVTaskCompletionPendingCandidate> =
    table(required("candidateIdentifier", &ZVTaskCompletionPendingCandidate::candidateIdentifier),
          field("taskID", &ZVTaskCompletionPendingCandidate::taskID),
          required("createTime", &ZVTaskCompletionPendingCandidate::createTime),
          required("parentTaskIdentifier", &ZVTaskCompletionPendingCandidate::parentTaskIdentifier),
          required("originalTriggerTime", &ZVTaskCompletionPendingCandidate::originalTriggerTime),
          required("completionTimestamp", &ZVTaskCompletionPendingCandidate::completionTimestamp),
          required("targetIsFinished", &ZVTaskCompletionPendingCandidate::targetIsFinished),
          required("localDayIdentifier", &ZVTaskCompletionPendingCandidate::localDayIdentifier),
          required("source", &ZVTaskCompletionPendingCandidate::source),
          field("widgetReconciliationState", &ZVTaskCompletionPendingCandidate::widgetReconciliationState),
          field("suppressesPerfectDayFeedback", &ZVTaskCompletionPendingCandidate::suppressesPerfectDayFeedback));

template <>
inline constexpr auto fields<ZVTaskCompletionContext> =
    table(required("taskIdentifier", &ZVTaskCompletionContext::taskIdentifier),
          required("parentTaskIdentifier", &ZVTaskCompletionContext::parentTaskIdentifier),
          required("originalTriggerTime", &ZVTaskCompletionContext::originalTriggerTime),
          required("completionTimestamp", &ZVTaskCompletionContext::completionTimestamp),
          required("targetIsFinished", &ZVTaskCompletionContext::targetIsFinished),
          required("wasFinishedBefore", &ZVTaskCompletionContext::wasFinishedBefore),
          field("completedTaskCountAfter", &ZVTaskCompletionContext::completedTaskCountAfter),
          required("localDayIdentifier", &ZVTaskCompletionContext::localDayIdentifier),
          required("source", &ZVTaskCompletionContext::source),
          field("suppressesPerfectDayFeedback", &ZVTaskCompletionContext::suppressesPerfectDayFeedback));

template <>
struct Codec<ZVTaskCompletionSnapshot> {
    static Status decode(Input in, ZVTaskCompletionSnapshot& out, Coding coding);
    static nlohmann::ordered_json encode(const ZVTaskCompletionSnapshot& snapshot);
};

}  // namespace quillet::Platform::JSON

// The pending-completion list, decoded and encoded by ZVTaskCompletionRecords.cpp.
QUILLET_JSON_EXTERN_CODING(std::vector<quillet::ZVTaskCompletionPendingCandidate>);
