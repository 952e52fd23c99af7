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

// The large week widget's content: a header with the selected day's title and date and two add-task icons, the
// strip of the current week (its days select a day from iOS 17), and up to seven rows of the selected day or
// the empty-day text, over the skin's background. The strip and the rows are computed once per render.
struct ZuvoLargeWeek23001View {
    static constexpr std::string_view viewName = "ZuvoLargeWeek23001View";
    static constexpr const char* kWidgetCode = "23001";
    static constexpr size_t kMaximumRows = 7;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    bool isPlaceholder = false;
    std::string currentDay;      // the selected day text
    std::string weekShowString;  // the selected day's title

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // The strip with day numbers, and the selected day's rows (writes "isAllTasksCompete23001" and "23001").
    std::vector<std::optional<ZVWeekWidgetModel>> makeWeekStrip() const;
    WeekDayRows makeDisplayTasks() const;

    // The decorated layout's colours (also the medium week view's header colours).
    static Platform::UI::Color headerTitleColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color headerDateColor(const ZVWidgetStyleModel& style);
    static Platform::UI::Color addIconColor(const ZVWidgetStyleModel& style);

private:
    struct Render;  // the figures and data of one render
    template <typename WeekView>
    friend Platform::UI::View weekViewBody(const WeekView& view, const Platform::UI::EnvironmentValues& environment,
                                           Platform::UI::Size designSize);
    Platform::UI::View layout(const Render& render) const;
    Platform::UI::View header(const Render& render) const;
    Platform::UI::View dayCell(const Render& render, const std::optional<ZVWeekWidgetModel>& cell) const;
    std::vector<Platform::UI::View> rows(const Render& render) const;
};

// The large week widget's background picture; desaturated while the widget service tints widgets (iOS 18).
struct WidgetRenderingModeView23001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView23001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
