#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"

namespace quillet {

// The week-view widget's view: seven day columns with their weekday, day number and first three tasks as chips,
// a header with the month title (back to the current week) between the arrows to the previous and next week,
// and an add button.
struct ZuvoWeekView22002View {
    static constexpr std::string_view viewName = "ZuvoWeekView22002View";

    std::shared_ptr<const ZVWidgetV394Projection> projection;  // never null
    std::shared_ptr<ZVWidgetStyleModel> style;                 // never null

    // The chips a day column shows at most.
    static constexpr size_t kChipsPerDay = 3;
    // Whether a day's task is shown: not finished (unless the style shows finished ones), of the style's category.
    static bool showsTask(const ZVWidgetStyleModel& style, const ZVWidgetV394Task& task);

    // The summary calendar: Gregorian, the app language's locale and the user's first weekday.
    Platform::Calendar widgetCalendar() const;
    // The projection's seven days as they stand; from a longer projection the block of seven holding today moved
    // by the stored offset; otherwise the task-less week of the offset (0 without a today).
    std::vector<ZVWidgetV394WeekDay> displayedWeekDays() const;
    // The seven task-less days of the week `offset` weeks from the current one; empty when the week cannot be
    // formed.
    std::vector<ZVWidgetV394WeekDay> fallbackWeekDays(int64_t offset) const;
    // A day's tasks without the finished ones (unless the style shows them) and those of other categories.
    std::vector<ZVWidgetV394Task> visibleTasks(const ZVWidgetV394WeekDay& day) const;
    // The month title of today's column, else of the first column, else of now.
    std::string headerTitle(const std::vector<ZVWidgetV394WeekDay>& shownDays) const;
    // "MMM yyyy" in the app language, upper-cased; in English "DEC, 2026".
    std::string monthTitle(Platform::Date date) const;
    std::string weekdayText(Platform::Date date) const;

    Platform::UI::Color primaryTextColor() const;
    Platform::UI::Color inkColor() const;
    Platform::UI::Color secondaryTextColor() const;
    Platform::UI::Color accentColor() const;
    Platform::UI::Color taskColor(const ZVWidgetV394Task& task) const;
    // The chip's background alpha: 0.38 on light skins, 0.58 on dark ones and on "Galaxy".
    double chipAlpha() const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    Platform::UI::View canvas(const Platform::UI::EnvironmentValues& environment, double scale, double textScale) const;
};

}  // namespace quillet
