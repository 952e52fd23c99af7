/*
 * Turns a week offset into a start date and a style's category name into a filter.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394WeekDays.h"

#include "Platform/Foundation/Localization.h"
#include "Platform/Foundation/Text.h"

namespace quillet {

using Platform::CalendarUnit;

std::optional<Platform::Date> v394WeekStart(const Platform::Calendar& calendar, Platform::Date todayStart,
                                            int64_t offset) {
    const int weekday = calendar.components(todayStart).weekday.value_or(0);
    if (weekday < 1) return std::nullopt;
    // Adding 7 keeps the remainder from going negative: with first weekday 2 and weekday 1, (1 - 2
    // + 7) % 7 = 6 days back.
    auto start = calendar.dateByAdding(CalendarUnit::day, -((weekday - calendar.firstWeekday() + 7) % 7), todayStart);
    int64_t days = 0;
    if (!start || __builtin_mul_overflow(offset, int64_t{7}, &days)) return std::nullopt;
    return calendar.dateByAdding(CalendarUnit::day, days, *start);
}

std::string v394CategoryFilter(const std::string& selTaskCategoryName) {
    std::string name(Platform::Text::trimmingWhitespaceAndNewlines(selTaskCategoryName));
    // The comparison is exact, so "all" in lower case stays an ordinary category name.
    if (name == "ALL" || name == "All" || name == Platform::Localization::localizedString("HomeCategory_All") ||
        name == Platform::Localization::localizedString("HomeCategory_All1")) {
        return "";
    }
    return name;
}

}  // namespace quillet
