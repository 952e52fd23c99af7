/*
 * Writes and reads day texts through a pair of formatters that share one pattern and time zone but
 * differ in locale and calendar. A style is looked up by pattern, time zone and app language, and
 * is kept for the length of a request when there is one. Writing uses only the fixed style;
 * reading tries both and settles on one date.
 */
#include "QuilletCore/WidgetDataLayer/WidgetDayText.h"

#include <cmath>
#include <map>
#include <tuple>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/RequestScope.h"
#include "QuilletCore/WidgetDataLayer/DateFormats.h"

namespace quillet {

using Platform::Calendar;
using Platform::Date;
using Platform::DateFormatter;

struct WidgetDayText::Formatters {
    std::string pattern;
    DateFormatter days;          // writes and reads day texts
    DateFormatter earlierStyle;  // reads the app language's texts of earlier versions
};

namespace {

// What a day text style depends on: its pattern, the device time zone and the app language (earlier texts only).
using StyleKey = std::tuple<std::string, std::string, std::string>;

std::shared_ptr<const WidgetDayText::Formatters> makeFormatters(const StyleKey& key) {
    const auto& [pattern, timeZone, language] = key;
    return std::make_shared<const WidgetDayText::Formatters>(WidgetDayText::Formatters{
        .pattern = pattern,
        .days = DateFormatter(pattern, "en_US_POSIX", timeZone, Calendar::Identifier::gregorian),
        .earlierStyle = DateFormatter(pattern, language, timeZone, Calendar::Identifier::ofLocale)});
}

// The styles one request has made so far; the shared pointers let WidgetDayText objects use the
// same formatters.
struct RequestDayTextStyles {
    std::map<StyleKey, std::shared_ptr<const WidgetDayText::Formatters>> styles;
};

}  // namespace

WidgetDayText::WidgetDayText(std::shared_ptr<const Formatters> formatters) : formatters_(std::move(formatters)) {}

WidgetDayText WidgetDayText::current() {
    return inPattern(userDatePattern());
}

WidgetDayText WidgetDayText::inPattern(const std::string& pattern) {
    // The key is built anew on each call, so a setting changed during a request leads to another
    // entry instead of a stale style.
    StyleKey key{pattern, Platform::Environment::current().timeZone, Platform::Localization::currentLanguage()};
    auto* request = Platform::RequestScope::value<RequestDayTextStyles>();
    if (!request) return WidgetDayText(makeFormatters(key));
    // For a new key the lookup inserts a null pointer, which the next line fills.
    auto& style = request->styles[key];
    if (!style) style = makeFormatters(key);
    return WidgetDayText(style);
}

const std::string& WidgetDayText::pattern() const {
    return formatters_->pattern;
}

std::string WidgetDayText::text(Date date) const {
    return formatters_->days.format(date);
}

std::string WidgetDayText::today() const {
    return text(Platform::Environment::current().now());
}

// With Thai as app language in 2026, "2569/03/15" is the year 2569 in the Gregorian reading and
// 2026 in the Thai one, so the Thai reading wins. "2026/03/18" is 1483 in the Thai reading, so
// there the Gregorian one wins.
std::optional<Date> WidgetDayText::day(const std::string& text) const {
    auto day = formatters_->days.parse(text);
    auto earlier = formatters_->earlierStyle.parse(text);
    // With at most one reading there is nothing to compare; if both failed, this returns none.
    if (!day || !earlier) return day ? day : earlier;
    const double now = Platform::Environment::current().now().timeIntervalSince1970;
    auto distance = [now](Date date) { return std::fabs(date.timeIntervalSince1970 - now); };
    // The strict comparison gives a tie to the Gregorian reading.
    return distance(*earlier) < distance(*day) ? earlier : day;
}

std::optional<std::string> WidgetDayText::rewritten(const std::string& text) const {
    auto named = day(text);
    if (!named) return std::nullopt;
    // The parameter hides the method of the same name, hence this->.
    return this->text(*named);
}

}  // namespace quillet
