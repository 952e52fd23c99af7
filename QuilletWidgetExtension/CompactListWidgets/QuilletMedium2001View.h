#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

// The skins the medium and large list views draw with their own artwork (decorated layout), in test order.
bool isMediumDecoratedSkin(std::string_view skinId);

// The medium list view: a header with the list's title, task count and add-task button, up to four task rows
// or an empty-state text, over the skin's background. Everything is recomputed on each render; the row
// selection runs once per render and every part of that render reads its result.
struct QuilletMedium2001View {
    static constexpr std::string_view viewName = "QuilletMedium2001View";
    static constexpr size_t kMaximumRows = 4;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    bool isPlaceholder = false;
    double noTaskLabelX2001 = 0;  // shift of the decorated empty-state text

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- Rows (writes the flags "isAllTasksCompete12001" and "12001") ---
    ListRowSelection makeDisplayTasks() const;

    // --- Texts, fonts, colours and metrics ---
    std::string taskCountText(const ListRowSelection& selection) const;
    static Platform::UI::Font titleFont();
    Platform::UI::Color titleColor() const;
    Platform::UI::Color countColor() const;
    Platform::UI::Color addTaskButtonColor() const;
    Platform::UI::Color emptyStateTextColor() const;
    static std::vector<Platform::UI::Color> rowHighlightColors();
    double rowsWidthInset() const;
    double rowsOffsetX(const Platform::UI::EnvironmentValues& environment) const;
    double rowsOffsetY() const;
    double backgroundOffsetY() const;

    // --- Header ---
    std::vector<Platform::UI::View> decoratedHeader(const Platform::UI::EnvironmentValues& environment,
                                                    double verticalScale, const ListRowSelection& selection) const;
    std::vector<Platform::UI::View> plainHeader(const Platform::UI::EnvironmentValues& environment,
                                                const ListRowSelection& selection) const;

    // --- Layout ---
    bool usesDecoratedLayout() const;
    Platform::UI::View decoratedLayout(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                                       const ListRowSelection& selection) const;
    Platform::UI::View plainLayout(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                                   const ListRowSelection& selection) const;
    Platform::UI::View emptyStateText(const Platform::UI::EnvironmentValues& environment, bool allTasksDone,
                                      double width, double offsetX, double offsetY) const;

    // The first four rows, each a cell wrapped in its deep link (below iOS 17).
    std::vector<Platform::UI::View> taskRows(const Platform::UI::EnvironmentValues& environment,
                                             const ListRowSelection& selection, Platform::UI::Size geometry,
                                             bool decorated) const;

private:
    const ZVWidgetStyleModel& style() const;
    Platform::UI::View rowCell(const Platform::UI::EnvironmentValues& environment, const ZVWidgetModel& task,
                               size_t index, Platform::UI::Size geometry, bool decorated, double fontSize) const;
    std::string skin() const;  // the skin id, or "" when absent (matches no table)
    Platform::UI::View background(const Platform::UI::EnvironmentValues& environment,
                                  Platform::UI::Size geometry) const;
};

// The medium list view's background picture, faded and desaturated while the widget service tints widgets.
struct WidgetRenderingModeView2001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView2001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
