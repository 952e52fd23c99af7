#pragma once

// Day texts: a calendar day written in a day pattern (the user's date pattern from "currentDateFormat" unless a
// caller names another) with "en_US_POSIX" digits in the Gregorian calendar of the device time zone, whatever the
// app language. The widgets store them ("dateTimeString"), compare them (today, the strip and grid cells, the
// selected day), carry them in their day buttons and append them to their day links; one style for every language
// keeps all of these equal to one another and the links valid. What a widget shows of a day (its weekday, its day
// and month in the app language) is formatted from the day a text names.

#include <memory>
#include <optional>
#include <string>

#include "Platform/Foundation/Date.h"

namespace quillet {

class WidgetDayText {
public:
    // The style of the user's date pattern. Within a request (a timeline with its rendering, an intent) the same
    // formatters serve every call with the same pattern, time zone and app language; outside one each call makes
    // its own.
    static WidgetDayText current();
    // The same for another day pattern.
    static WidgetDayText inPattern(const std::string& pattern);

    const std::string& pattern() const;
    // The day text of the date's local day.
    std::string text(Platform::Date date) const;
    // Today's day text.
    std::string today() const;
    // The start of the local day a day text names; none when it names none (empty, white space around it, text
    // left over, no such day). A text an earlier version wrote in the app language's calendar and digits
    // ("2569/03/15" in Thai, "۱۴۰۴/۱۲/۲۴" in Persian) reads too; where a text reads both ways (Thai years are
    // ASCII too), the reading nearer to today wins: the two calendars lie centuries apart.
    std::optional<Platform::Date> day(const std::string& text) const;
    // The day text of the day a text names, however it was written (see day()); none when it names none. What a
    // widget stores, compares or links of a day given from outside.
    std::optional<std::string> rewritten(const std::string& text) const;

    struct Formatters;

private:
    explicit WidgetDayText(std::shared_ptr<const Formatters> formatters);
    std::shared_ptr<const Formatters> formatters_;
};

}  // namespace quillet
