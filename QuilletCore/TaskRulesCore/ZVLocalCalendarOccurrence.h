#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"

namespace quillet {

// Monthly (repeat type 3) or yearly (repeat type 4) periods of a local-calendar rule.
enum class ZVLocalCalendarRepeatMode { monthly, yearly };

// The first occurrence of a local-calendar rule strictly after the threshold: the rule's local date in every N-th
// local month or year, at the anchor's time of day, optionally moved off a weekend. An occurrence on the
// threshold's own day is passed over unless weekends are skipped. None when the search of 24000 periods finds
// nothing, for an interval below 1, or when a date cannot be built.
std::optional<Platform::Date> nextLocalCalendarOccurrence(const ZVLocalCalendarRepeatRule& rule,
                                                          ZVLocalCalendarRepeatMode mode, int64_t interval,
                                                          Platform::Date threshold, Platform::Date anchor,
                                                          bool skipWeekends, const std::string& timeZone);

}  // namespace quillet
