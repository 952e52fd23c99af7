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

// The skins the large list view draws with their own artwork (decorated layout), in test order.
bool isLargeDecoratedSkin(std::string_view skinId);

// The large list view of the widget 13001: a header with the list's title, task count and two add-task links,
// up to eight task rows or an empty-state text, over the skin's background. The decorated skins and the skins
// with a special style take the decorated layout, every other skin the plain one. Everything is recomputed on
// each render; the row selection runs once per render and every part of that render reads its result.
struct QuilletLarge3001View {
    static constexpr std::string_view viewName = "QuilletLarge3001View";
    static constexpr size_t kMaximumRows = 8;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;
    bool isPlaceholder = false;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- Rows (writes the flags "isAllTasksCompete13001" and "13001") ---
    ListRowSelection makeDisplayTasks() const;

    // --- Texts, colours and metrics ---
    std::string taskCountText(const ListRowSelection& selection) const;
    Platform::UI::Color titleColor() const;
    Platform::UI::Color countColor() const;
    Platform::UI::Color decoratedAddTaskButtonColor() const;
    Platform::UI::Color plainAddTaskButtonColor() const;
    Platform::UI::Color emptyStateTextColor() const;
    static std::vector<Platform::UI::Color> rowHighlightColors();
    double rowsWidthInset() const;
    double rowsOffsetX(const Platform::UI::EnvironmentValues& environment) const;
    double rowsOffsetYFactor() const;

    // --- Header ---
    std::vector<Platform::UI::View> decoratedHeader(const Platform::UI::EnvironmentValues& environment,
                                                    const ListRowSelection& selection) const;
    std::vector<Platform::UI::View> plainHeader(const Platform::UI::EnvironmentValues& environment,
                                                const ListRowSelection& selection) const;
    Platform::UI::View headerButtonImage(const Platform::UI::EnvironmentValues& environment, const std::string& name,
                                         Platform::UI::Point offset) const;
    Platform::UI::View plainHeaderButtonImage(const Platform::UI::EnvironmentValues& environment,
                                              const std::string& name) const;

    // --- Layout ---
    bool usesDecoratedLayout() const;
    Platform::UI::View decoratedLayout(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                                       const ListRowSelection& selection) const;
    Platform::UI::View plainLayout(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                                   const ListRowSelection& selection) const;
    // The first eight rows, each a cell in its frame wrapped in its task link (below iOS 17).
    std::vector<Platform::UI::View> taskRows(const Platform::UI::EnvironmentValues& environment,
                                             const ListRowSelection& selection, Platform::UI::Size geometry,
                                             bool decorated) const;
    Platform::UI::View emptyStateText(const Platform::UI::EnvironmentValues& environment,
                                      const ListRowSelection& selection) const;
    // Title font sizes of the decorated and plain rows for the style's size choice.
    double decoratedRowFontSize() const;
    double plainRowFontSize() const;

private:
    const ZVWidgetStyleModel& style() const;
    std::string skin() const;  // the skin id, or "" when absent (matches no table)
    Platform::UI::View rowCell(const ZVWidgetModel& task, size_t index, Platform::UI::Size geometry,
                               bool decorated) const;
    Platform::UI::View background(const Platform::UI::EnvironmentValues& environment, Platform::UI::Size geometry,
                                  bool framedBefore18) const;
};

// The large list view's background picture, faded and desaturated while the widget service tints widgets.
struct WidgetRenderingModeView3001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView3001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
