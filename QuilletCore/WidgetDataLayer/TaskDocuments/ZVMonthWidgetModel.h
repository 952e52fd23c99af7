#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// One cell of a month grid, built afresh by the month widgets on every render.
struct ZVMonthWidgetModel {
    int64_t monthDay = 0;  // the day number, also for the leading and trailing days of the neighbouring months
    std::optional<std::string> monthDateString;  // the day in the user's date pattern; only for the shown month
    std::optional<std::string> weekString;
    bool isHasTask = false;
    bool isToday = false;  // the cell is the selected widget day
    bool isOtherMonth = false;
    std::optional<std::string> textMainColor;

    bool operator==(const ZVMonthWidgetModel&) const = default;
};

template <>
inline constexpr auto Platform::JSON::fields<ZVMonthWidgetModel> = [] {
    using M = ZVMonthWidgetModel;
    using Platform::JSON::field;
    return Platform::JSON::table(field("monthDay", &M::monthDay), field("monthDateString", &M::monthDateString),
                                 field("weekString", &M::weekString), field("isHasTask", &M::isHasTask),
                                 field("isToday", &M::isToday), field("isOtherMonth", &M::isOtherMonth),
                                 field("textMainColor", &M::textMainColor));
}();

}  // namespace quillet
