#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/MonthCalendarModel.h"

namespace quillet {

// The large month calendar of widget 33001: a header column (this month, the selected day's number and
// weekday) beside the month grid, a divider, and up to four tasks of the selected day, each opening the phone
// app on that day. Every render loads the state anew (reloadState) and draws from it.
struct ZuvoLargeMonth33001View {
    static constexpr std::string_view viewName = "ZuvoLargeMonth33001View";
    static constexpr size_t kMaximumRows = 4;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    MonthViewState state;  // as the entry view starts it

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The state this render draws (writes "isAllTasksCompete33001" and "33001").
    MonthViewState reloadState() const;
    // The skin picture; the asset "empty" or a blank image when there is none.
    Platform::UI::Image backgroundImage() const;

    Platform::UI::View layout(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                              Platform::UI::Size geometry) const;
    Platform::UI::View monthTopRow(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                   Platform::UI::Size geometry) const;
    Platform::UI::View selectedDayHeader(const Platform::UI::EnvironmentValues& environment,
                                         const MonthViewState& loaded, Platform::UI::Size geometry) const;
    // The rows of the selected day, or the empty or all-done text followed by a spacer.
    std::vector<Platform::UI::View> selectedDayList(const Platform::UI::EnvironmentValues& environment,
                                                    const MonthViewState& loaded, Platform::UI::Size geometry) const;
    Platform::UI::View selectedDayRow(const Platform::UI::EnvironmentValues& environment, const MonthViewState& loaded,
                                      size_t index, Platform::UI::Size geometry) const;
};

}  // namespace quillet
