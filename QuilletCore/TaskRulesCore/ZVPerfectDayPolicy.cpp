/*
 * Turns dates into local day intervals and day texts, orders goal and celebration revisions, and
 * converts goals to and from JSON. Day arithmetic goes through the policy's calendar, so the
 * results follow its time zone. Goal counts pass through one clamp both when read from an object
 * and when written, which keeps a stored count within its limits whichever side it came from.
 */
#include "QuilletCore/TaskRulesCore/ZVPerfectDayPolicy.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/RawValueCoding.h"

namespace quillet {

ZVPerfectDayPolicy ZVPerfectDayPolicy::autoupdatingCurrent() {
    return {Platform::Calendar::current()};
}

ZVPerfectDayPolicy::DayInterval ZVPerfectDayPolicy::dayInterval(Platform::Date date) const {
    auto start = calendar.startOfDay(date);
    // Adding a calendar day, not 24 hours, makes the interval 23 or 25 hours long when the clocks
    // change. The fixed 86400 seconds serve only when the calendar gives no date.
    auto end = calendar.dateByAdding(Platform::CalendarUnit::day, 1, start);
    return {start, end.value_or(start.addingSeconds(86400))};
}

std::string ZVPerfectDayPolicy::localDayIdentifier(Platform::Date date) const {
    auto c = calendar.components(date);
    // The widths are minimums, but three ints of at most 11 characters, two dashes and the
    // terminator need 36 bytes, so the text always fits. A missing component is printed as zeros.
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year.value_or(0), c.month.value_or(0), c.day.value_or(0));
    return text;
}

bool ZVPerfectDayGoalRevision::precedes(const ZVPerfectDayGoalRevision& a, const ZVPerfectDayGoalRevision& b) {
    // The tuples compare member by member, a later member counting only when the earlier ones are
    // equal. Equal revisions do not precede each other, as sorting requires.
    return std::tie(a.effectiveLocalDayIdentifier, a.updatedAt, a.revisionID) <
           std::tie(b.effectiveLocalDayIdentifier, b.updatedAt, b.revisionID);
}

bool ZVPerfectDayCelebrationRevision::precedes(const ZVPerfectDayCelebrationRevision& a,
                                               const ZVPerfectDayCelebrationRevision& b) {
    return std::tie(a.updatedAt, a.revisionID) < std::tie(b.updatedAt, b.revisionID);
}

int64_t clampedGoalTaskCount(int64_t count) {
    // For example 0 becomes 1 and 150 becomes 99.
    return std::clamp<int64_t>(count, 1, 99);
}

}  // namespace quillet

namespace quillet::Platform::JSON {

namespace {

constexpr int64_t kDefaultGoalTaskCount = 3;

Status decodeGoalObject(simdjson::ondemand::object object, ZVPerfectDayGoal& out) {
    std::string_view typeText;
    // The unordered lookup accepts "count" before "type". A missing, non-text or unknown type
    // rejects the goal.
    if (object.find_field_unordered("type").get_string().get(typeText)) return Status::mismatch;
    auto kind = fromRawValue<ZVPerfectDayGoal::Kind>(typeText);
    if (!kind) return Status::mismatch;
    // Returns before looking at "count", so a stray count on such a goal is ignored.
    if (*kind == ZVPerfectDayGoal::Kind::allTasks) {
        out = ZVPerfectDayGoal::allTasks();
        return Status::ok;
    }
    int64_t count = kDefaultGoalTaskCount;
    simdjson::ondemand::value countValue;
    // A count that is absent or not readable as an integer leaves the default of 3 in place and
    // does not fail the goal; a readable one is clamped below.
    if (!object.find_field_unordered("count").get(countValue)) {
        int64_t read = 0;
        if (detail::readInteger(countValue, read, Coding::keyed, 0) == Status::ok) count = read;
    }
    out = ZVPerfectDayGoal::taskCount(clampedGoalTaskCount(count));
    return Status::ok;
}

}  // namespace

Status Codec<ZVPerfectDayGoal>::decode(Input in, ZVPerfectDayGoal& out, Coding) {
    auto& v = in.value;
    simdjson::ondemand::json_type type;
    // The type is looked at first because an object and a bare text are both accepted; a number or
    // an array fails in get_string further down.
    if (v.type().get(type)) return Status::broken;
    if (type == simdjson::ondemand::json_type::object) {
        simdjson::ondemand::object object;
        if (auto e = v.get_object().get(object)) return detail::errorStatus(e);
        return decodeGoalObject(object, out);
    }
    std::string_view text;
    if (auto e = v.get_string().get(text)) return detail::errorStatus(e);
    // Unlike an unknown "type" inside an object, an unknown bare text is not an error.
    out = text == rawValue(ZVPerfectDayGoal::Kind::taskCount) ? ZVPerfectDayGoal::taskCount(kDefaultGoalTaskCount)
                                                              : ZVPerfectDayGoal::allTasks();
    return Status::ok;
}

nlohmann::ordered_json Codec<ZVPerfectDayGoal>::encode(const ZVPerfectDayGoal& goal) {
    nlohmann::ordered_json object{{"type", std::string(rawValue(goal.kind))}};
    if (goal.kind == ZVPerfectDayGoal::Kind::taskCount) object["count"] = clampedGoalTaskCount(goal.count);
    return object;
}

}  // namespace quillet::Platform::JSON

// Explicit instantiation, so the codec's members for Kind are generated in this translation unit.
template struct quillet::RawValueCodec<quillet::ZVPerfectDayGoal::Kind>;

QUILLET_JSON_CODING(std::vector<quillet::ZVPerfectDayGoalRevision>);
QUILLET_JSON_CODING(quillet::ZVPerfectDayCelebrationRevision);
QUILLET_JSON_CODING(std::vector<quillet::ZVPerfectDayArchiveEntry>);
QUILLET_JSON_CODING(quillet::ZVPerfectDayLiveCompletedToday);
