#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// One day of a week strip, or one weekday column header of a month grid, built afresh on every render.
struct ZVWeekWidgetModel {
    std::optional<std::string> weekTimeString;  // the day in the user's date pattern
    std::optional<std::string> weekText;        // the weekday's one-letter label
    std::optional<int64_t> weekTextNumber;      // 1 (Sunday) ... 7; month grid headers only
    std::optional<std::string> weekDayText;     // the day of the month, two digits; week strips only
    bool isHasTask = false;
    bool isToday = false;  // the selected widget day (or its weekday, for a header)
    std::optional<std::string> textMainColor;

    // The label and number of a week item's "week" value (the fixed weekday names "星期日" ... "星期六"):
    // "S" 1, "M" 2, "T" 3, "W" 4, "T" 5, "F" 6, "S" 7; any other or missing value gives "" and 1.
    static std::string weekTextFor(const std::optional<std::string_view>& weekValue);
    static int64_t weekTextNumberFor(const std::optional<std::string_view>& weekValue);

    bool operator==(const ZVWeekWidgetModel&) const = default;
};

template <>
inline constexpr auto Platform::JSON::fields<ZVWeekWidgetModel> = [] {
    using M = ZVWeekWidgetModel;
    using Platform::JSON::field;
    return Platform::JSON::table(field("weekTimeString", &M::weekTimeString), field("weekText", &M::weekText),
                                 field("weekTextNumber", &M::weekTextNumber), field("weekDayText", &M::weekDayText),
                                 field("isHasTask", &M::isHasTask), field("isToday", &M::isToday),
                                 field("textMainColor", &M::textMainColor));
}();

}  // namespace quillet
