#pragma once

#include <cstdint>

#include "Platform/Foundation/Calendar.h"

namespace quillet {

// The skip window of an hourly repeat: a span of minutes of the local day (start skipped, end not) in which
// occurrences are left out; a start later than the end wraps over midnight.
class ZVHourlyRepeatSkipPolicy {
public:
    ZVHourlyRepeatSkipPolicy() = delete;

    // Where a skipped candidate of a walk lies: its minute of the day and its zone's offset from GMT.
    struct Phase {
        int64_t minuteOfDay = 0;
        int64_t secondsFromGMT = 0;
        auto operator<=>(const Phase&) const = default;
    };

    // Switched on, both minutes within 0...1439, and different.
    static bool isWindowActive(bool enabled, int64_t startMinute, int64_t endMinute);
    // Hour * 60 + minute of the instant (seconds since 1970) in the calendar's zone.
    static int64_t minuteOfDay(int64_t of, const Platform::Calendar& calendar);
    static bool isSkipped(int64_t minuteOfDay, int64_t startMinute, int64_t endMinute);
    // The first candidate of the grid first, first + step, ... outside the window, looking at 400 candidates at
    // most; 0 when there is none, when the candidates cycle through skipped phases with no daylight-saving change
    // ahead, or on overflow.
    static int64_t firstAllowedOccurrence(int64_t from, int64_t step, int64_t startMinute, int64_t endMinute,
                                          const Platform::Calendar& calendar);
};

}  // namespace quillet
