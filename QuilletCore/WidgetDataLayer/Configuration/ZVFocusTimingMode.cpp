/*
 * Maps the two focus timing modes to their raw texts and back, and builds the JSON codec on that
 * same pair of functions, so both forms share one spelling.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/ZVFocusTimingMode.h"

#include "Platform/Foundation/JSONMapping.h"

namespace quillet {

std::optional<ZVFocusTimingMode> focusTimingMode(std::string_view raw) {
    if (raw == "timer") return ZVFocusTimingMode::timer;
    if (raw == "stopwatch") return ZVFocusTimingMode::stopwatch;
    return std::nullopt;
}

std::string rawValue(ZVFocusTimingMode mode) {
    // Whatever is not timer is written as "stopwatch", so a new mode needs its own branch here.
    return mode == ZVFocusTimingMode::timer ? "timer" : "stopwatch";
}

}  // namespace quillet

namespace quillet::Platform::JSON {

Status Codec<ZVFocusTimingMode>::decode(Input in, ZVFocusTimingMode& out, Coding) {
    std::string_view text;
    if (auto e = in.value.get_string().get(text)) return detail::errorStatus(e);
    // A JSON string such as "Timer" gets this far and still ends in a mismatch; out is assigned
    // only after a match and keeps its old value on failure.
    auto mode = focusTimingMode(text);
    if (!mode) return Status::mismatch;
    out = *mode;
    return Status::ok;
}

nlohmann::ordered_json Codec<ZVFocusTimingMode>::encode(const ZVFocusTimingMode& mode) {
    return quillet::rawValue(mode);
}

}  // namespace quillet::Platform::JSON
