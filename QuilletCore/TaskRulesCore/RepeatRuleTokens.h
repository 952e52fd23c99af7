#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Readers of the short texts that hold parts of a repeat rule (repeatWeeklyString, repeatWeekInMonth). Reading
// never fails: an item that does not fit its grammar is dropped.
namespace quillet {

// A month and a day of a yearly date list; day is none exactly when isLastDay is set.
struct RepeatMonthDay {
    int64_t month = 1;
    std::optional<int64_t> day;
    bool isLastDay = false;

    bool operator==(const RepeatMonthDay&) const = default;
};

// The days of a monthly day list: ascending, distinct, 1...31, and whether the month's last day is listed.
struct RepeatMonthDays {
    std::vector<int64_t> days;
    bool includesLastDay = false;

    bool operator==(const RepeatMonthDays&) const = default;
};

// An optional sign followed by one or more ASCII digits, nothing else, within the signed 64-bit range.
std::optional<int64_t> parseRepeatInteger(std::string_view text);
// Whether a repeatWeekInMonth text is a local-calendar rule: trimmed, it begins with "local:".
bool hasLocalCalendarRulePrefix(const std::optional<std::string>& text);

// "month-day" or "month-L" (the day part is trimmed and upper-cased; the month part is not).
std::optional<RepeatMonthDay> parseMonthDayToken(std::string_view text);
// "yearDates:" followed by month-day items; sorted by month, then day (a last day after every numbered day).
std::optional<std::vector<RepeatMonthDay>> parseYearDates(const std::optional<std::string>& text, int64_t defaultMonth,
                                                          int64_t defaultDay);
// "days:" followed by days 1...31 and "L".
std::optional<RepeatMonthDays> parseMonthDays(const std::optional<std::string>& text, int64_t defaultDay);
// The first two integer items of a comma-separated text.
std::optional<std::pair<int64_t, int64_t>> parseRepeatPair(const std::optional<std::string>& text);
// The weekdays 1...7 of a comma-separated text, in the order written, duplicates kept.
std::vector<int64_t> parseRepeatWeekdays(const std::optional<std::string>& text);

}  // namespace quillet
