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

    // Which bounds make a window. The repeat engine and the watch's engine take minutes of the day only: a
    // negative bound, like one of 1440 or more, is no window. The month-33002 expansion takes every bound below
    // 1440: there a negative start skips from midnight to the end, and a negative end from the start to midnight.
    enum class Bounds { minutesOfDay, belowMinutesPerDay };

    // Switched on, both minutes within the bounds, and different.
    static bool isWindowActive(bool enabled, int64_t startMinute, int64_t endMinute,
                               Bounds bounds = Bounds::minutesOfDay);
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
