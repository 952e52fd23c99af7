#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskRowSource.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetModelFwd.h"
#include "QuilletWidgetExtension/WidgetParts/ListRowSelection.h"

namespace quillet {

// The skins the small list view draws with their own artwork (decorated layout).
bool isSmallDecoratedSkin(std::string_view skinId);

// The measures one layout of the small list view is drawn with, derived from the widget's size.
struct SmallListMetrics {
    double scaleW = 1;         // width / width: 1 (also for a zero width)
    double scaleH = 1;         // height / 155
    double columnWidth = 0;    // the rows grid's one column, derived from the height
    double columnSpacing = 0;  // between header, rows and spacer
    Platform::UI::Point columnOffset;
    double columnFrameWidth = 0;
    double rowHeight = 0;
};

// What one render of the small list view draws from: its environment, the widget's size, the rows it selected
// (once per render) and the measures of its layout.
struct SmallListRender {
    const Platform::UI::EnvironmentValues& environment;
    Platform::UI::Size geometry;
    const ListRowSelection& selection;
    SmallListMetrics metrics;
};

// The small list view of the widgets 11001, 11002 and 11003: a header with title, task count and add-task
// link, up to four (11001) or five task rows or an empty-state text, over the skin's background. The decorated
// skins and the skins with a special style take the decorated layout, every other skin the standard one. The
// style's widget id picks the flag keys, the row limit and a few measures. Everything is recomputed on each
// render; the row selection runs once per render and every part of that render reads its result.
struct QuilletSmallInAppView {
    static constexpr std::string_view viewName = "QuilletSmallInAppView";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    bool isPlaceholder = false;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- Rows, title and count ---
    // The widget id's flag keys; none for an id outside the small list widgets.
    std::optional<ListRowFlagKeys> flagKeys() const;
    // Writes the widget id's two flags.
    ListRowSelection makeDisplayTasks() const;
    // The most rows a layout draws: 4 for the 11001 group, 5 for every other id.
    size_t rowLimit() const;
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
    static SmallListMetrics standardMetrics(Platform::UI::Size geometry);
    Platform::UI::View decoratedGeometryContent(const Platform::UI::EnvironmentValues& environment,
                                                Platform::UI::Size geometry, const ListRowSelection& selection) const;
    Platform::UI::View standardGeometryContent(const Platform::UI::EnvironmentValues& environment,
                                               Platform::UI::Size geometry, const ListRowSelection& selection) const;
    Platform::UI::View decoratedLayout(const SmallListRender& render) const;
    Platform::UI::View standardLayout(const SmallListRender& render) const;

    // --- Layout pieces ---
    std::vector<Platform::UI::View> decoratedColumn(const SmallListRender& render) const;
    std::vector<Platform::UI::View> decoratedHeader(const SmallListRender& render) const;
    Platform::UI::View neonBorderAddIcon() const;
    Platform::UI::View decoratedAddIcon() const;
    Platform::UI::View decoratedRows(const SmallListRender& render) const;
    Platform::UI::View decoratedRow(const SmallListRender& render, size_t index) const;
    Platform::UI::View decoratedLinkedRow(const SmallListRender& render, size_t index) const;
    std::vector<Platform::UI::View> standardColumn(const SmallListRender& render) const;
    std::vector<Platform::UI::View> standardHeader(const SmallListRender& render) const;
    Platform::UI::View standardAddIcon() const;
    Platform::UI::View standardRows(const SmallListRender& render) const;
    Platform::UI::View standardRow(const SmallListRender& render, size_t index) const;
    // The empty-state or all-done text of the widget id's group; none outside the three groups.
    std::optional<Platform::UI::View> emptyStateText(const SmallListRender& render, bool decorated) const;

private:
    const ZVWidgetStyleModel& style() const;
    std::string skin() const;      // "" when absent (matches no table)
    std::string widgetId() const;  // "" when absent
    bool in11001Group() const;
    bool in11003Group() const;
    Platform::UI::View background(const SmallListRender& render) const;
};

// The small list view's background picture, faded and desaturated while the widget service tints widgets.
struct WidgetRenderingModeView {
    static constexpr std::string_view viewName = "WidgetRenderingModeView";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The content of the small list widgets (11001, 11002, 11003): the small list view over the source document of
// the style.
struct SmallInAppListContent {
    static Platform::UI::View content(std::shared_ptr<ZVWidgetStyleModel> style, bool isPlaceholder);
};

}  // namespace quillet
