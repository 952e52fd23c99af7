#pragma once

#include <cstdint>
#include <string>

namespace quillet {

// The weekday (1 = Sunday ... 7 = Saturday) on which week rows start: the setting ("currentFristWeekType") when
// it names a weekday; otherwise Monday for Russian locales, else the first weekday of a Gregorian calendar in
// the locale (Sunday when that is unknown).
int resolvedFirstWeekday(int64_t setting, const std::string& locale);

}  // namespace quillet
