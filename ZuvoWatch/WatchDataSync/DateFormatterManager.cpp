/*
 * Turns times into text by picking a pattern and sending it through timeText, the one place where
 * language and time zone are read. Both are read at each call, so a change shows in the next text
 * without any reset. startOfToday works separately, through the current calendar.
 */
#include "ZuvoWatch/WatchDataSync/DateFormatterManager.h"

#include <array>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"

namespace quillet {

namespace {

// Indexed by the numeric value of DateFormatStyle, so the order here and the numbers there must
// change together.
constexpr std::array<std::string_view, 31> kPatterns = {
    "yyyy-MM-dd",
    "yyyy-MM-dd HH:mm:ss",
    "yyyy-MM-dd HH:mm",
    "yyyy/MM/dd",
    "yyyy/MM/dd HH:mm:ss",
    "HH:mm",
    "HH:mm:ss",
    "yyyyMMddHHmmss",
    "yyyyMMddHHmmssSSS",
    "yyyy/MM/dd HH:mm",
    "MM/dd",
    "MM-dd HH:mm",
    "dd/MM/yyyy",
    "MM/dd/yyyy",
    "dd/MM",
    "yyyy",
    "hh:mm aa",
    "yyyy/MM/dd hh:mm aa",
    "EEE",
    "dd YYY EEE",
    "dd/MM/yyyy HH:mm",
    "MM/dd/yyyy HH:mm",
    "dd/MM/yyyy hh:mm aa",
    "MM/dd/yyyy hh:mm aa",
    "MM",
    "dd",
    "HH",
    "mm",
    "MMMdd,HH:mm",
    "MMMdd, HH:mm",
    "MMMdd",
};

}  // namespace

std::string_view DateFormatterManager::pattern(DateFormatStyle style) {
    // A value outside the table throws std::out_of_range.
    return kPatterns.at(static_cast<size_t>(style));
}

std::string DateFormatterManager::timeText(const std::string& format, double seconds) {
    return Platform::DateFormat::format(Platform::Date{seconds}, format, Platform::Localization::currentLanguage(),
                                        Platform::Environment::current().timeZone);
}

std::string DateFormatterManager::hourMinuteText(double seconds) {
    return timeText("HH:mm", seconds);
}

std::string DateFormatterManager::twelveHourText(double seconds) {
    return timeText("hh:mm aa", seconds);
}

std::string DateFormatterManager::dateText(DateFormatStyle style, int64_t seconds) {
    return timeText(std::string(pattern(style)), static_cast<double>(seconds));
}

Platform::Date DateFormatterManager::startOfToday() {
    auto now = Platform::Environment::current().now();
    auto calendar = Platform::Calendar::current();
    auto c = calendar.components(now);
    // Rebuilt from calendar fields instead of subtracting the elapsed time, because a day with a
    // clock change is not 24 hours long.
    auto start = calendar.date(
        {.era = c.era, .year = c.year, .month = c.month, .day = c.day, .hour = 0, .minute = 0, .second = 0});
    return start.value_or(now);
}

}  // namespace quillet
