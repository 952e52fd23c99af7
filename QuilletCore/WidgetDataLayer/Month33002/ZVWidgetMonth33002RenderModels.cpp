/*
 * Turns the month grid's render tasks, days and projection envelope into short-key JSON and back.
 * The three decoders hand the raw value to decodeWithFallback, while the encoders are written by
 * hand, so a short key changed in a fallbackFields table must be changed here too. The envelope
 * encodes its days, and a day its tasks, through JSON::encode, so each level's own encoder
 * applies.
 */
#include "QuilletCore/WidgetDataLayer/Month33002/ZVWidgetMonth33002RenderModels.h"

#include "QuilletCore/WidgetDataLayer/Month33002/DecodeWithFallback.h"

namespace quillet::Platform::JSON {

Status Codec<ZVWidgetMonth33002RenderTask>::decode(Input in, ZVWidgetMonth33002RenderTask& out, Coding) {
    return decodeWithFallback(in.value, out);
}

nlohmann::ordered_json Codec<ZVWidgetMonth33002RenderTask>::encode(const ZVWidgetMonth33002RenderTask& task) {
    // Starts as an explicit object because a default-constructed value is null: a task with only
    // defaults must give {}, which reads back as a task.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (task.title) object["t"] = *task.title;
    // Zero and negative times are both dropped, so a time of -5 comes back as 0.
    if (task.triggerTime >= 1) object["tt"] = task.triggerTime;
    if (task.createTime >= 1) object["ct"] = task.createTime;
    if (task.isFinish) object["f"] = true;
    if (task.isOnlyDay) object["od"] = true;
    if (task.categoryColor) object["cc"] = *task.categoryColor;
    if (task.eventID) object["eid"] = *task.eventID;
    if (task.calendarColor) object["ec"] = *task.calendarColor;
    if (task.isLocalCalendarEvent) object["lc"] = true;
    return object;
}

Status Codec<ZVWidgetMonth33002RenderDay>::decode(Input in, ZVWidgetMonth33002RenderDay& out, Coding) {
    return decodeWithFallback(in.value, out);
}

nlohmann::ordered_json Codec<ZVWidgetMonth33002RenderDay>::encode(const ZVWidgetMonth33002RenderDay& day) {
    // Unlike a task, a day writes all its keys, even for a zero count and an empty list.
    return {{"d", day.dayKey}, {"c", day.totalCount}, {"t", JSON::encode(day.tasks)}};
}

Status Codec<Month33002RenderProjectionEnvelope>::decode(Input in, Month33002RenderProjectionEnvelope& out, Coding) {
    return decodeWithFallback(in.value, out);
}

nlohmann::ordered_json Codec<Month33002RenderProjectionEnvelope>::encode(
    const Month33002RenderProjectionEnvelope& envelope) {
    return {{"u", envelope.updateTime},
            {"l", envelope.localCalendarUpdateTime},
            {"r", envelope.rangeCacheKey},
            {"s", envelope.styleCacheKey},
            {"d", JSON::encode(envelope.days)}};
}

}  // namespace quillet::Platform::JSON

QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002FinalManifest);
QUILLET_JSON_CODING(quillet::ZVWidgetMonth33002FinalMonth);
QUILLET_JSON_CODING(quillet::Month33002RenderProjectionEnvelope);
