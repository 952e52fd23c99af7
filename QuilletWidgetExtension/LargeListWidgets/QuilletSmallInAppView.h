#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetModel.h"
#include "QuilletCore/WidgetDataLayer/ZVWidgetStyleModel.h"
#include "QuilletWidgetExtension/CompactListWidgets/ListRowSelection.h"

namespace quillet {

// The skins the small list view draws with their own artwork (decorated layout).
bool isSmallDecoratedSkin(std::string_view skinId);

// The measures one layout of the small list view is drawn with, derived from the widget's size.
struct SmallListMetrics {
    double verticalScale = 1;  // height / 155
    double listHeight = 0;     // height of the header, rows and empty state together
    double rowHeight = 0;
    double sideInset = 0;  // on each side of the list
    double rowSpacing = 0;
    double headerHeight = 0;
    double spacing = 0;  // between the header and the rows
};

// The small list view of the widgets 11001, 11002 and 11003: a header with title, task count and add-task
// button, up to three or four task rows or an empty-state text, over the skin's background. The style's widget
// id picks the flag keys and the row limit. Everything is recomputed on each render; the row selection runs
// once per render and every part of that render reads its result.
struct QuilletSmallInAppView {
    static constexpr std::string_view viewName = "QuilletSmallInAppView";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    ZVWidgetArrModel widgetModelArrModel;
    bool isPlaceholder = false;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- Rows, title and count ---
    // The widget id's flag keys; none for an id outside the small list widgets.
    std::optional<ListRowFlagKeys> flagKeys() const;
    // Writes the widget id's two flags.
    ListRowSelection makeDisplayTasks() const;
    size_t maximumRows() const;
    std::string taskCountText(const ListRowSelection& selection) const;
    std::string titleText() const;

    // --- Skin styling ---
    Platform::UI::Color titleColor() const;
    Platform::UI::Color countColor() const;
    Platform::UI::Color addTaskButtonColor() const;
    Platform::UI::Color emptyStateTextColor() const;
    static std::vector<Platform::UI::Color> rowHighlightColors();
    double rowsOffsetX() const;
    int64_t rowsOffsetY() const;
    double emptyStateOffsetY() const;

    // --- Layouts ---
    bool usesDecoratedLayout() const;
    SmallListMetrics decoratedMetrics(Platform::UI::Size geometry) const;
    static SmallListMetrics plainMetrics(Platform::UI::Size geometry);
    Platform::UI::View decoratedGeometryContent(const Platform::UI::EnvironmentValues& environment,
                                                Platform::UI::Size geometry, const ListRowSelection& selection) const;
    Platform::UI::View plainGeometryContent(const Platform::UI::EnvironmentValues& environment,
                                            Platform::UI::Size geometry, const ListRowSelection& selection) const;

private:
    const ZVWidgetStyleModel& style() const;
    std::string skin() const;      // "" when absent (matches no table)
    std::string widgetId() const;  // "" when absent
    bool in11003Group() const;
    Platform::UI::View layout(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                              const ListRowSelection& selection, const SmallListMetrics& metrics, bool decorated) const;
    Platform::UI::View header(const Platform::UI::EnvironmentValues& environment, const ListRowSelection& selection,
                              const SmallListMetrics& metrics) const;
    std::vector<Platform::UI::View> taskRows(const Platform::UI::EnvironmentValues& environment,
                                             const ListRowSelection& selection, Platform::UI::Size geometry,
                                             const SmallListMetrics& metrics, bool decorated) const;
};

}  // namespace quillet
