#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "Platform/Foundation/Date.h"

namespace quillet::Platform::UI {

// A timer text the platform keeps running by itself over an interval: counting down to its end or up from
// its start, with or without an hours field.
struct TimerText {
    Date start;
    Date end;
    bool countsDown = true;
    bool showsHours = true;
    bool operator==(const TimerText&) const = default;
};

// How the platform writes a date that it keeps current: its time, its day, the time from or to now in words,
// the signed offset from now, or a running timer from or to it.
enum class DateStyle { time, date, relative, offset, timer };

struct DateText {
    Date date;
    DateStyle style = DateStyle::date;
    bool operator==(const DateText&) const = default;
};

// What a Text view shows: a plain string, a timer or a date in a style.
using TextContent = std::variant<std::string, TimerText, DateText>;

std::string_view name(DateStyle style);

}  // namespace quillet::Platform::UI
