#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVMonthWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"

// The cells of the month grids of the large (33001) and medium (32001) month views: a weekday letter for the
// first row, a day cell with its date button and task dot, and an invisible day for the neighbouring months.
// From iOS 18 every day number is a button that selects its day (MonthMediumTodayIntent). The two views' cells
// draw alike, each under its own type name; only the day cell's side differs.
namespace quillet {

// Skins that give a month view its decorated layout (exact ids). The plain layout lies on a solid colour layer
// for the solid-colour skins (solidColorSkinIDs).
inline constexpr std::array<std::string_view, 8> decoratedSkinIDs = {
    "caisehuaxian", "yekongxingqiu", "jianyuebiji",       "xiaokonglong",
    "plainnotes",   "merrychrismas", "caihongxiangrikui", "Galaxy"};

// The selected day's fill ("#FFF0A4" on "Galaxy", else chPrimary) and the task dot's colour (the same).
Platform::UI::Color selectedDayFillColor(const ZVWidgetStyleModel& style);
Platform::UI::Color taskMarkerColor(const ZVWidgetStyleModel& style);

// The large view's cells.
struct LargeMonthGrid {
    static constexpr std::string_view weekView = "WeekView33001";
    static constexpr std::string_view dateView = "DateView33001";
    static constexpr std::string_view todayDateButton = "TodayDateButton33001";
    static constexpr std::string_view regularDateButton = "RegularDateButton33001";
    static constexpr std::string_view taskMarker = "TaskMarker33001";
    // 12 on an iPad, else 12 points of a 375-point screen.
    static double dateCellSide();
};

// The medium view's cells.
struct MediumMonthGrid {
    static constexpr std::string_view weekView = "WeekView";
    static constexpr std::string_view dateView = "DateView";
    static constexpr std::string_view todayDateButton = "TodayDateButton";
    static constexpr std::string_view regularDateButton = "RegularDateButton";
    static constexpr std::string_view taskMarker = "TaskMarker";
    static double dateCellSide() { return 12; }
};

// A weekday letter: chPrimary on the selected day's weekday ("#FFF0A4" on "Galaxy"), else chText.
template <typename Grid>
struct MonthWeekdayCell {
    static constexpr std::string_view viewName = Grid::weekView;
    ZVWeekWidgetModel model;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A day: the selected day's button, or the regular one, over the task dot; a day of a neighbouring month only
// keeps its place.
template <typename Grid>
struct MonthDateCell {
    static constexpr std::string_view viewName = Grid::dateView;
    ZVMonthWidgetModel model;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The selected day's number on its filled square.
template <typename Grid>
struct MonthTodayDateButton {
    static constexpr std::string_view viewName = Grid::todayDateButton;
    ZVMonthWidgetModel model;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// Another day's number in chText.
template <typename Grid>
struct MonthRegularDateButton {
    static constexpr std::string_view viewName = Grid::regularDateButton;
    ZVMonthWidgetModel model;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The dot under a day with tasks; never under the selected day.
template <typename Grid>
struct MonthTaskMarker {
    static constexpr std::string_view viewName = Grid::taskMarker;
    bool isHasTask = false;
    bool isToday = false;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A day of a neighbouring month: its number drawn invisibly, so that it keeps its place. Both views use it.
struct EmptyDateButton {
    static constexpr std::string_view viewName = "EmptyDateButton";
    ZVMonthWidgetModel model;
    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

using WeekView33001 = MonthWeekdayCell<LargeMonthGrid>;
using DateView33001 = MonthDateCell<LargeMonthGrid>;
using TodayDateButton33001 = MonthTodayDateButton<LargeMonthGrid>;
using RegularDateButton33001 = MonthRegularDateButton<LargeMonthGrid>;
using TaskMarker33001 = MonthTaskMarker<LargeMonthGrid>;
using WeekView = MonthWeekdayCell<MediumMonthGrid>;
using DateView = MonthDateCell<MediumMonthGrid>;
using TodayDateButton = MonthTodayDateButton<MediumMonthGrid>;
using RegularDateButton = MonthRegularDateButton<MediumMonthGrid>;
using TaskMarker = MonthTaskMarker<MediumMonthGrid>;

}  // namespace quillet
