/*
 * Converts between ISO 8601 text and dates, with its own calendar arithmetic where the offset from
 * UTC is known. Parsing moves one position through the text, checks each field's width and range,
 * and accepts only if the text is used up. With an offset the seconds are computed here; without
 * one the platform calendar resolves the local time. Writing goes the other way through the day
 * count and leaves unusual dates to ICU.
 */
#include "Hosts/common/IsoDate.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "Platform/Foundation/Calendar.h"

namespace quillet::hosts {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads exactly `width` digits at the position and moves past them.
bool readDigits(std::string_view text, size_t& at, size_t width, int& value) {
    // The position never passes the end, so the unsigned subtraction cannot wrap. On failure it
    // stays where it was.
    if (text.size() - at < width) return false;
    value = 0;
    for (size_t i = 0; i < width; ++i) {
        if (!isDigit(text[at + i])) return false;
        value = value * 10 + (text[at + i] - '0');
    }
    at += width;
    return true;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs a month from 1 to 12, or the table is read out of bounds.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the proleptic Gregorian day.
int64_t daysFromCivil(int64_t year, int month, int day) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2;
    // Rounds down for negative years too: January of year 0 becomes year -1, in era -1.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0, 31 for April,
    // 61 for May.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // An era of 400 years has 146097 days. For 2026-03-15: 5 * 146097 + 9510 - 719468 = 20527.
    return era * 146097 + dayOfEra - 719468;
}

// The proleptic Gregorian day of days since 1970-01-01.
void civilFromDays(int64_t days, int& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    // Takes out the leap days already passed, so that dividing by 365 is exact: day 9510 gives
    // (9510 - 6) / 365 = 26.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

}  // namespace

// The fraction is read whole: a date pattern would cut it to milliseconds.
std::optional<Platform::Date> parseIsoDate(const std::string& text, const std::string& timeZone) {
    const std::string_view t = text;
    size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    auto literal = [&](char expected) {
        if (at >= t.size() || t[at] != expected) return false;
        ++at;
        return true;
    };
    if (!readDigits(t, at, 4, year) || !literal('-') || !readDigits(t, at, 2, month) || !literal('-') ||
        !readDigits(t, at, 2, day)) {
        return std::nullopt;
    }
    // The month is tested before daysInMonth uses it as an index.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    double fraction = 0;
    std::optional<int> offsetSeconds;
    if (at < t.size()) {
        if (!literal('T') || !readDigits(t, at, 2, hour) || !literal(':') || !readDigits(t, at, 2, minute)) {
            return std::nullopt;
        }
        if (at < t.size() && t[at] == ':') {
            ++at;
            if (!readDigits(t, at, 2, second)) return std::nullopt;
            if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
                const size_t begin = ++at;
                while (at < t.size() && isDigit(t[at])) ++at;
                if (at == begin) return std::nullopt;
                // from_chars reads a point whatever the locale, so a comma in the text is replaced
                // by this prefix.
                const std::string decimal = "0." + std::string(t.substr(begin, at - begin));
                std::from_chars(decimal.data(), decimal.data() + decimal.size(), fraction);
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        if (at < t.size() && t[at] == 'Z') {
            ++at;
            offsetSeconds = 0;
        } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
            const int sign = t[at++] == '-' ? -1 : 1;
            // +HH:MM, +HHMM or +HH.
            int offsetHours = 0, offsetMinutes = 0;
            if (!readDigits(t, at, 2, offsetHours)) return std::nullopt;
            // After the hours only minutes may follow, with or without the colon.
            if (at < t.size()) {
                if (t[at] == ':') ++at;
                if (!readDigits(t, at, 2, offsetMinutes)) return std::nullopt;
            }
            if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
            offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
        }
        // Refuses leftovers such as the x in "09:30Zx".
        if (at != t.size()) return std::nullopt;
    }
    if (offsetSeconds) {
        // 10:30+01:00 is 37800 - 3600 = 34200 seconds into the UTC day. The fraction is added last
        // and always runs forward, before 1970 too.
        const int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
        return Platform::Date{double(seconds - *offsetSeconds) + fraction};
    }
    // The offset depends on the date in this zone, so the calendar finds it; a plain day means its
    // midnight.
    auto local =
        Platform::Calendar(Platform::Calendar::Identifier::gregorian, timeZone)
            .date({.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second});
    if (!local) return std::nullopt;
    return Platform::Date{local->timeIntervalSince1970 + fraction};
}

std::string isoDateText(Platform::Date date, const std::string& timeZone) {
    // Years ICU writes with four digits, at offsets of whole minutes (every zone's since 1900), are written here;
    // any other date by ICU, as before.
    const double whole = std::floor(date.timeIntervalSince1970);
    // Keeps NaN, infinities and huge values away from the integer cast. The bound lies about 6337
    // years either side of 1970.
    if (std::isfinite(whole) && std::fabs(whole) <= 2.0e11) {
        const int offset = Platform::Calendar(Platform::Calendar::Identifier::gregorian, timeZone).secondsFromGMT(date);
        const int64_t local = static_cast<int64_t>(whole) + offset;
        // Rounds down, so one second before 1970 is day -1 and second 86399, 23:59:59.
        const int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
        const int64_t secondOfDay = local - days * 86400;
        int year = 0, month = 0, day = 0;
        civilFromDays(days, year, month, day);
        if (year >= 1 && year <= 9999 && offset % 60 == 0) {
            char text[40];
            const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                                        int(secondOfDay / 3600), int(secondOfDay / 60 % 60), int(secondOfDay % 60));
            const size_t room = sizeof text - static_cast<size_t>(n);
            // The sign is written apart: -19800 gives 330 minutes and "-05:30".
            const int minutes = std::abs(offset) / 60;
            if (offset == 0) {
                std::snprintf(text + n, room, "Z");
            } else {
                std::snprintf(text + n, room, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
            }
            return text;
        }
    }
    return Platform::DateFormat::format(date, "yyyy-MM-dd'T'HH:mm:ssXXX", "en_US_POSIX", timeZone);
}

}  // namespace quillet::hosts
