#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDateViewParts.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDayRules.h"

namespace quillet {

// The medium week widget's content: a header with the selected day's title and date and two add-task links, the
// strip of the current week as weekday letters with task dots (its days select a day from iOS 17), and up to
// three rows of the selected day or a one-line text, over the skin's background. The strip and the rows are
// computed once per render.
struct ZuvoMediumWeek22001View {
    static constexpr std::string_view viewName = "ZuvoMediumWeek22001View";
    static constexpr const char* kWidgetCode = "22001";
    static constexpr size_t kMaximumRows = 3;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    bool isPlaceholder = false;
    std::string currentDay;      // the selected day text
    std::string weekShowString;  // the selected day's title

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The strip without day numbers, and the selected day's rows (writes "isAllTasksCompete22001" and "22001").
    std::vector<std::optional<ZVWeekWidgetModel>> makeWeekStrip() const;
    WeekDayRows makeDisplayTasks() const;

    // The row grid's height and vertical offset for a number of rows.
    static double rowsHeight(size_t rowCount);
    double rowsOffsetY(const Platform::UI::EnvironmentValues& environment, size_t rowCount) const;
    // The background picture's vertical offset.
    double backgroundOffsetY() const;

private:
    struct Render;  // the figures and data of one render
    template <typename WeekView>
    friend Platform::UI::View weekViewBody(const WeekView& view, const Platform::UI::EnvironmentValues& environment,
                                           Platform::UI::Size designSize);
    Platform::UI::View layout(const Render& render) const;
    Platform::UI::View header(const Render& render) const;
    Platform::UI::View dayCell(const Render& render, const std::optional<ZVWeekWidgetModel>& cell) const;
    std::vector<Platform::UI::View> taskBlock(const Render& render) const;
};

// The medium week widget's background picture, moved down by its offset (-55 when none); desaturated and faded
// while the widget service tints widgets (iOS 18).
struct WidgetRenderingModeView22001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView22001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;
    std::optional<double> bgImageOffSet;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
