/*
 * Converts a local-calendar repeat rule to and from its stored text. Parsing splits the text at
 * its colons, checks the fields one by one, then prints the rule again and accepts it only if the
 * two texts match. Both directions take the calendar names from the same function, and a change of
 * format has to be made in both.
 */
#include "QuilletCore/TaskRulesCore/ZVLocalCalendarRepeatRule.h"

#include <array>
#include <vector>

#include "QuilletCore/TaskRulesCore/RepeatRuleTokens.h"

namespace quillet {

namespace {

// The kinds that parse recognises. A new kind needs an entry here as well as a name below, or its
// printed text cannot be read back.
constexpr std::array kKinds = {ZVLocalCalendarKind::chinese, ZVLocalCalendarKind::korean,
                               ZVLocalCalendarKind::hijriSaudi, ZVLocalCalendarKind::hijriKuwaiti,
                               ZVLocalCalendarKind::hijriCivil};

}  // namespace

std::string_view localCalendarKindText(ZVLocalCalendarKind kind) {
    switch (kind) {
        case ZVLocalCalendarKind::chinese:
            return "chinese";
        case ZVLocalCalendarKind::korean:
            return "korean";
        case ZVLocalCalendarKind::hijriSaudi:
            return "hijri-saudi";
        case ZVLocalCalendarKind::hijriKuwaiti:
            return "hijri-kuwaiti";
        case ZVLocalCalendarKind::hijriCivil:
            return "hijri-civil";
    }
    // Reached only by a value outside the enumeration.
    return "chinese";
}

bool isHijri(ZVLocalCalendarKind kind) {
    return kind == ZVLocalCalendarKind::hijriSaudi || kind == ZVLocalCalendarKind::hijriKuwaiti ||
           kind == ZVLocalCalendarKind::hijriCivil;
}

std::optional<ZVLocalCalendarRepeatRule> ZVLocalCalendarRepeatRule::parse(std::string_view ruleString) {
    std::vector<std::string_view> parts;
    // Empty parts are kept, so a trailing colon gives an eighth part and the text is refused.
    for (size_t start = 0;;) {
        size_t end = ruleString.find(':', start);
        parts.push_back(ruleString.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (parts.size() != 7 || parts[0] != "local" || parts[1] != "v1") return std::nullopt;

    ZVLocalCalendarRepeatRule rule;
    bool known = false;
    for (auto kind : kKinds) {
        if (parts[2] == localCalendarKindText(kind)) {
            rule.calendar = kind;
            known = true;
        }
    }
    auto year = parseRepeatInteger(parts[3]);
    auto month = parseRepeatInteger(parts[4]);
    auto day = parseRepeatInteger(parts[5]);
    if (!known || !year || !month || !day || (parts[6] != "0" && parts[6] != "1")) return std::nullopt;
    rule.year = *year;
    rule.month = *month;
    rule.day = *day;
    rule.isLeapMonth = parts[6] == "1";

    // Only the field ranges are checked. A leap month which that year lacks still parses, and
    // shows up when a date is built from it.
    if (rule.year < 1 || rule.year > 9999 || rule.month < 1 || rule.month > 12 || rule.day < 1 || rule.day > 30) {
        return std::nullopt;
    }
    if (rule.isLeapMonth && isHijri(rule.calendar)) return std::nullopt;
    // A sign, a leading zero or "-0" parse, but do not print back: the text must be canonical.
    if (rule.ruleString() != ruleString) return std::nullopt;
    return rule;
}

std::string ZVLocalCalendarRepeatRule::ruleString() const {
    return "local:v1:" + std::string(localCalendarKindText(calendar)) + ":" + std::to_string(year) + ":" +
           std::to_string(month) + ":" + std::to_string(day) + ":" + (isLeapMonth ? "1" : "0");
}

}  // namespace quillet
