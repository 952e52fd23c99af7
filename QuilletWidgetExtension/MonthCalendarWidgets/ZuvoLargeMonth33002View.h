#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/UI/Color.h"
#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/MonthCalendarWidgets/ZuvoLargeMonth33002PreparedData.h"

namespace quillet {

// Clips the month content to the widget's rounded corner when asked.
struct ZuvoLargeMonth33002CornerClipModifier {
    bool shouldClip = false;
    double cornerRadius = 0;

    Platform::UI::View body(const Platform::UI::View& content) const;
};

// The paging month of widget 33002, laid out for 329 x 345 points and scaled to the widget's size: a header
// with the paging arrows, the month title and the add-task link, the weekday row, and a grid of five or six
// weeks whose cells list their first tasks. It draws the prepared month as it comes and reads no document, no
// setting and no clock; only the skin picture is looked up.
struct ZuvoLargeMonth33002View {
    static constexpr std::string_view viewName = "ZuvoLargeMonth33002View";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    ZuvoLargeMonth33002PreparedData preparedData;
    int64_t monthOffset = 0;     // not drawn
    bool isPlaceholder = false;  // not drawn
    bool clipsToWidgetCorner = false;

    // The scales of one render: sx, sy, their minimum m, the font factor f and the row height r.
    struct Metrics {
        double sx = 1, sy = 1, m = 1, f = 1, r = 57.6;
    };
    Metrics metrics(Platform::UI::Size size) const;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
    Platform::UI::View widgetContent(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size size) const;
    Platform::UI::View backgroundLayer(const Platform::UI::EnvironmentValues& environment,
                                       Platform::UI::Size size) const;
    // The skin picture, sized for the extension's memory; none without a picture name and skin.
    std::optional<Platform::UI::Image> backgroundImage() const;
    Platform::UI::Color backgroundColor() const;
    Platform::UI::Color textColor() const;
    Platform::UI::Color primaryColor() const;
    Platform::UI::View monthContent(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size size) const;
    Platform::UI::View headerView(const Platform::UI::EnvironmentValues& environment, const Metrics& k) const;
    Platform::UI::View addTaskIcon(const Metrics& k) const;
    Platform::UI::View weekdayCell(int column, const std::string& symbol, const Metrics& k) const;
    Platform::UI::View weekRow(int row, const Metrics& k) const;
    Platform::UI::View dayCell(int row, int column, const Metrics& k) const;
    Platform::UI::View dayNumber(int64_t day, bool isToday, bool isOtherMonth, const Metrics& k) const;
    Platform::UI::Color dayNumberColor(bool isToday, bool isOtherMonth) const;
    Platform::UI::View gridLines(const Metrics& k) const;
    Platform::UI::View taskRow(size_t index, const ZVWidgetMonth33002RenderTask& task, size_t limit, int64_t totalCount,
                               const Metrics& k) const;
    Platform::UI::View calendarEventIcon(const Metrics& k) const;
    Platform::UI::Color taskColor(const ZVWidgetMonth33002RenderTask& task) const;
};

}  // namespace quillet
