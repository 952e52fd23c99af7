#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// How a focus session counts: down to an end time, or up from its start.
enum class ZVFocusTimingMode { timer, stopwatch };

// Exact raw texts only: "timer" and "stopwatch".
std::optional<ZVFocusTimingMode> focusTimingMode(std::string_view rawValue);
std::string rawValue(ZVFocusTimingMode mode);

}  // namespace quillet

namespace quillet::Platform::JSON {
// A single JSON text holding the raw value; any other text or type is a decoding error.
template <>
struct Codec<ZVFocusTimingMode> {
    static Status decode(Input in, ZVFocusTimingMode& out, Coding coding);
    static nlohmann::ordered_json encode(const ZVFocusTimingMode& mode);
};
}  // namespace quillet::Platform::JSON
