/*
 * Maps a fixed weekday name to its one-letter label and its number; both lookups go through one
 * table, so the two cannot drift apart.
 */
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"

#include <array>

namespace quillet {

namespace {

struct Weekday {
    std::string_view name;
    const char* letter;
    int64_t number;
};

constexpr std::array<Weekday, 7> kWeekdays{{
    {"星期日", "S", 1},
    {"星期一", "M", 2},
    {"星期二", "T", 3},
    {"星期三", "W", 4},
    {"星期四", "T", 5},
    {"星期五", "F", 6},
    {"星期六", "S", 7},
}};

// Needs an exact match; the pointer refers to the static table and stays valid.
const Weekday* weekday(const std::optional<std::string_view>& weekValue) {
    if (!weekValue) return nullptr;
    for (const auto& day : kWeekdays) {
        if (day.name == *weekValue) return &day;
    }
    return nullptr;
}

}  // namespace

std::string ZVWeekWidgetModel::weekTextFor(const std::optional<std::string_view>& weekValue) {
    const auto* day = weekday(weekValue);
    return day ? day->letter : "";
}

// The fallback 1 is also Sunday's number; only the empty label tells an unknown name from Sunday.
int64_t ZVWeekWidgetModel::weekTextNumberFor(const std::optional<std::string_view>& weekValue) {
    const auto* day = weekday(weekValue);
    return day ? day->number : 1;
}

}  // namespace quillet
