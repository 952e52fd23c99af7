#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// The calendars a monthly or yearly repeat may be anchored in. The three Hijri kinds have no leap months.
enum class ZVLocalCalendarKind { chinese, korean, hijriSaudi, hijriKuwaiti, hijriCivil };

// "chinese", "korean", "hijri-saudi", "hijri-kuwaiti", "hijri-civil".
std::string_view localCalendarKindText(ZVLocalCalendarKind kind);
bool isHijri(ZVLocalCalendarKind kind);

// A date of a lunar or Hijri calendar that anchors a repeat, stored in a task's repeatWeekInMonth as
// "local:v1:<calendar>:<year>:<month>:<day>:<0|1>". Chinese years count (era - 1) * 60 + cycle year; Korean
// years are numbered like the Gregorian year in which the lunar year begins; Hijri years are Hijri years.
struct ZVLocalCalendarRepeatRule {
    ZVLocalCalendarKind calendar = ZVLocalCalendarKind::chinese;
    int64_t year = 1;   // 1...9999
    int64_t month = 1;  // 1...12
    int64_t day = 1;    // 1...30
    bool isLeapMonth = false;

    // Strict: none for every text that is not a valid rule in canonical form.
    static std::optional<ZVLocalCalendarRepeatRule> parse(std::string_view ruleString);
    std::string ruleString() const;

    bool operator==(const ZVLocalCalendarRepeatRule&) const = default;
};

}  // namespace quillet
