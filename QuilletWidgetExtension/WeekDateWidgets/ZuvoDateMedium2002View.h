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

// The medium date widget's content: the list title, today's day, month and weekday and an add-task button beside
// up to five of the list's tasks (or the empty or all-done message), in a decorated layout for the decorated and
// special-style skins and a standard one for every other skin. The rows are selected once per render.
struct ZuvoDateMedium2002View {
    static constexpr std::string_view viewName = "ZuvoDateMedium2002View";
    static constexpr size_t kMaximumRows = 5;

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    TaskRowSource widgetModelArrModel;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;

    // --- Rows and skin tables ---
    // The rows (writes "isAllTasksCompete12002" and "12002"; three sample rows before the first real one).
    ListRowSelection makeDisplayTasks() const;
    bool usesDecoratedLayout() const;
    static std::vector<Platform::UI::Color> rowTints();
    Platform::UI::Color dateColor() const;
    Platform::UI::Color textColor(const char* caisehuaxianHex) const;
    static double listSpacing(size_t rowCount);
    double decoratedListOffsetX() const;
    double standardBackgroundOffsetY() const;
    Platform::UI::Color standardAddButtonColor() const;
    Platform::UI::Color emptyTextColor() const;
    Platform::UI::View emptyMessageView(const Platform::UI::EnvironmentValues& environment, const std::string& key,
                                        double width, double offsetX, double offsetY) const;

private:
    // The figures and rows of one render.
    struct Render {
        Platform::UI::EnvironmentValues environment;
        Platform::UI::Size size;  // the widget's area
        double scale = 1;         // height / 155 in the decorated layout; 1 in the standard one
        double contentWidth = 0;  // the task column's width
        double widthScale = 1;    // width / 329
        ListRowSelection selection;

        bool accents() const { return environment.systemVersion.isAtLeast(16); }
    };

    Platform::UI::View decoratedLayout(const Render& render) const;
    std::vector<Platform::UI::View> decoratedHeader(const Render& render) const;
    Platform::UI::View neonAddButtonLabel(const Render& render) const;
    Platform::UI::View decoratedAddButtonLabel(const Render& render) const;
    std::vector<Platform::UI::View> decoratedTaskColumn(const Render& render) const;
    Platform::UI::View decoratedTaskRow(const Render& render, size_t index, bool linked) const;

    Platform::UI::View standardLayout(const Render& render) const;
    std::vector<Platform::UI::View> standardHeader(const Render& render) const;
    Platform::UI::View standardAddButtonLabel(const Render& render) const;
    std::vector<Platform::UI::View> standardTaskColumn(const Render& render) const;
    Platform::UI::View standardTaskRow(const Render& render, size_t index) const;

    // Shared by both layouts.
    Platform::UI::View topLine(const Platform::UI::Color& color) const;
    Platform::UI::View emptyState(const Render& render, double width, double offsetX, double offsetY) const;
    Platform::UI::View background(const Render& render) const;
    std::string skin() const;  // the skin id, or "" when absent (matches no table)
};

// The date widget's background picture from iOS 18; desaturated and faded while the widget service tints widgets.
struct WidgetRenderingModeView2002 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView2002";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
