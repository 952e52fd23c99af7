/*
 * Turns the texts of repeat rules into integers, month days, pairs and weekdays. List bodies are
 * cut at commas into views of the caller's string, empty parts are dropped, and numbers go through
 * one strict integer reader. An unreadable item is skipped and does not spoil the rest of its
 * list. The readers of prefixed lists return nothing when the prefix is absent, but a clamped
 * default when the prefix is there and no item survives.
 */
#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

#include "Platform/Foundation/Text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <set>

namespace quillet {

namespace {

// Splits at every separator, keeping the empty parts.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> nonEmptyParts(std::string_view text, char separator) {
    auto parts = split(text, separator);
    std::erase_if(parts, [](std::string_view p) { return p.empty(); });
    return parts;
}

bool isLastDayItem(std::string_view trimmed) {
    return trimmed == "L" || trimmed == "l";
}

// The prefix must start at the very first character, as nothing is trimmed here. The returned view
// points into text and must not outlive it.
std::optional<std::string_view> removingPrefix(const std::optional<std::string>& text, std::string_view prefix) {
    if (!text || !std::string_view(*text).starts_with(prefix)) return std::nullopt;
    return std::string_view(*text).substr(prefix.size());
}

}  // namespace

// Takes one optional sign and then ASCII digits only, so an empty text, a lone sign, "+-5" or " 5"
// gives none.
std::optional<int64_t> parseRepeatInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    // Read the magnitude as unsigned so that the most negative value fits.
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    constexpr uint64_t kMaxPositive = static_cast<uint64_t>(INT64_MAX);
    if (!negative) {
        if (magnitude > kMaxPositive) return std::nullopt;
        return static_cast<int64_t>(magnitude);
    }
    if (magnitude > kMaxPositive + 1) return std::nullopt;
    // This magnitude, 2^63, does not fit int64_t as a positive number, so it cannot take the cast
    // and negation below.
    if (magnitude == kMaxPositive + 1) return INT64_MIN;
    return -static_cast<int64_t>(magnitude);
}

bool hasLocalCalendarRulePrefix(const std::optional<std::string>& text) {
    return text && Platform::Text::trimmingWhitespaceAndNewlines(*text).starts_with("local:");
}

// "2-29" gives month 2, day 29, and "12-L" gives the last day of month 12. The day is checked
// against 1 to 31, not against the month's length.
std::optional<RepeatMonthDay> parseMonthDayToken(std::string_view text) {
    auto parts = nonEmptyParts(text, '-');
    if (parts.size() != 2) return std::nullopt;
    auto month = parseRepeatInteger(parts[0]);
    if (!month || *month < 1 || *month > 12) return std::nullopt;
    auto dayText = Platform::Text::trimmingWhitespaceAndNewlines(parts[1]);
    if (isLastDayItem(dayText)) return RepeatMonthDay{.month = *month, .day = std::nullopt, .isLastDay = true};
    auto day = parseRepeatInteger(dayText);
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    return RepeatMonthDay{.month = *month, .day = *day, .isLastDay = false};
}

std::optional<std::vector<RepeatMonthDay>> parseYearDates(const std::optional<std::string>& text, int64_t defaultMonth,
                                                          int64_t defaultDay) {
    auto body = removingPrefix(text, "yearDates:");
    if (!body) return std::nullopt;
    std::vector<RepeatMonthDay> entries;
    for (auto item : nonEmptyParts(*body, ',')) {
        if (auto entry = parseMonthDayToken(item)) entries.push_back(*entry);
    }
    // Clamping keeps the default in range: month 0 and day 40 become 1 and 31.
    if (entries.empty()) {
        return std::vector<RepeatMonthDay>{
            {.month = std::clamp<int64_t>(defaultMonth, 1, 12), .day = std::clamp<int64_t>(defaultDay, 1, 31)}};
    }
    // Key 32 puts a month's last day after its day 31. "yearDates:2-29,12-L,7-4" comes out as
    // 2-29, 7-4, 12-L, and duplicates stay.
    auto sortKey = [](const RepeatMonthDay& e) { return std::pair(e.month, e.isLastDay ? 32 : e.day.value_or(0)); };
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const RepeatMonthDay& a, const RepeatMonthDay& b) { return sortKey(a) < sortKey(b); });
    return entries;
}

std::optional<RepeatMonthDays> parseMonthDays(const std::optional<std::string>& text, int64_t defaultDay) {
    auto body = removingPrefix(text, "days:");
    if (!body) return std::nullopt;
    // The set sorts the days and drops duplicates: "days:15,1,L" gives 1 and 15 with
    // includesLastDay set.
    std::set<int64_t> days;
    RepeatMonthDays result;
    for (auto item : nonEmptyParts(*body, ',')) {
        auto trimmed = Platform::Text::trimmingWhitespaceAndNewlines(item);
        if (isLastDayItem(trimmed)) result.includesLastDay = true;
        if (auto day = parseRepeatInteger(trimmed); day && *day >= 1 && *day <= 31) days.insert(*day);
    }
    result.days.assign(days.begin(), days.end());
    // "days:" with default day 10 gives 10, while "days:L" keeps its day list empty because the
    // flag alone makes a rule.
    if (result.days.empty() && !result.includesLastDay) result.days = {std::clamp<int64_t>(defaultDay, 1, 31)};
    return result;
}

// Takes the first two readable numbers without a range check: "x,2,3,4" gives (2, 3). Fewer than
// two give none.
std::optional<std::pair<int64_t, int64_t>> parseRepeatPair(const std::optional<std::string>& text) {
    std::vector<int64_t> numbers;
    for (auto item : nonEmptyParts(text ? std::string_view(*text) : std::string_view(), ',')) {
        if (auto n = parseRepeatInteger(item)) numbers.push_back(*n);
        if (numbers.size() == 2) return std::pair(numbers[0], numbers[1]);
    }
    return std::nullopt;
}

// Text order and duplicates are kept: "6,2,9,2" gives 6, 2, 2. A missing text gives an empty list.
std::vector<int64_t> parseRepeatWeekdays(const std::optional<std::string>& text) {
    std::vector<int64_t> weekdays;
    for (auto item : nonEmptyParts(text ? std::string_view(*text) : std::string_view(), ',')) {
        if (auto n = parseRepeatInteger(item); n && *n >= 1 && *n <= 7) weekdays.push_back(*n);
    }
    return weekdays;
}

}  // namespace quillet
