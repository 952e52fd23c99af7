/*
 * Holds the JSON code for the completion records that is kept out of the header. A snapshot passes
 * through StoredSnapshot in both directions, which lets an absent today count be told from a
 * stored zero before it is filled in. The rest instantiates the enum codecs and the coding of the
 * pending-candidate list that the header declares.
 */
#include "QuilletCore/TaskRulesCore/ZVTaskCompletionRecords.h"

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/RawValueCoding.h"

namespace quillet {

namespace {

// The stored form of a snapshot, where the completed-today count may be missing.
struct StoredSnapshot {
    int64_t dayStartTimestamp = 0;
    int64_t nextDayStartTimestamp = 0;
    std::string dayIdentifier;
    int64_t eligibleTaskCount = 0;
    int64_t completedTaskCount = 0;
    std::optional<int64_t> completedTodayTaskCount;
};

}  // namespace

}  // namespace quillet

namespace quillet::Platform::JSON {

// A missing required key fails the decode; only completedTodayTaskCount may be absent or null.
template <>
constexpr auto fields<StoredSnapshot> = table(required("dayStartTimestamp", &StoredSnapshot::dayStartTimestamp),
                                              required("nextDayStartTimestamp", &StoredSnapshot::nextDayStartTimestamp),
                                              required("dayIdentifier", &StoredSnapshot::dayIdentifier),
                                              required("eligibleTaskCount", &StoredSnapshot::eligibleTaskCount),
                                              required("completedTaskCount", &StoredSnapshot::completedTaskCount),
                                              field("completedTodayTaskCount",
                                                    &StoredSnapshot::completedTodayTaskCount));

// out is assigned only after the whole object has decoded, so a failure leaves the caller's value
// as it was.
Status Codec<ZVTaskCompletionSnapshot>::decode(Input in, ZVTaskCompletionSnapshot& out, Coding coding) {
    StoredSnapshot stored;
    Status status = detail::decodeValue(in.value, stored, coding, 0);
    if (status != Status::ok) return status;
    // Both structs are filled by position, so their members must keep the same order; swapping two
    // counts would still compile. With 4 completed and no today count, the last value becomes 4.
    out = {stored.dayStartTimestamp,        stored.nextDayStartTimestamp,
           std::move(stored.dayIdentifier), stored.eligibleTaskCount,
           stored.completedTaskCount,       stored.completedTodayTaskCount.value_or(stored.completedTaskCount)};
    return Status::ok;
}

// The today count is set here even when it is 0, so a snapshot written by this code does not need
// the fallback when read again.
nlohmann::ordered_json Codec<ZVTaskCompletionSnapshot>::encode(const ZVTaskCompletionSnapshot& snapshot) {
    return detail::encodeValue(StoredSnapshot{snapshot.dayStartTimestamp, snapshot.nextDayStartTimestamp,
                                              snapshot.dayIdentifier, snapshot.eligibleTaskCount,
                                              snapshot.completedTaskCount, snapshot.completedTodayTaskCount});
}

}  // namespace quillet::Platform::JSON

// The arguments must repeat those of the Codec base in the header, or a different specialization
// is instantiated.
template struct quillet::RawValueCodec<quillet::ZVTaskCompletionSource, true, quillet::ZVTaskCompletionSource::unknown>;
template struct quillet::RawValueCodec<quillet::ZVWidgetCompletionReconciliationState>;
template struct quillet::RawValueCodec<quillet::ZVAchievementFeedbackPresentation>;

QUILLET_JSON_CODING(std::vector<quillet::ZVTaskCompletionPendingCandidate>);
