#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Foundation/Date.h"

namespace quillet {

// The date patterns the watch formats with (UTS #35), by number.
enum class DateFormatStyle {
    yearMonthDayDashed = 0,           // "yyyy-MM-dd"
    dashedWithSeconds = 1,            // "yyyy-MM-dd HH:mm:ss"
    dashedWithMinutes = 2,            // "yyyy-MM-dd HH:mm"
    yearMonthDay = 3,                 // "yyyy/MM/dd"
    yearMonthDayWithSeconds = 4,      // "yyyy/MM/dd HH:mm:ss"
    hourMinute = 5,                   // "HH:mm"
    hourMinuteSecond = 6,             // "HH:mm:ss"
    compactSeconds = 7,               // "yyyyMMddHHmmss"
    compactMilliseconds = 8,          // "yyyyMMddHHmmssSSS"
    yearMonthDayWithMinutes = 9,      // "yyyy/MM/dd HH:mm"
    monthDay = 10,                    // "MM/dd"
    monthDayDashedWithMinutes = 11,   // "MM-dd HH:mm"
    dayMonthYear = 12,                // "dd/MM/yyyy"
    monthDayYear = 13,                // "MM/dd/yyyy"
    dayMonth = 14,                    // "dd/MM"
    year = 15,                        // "yyyy"
    twelveHour = 16,                  // "hh:mm aa"
    yearMonthDayTwelveHour = 17,      // "yyyy/MM/dd hh:mm aa"
    weekdayName = 18,                 // "EEE"
    dayWeekYearWeekday = 19,          // "dd YYY EEE" (week-based year)
    dayMonthYearWithMinutes = 20,     // "dd/MM/yyyy HH:mm"
    monthDayYearWithMinutes = 21,     // "MM/dd/yyyy HH:mm"
    dayMonthYearTwelveHour = 22,      // "dd/MM/yyyy hh:mm aa"
    monthDayYearTwelveHour = 23,      // "MM/dd/yyyy hh:mm aa"
    month = 24,                       // "MM"
    day = 25,                         // "dd"
    hour = 26,                        // "HH"
    minute = 27,                      // "mm"
    monthNameDayCommaTime = 28,       // "MMMdd,HH:mm"
    monthNameDayCommaSpaceTime = 29,  // "MMMdd, HH:mm"
    monthNameDay = 30,                // "MMMdd"
};

// The watch's date and time texts: a new formatter for every text, in the app language of the localisation
// helper as it is at the call, the Gregorian calendar and the device's time zone.
class DateFormatterManager {
public:
    DateFormatterManager() = delete;

    static std::string_view pattern(DateFormatStyle style);
    // "HH:mm" and "hh:mm aa" of a time in seconds since 1970.
    static std::string hourMinuteText(double seconds);
    static std::string twelveHourText(double seconds);
    static std::string timeText(const std::string& format, double seconds);
    static std::string dateText(DateFormatStyle style, int64_t seconds);
    // The first moment of the current day; the present moment when the calendar cannot build it.
    static Platform::Date startOfToday();
};

}  // namespace quillet
