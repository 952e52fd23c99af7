#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UI/Color.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWeekWidgetModel.h"
#include "QuilletWidgetExtension/WeekDateWidgets/WeekDayRules.h"

// View pieces the week and date views share.
namespace quillet {

// The skins the week views draw in their decorated layout.
bool isWeekDecoratedSkin(const std::optional<std::string>& skinId);

// What a week view computes once per render: its size and scales against its design size, whether the skin draws
// the decorated layout, the strip and the selected day's rows.
struct WeekViewRender {
    Platform::UI::EnvironmentValues environment;
    Platform::UI::Size size;
    double sW = 1, sH = 1;
    bool decorated = false;
    std::vector<std::optional<ZVWeekWidgetModel>> strip;
    WeekDayRows day;

    bool accents() const { return environment.systemVersion.isAtLeast(16); }
    bool buttons() const { return environment.systemVersion.isAtLeast(17); }
};

// A week view's body: a geometry reader, holding the view value shared, that computes the view's render (its
// Render, a WeekViewRender) once at the offered size and lays it out.
template <typename WeekView>
Platform::UI::View weekViewBody(const WeekView& view, const Platform::UI::EnvironmentValues& environment,
                                Platform::UI::Size designSize) {
    auto shared = Platform::UI::shared(view);
    return Platform::UI::GeometryReader([shared, environment, designSize](const Platform::UI::GeometryProxy& geometry) {
        typename WeekView::Render render{{.environment = environment,
                                          .size = geometry.size,
                                          .sW = geometry.size.width / designSize.width,
                                          .sH = geometry.size.height / designSize.height,
                                          .decorated = isWeekDecoratedSkin(shared->widgetStyleModel->skinId),
                                          .strip = shared->makeWeekStrip(),
                                          .day = shared->makeDisplayTasks()}};
        return shared->layout(render);
    });
}

// A week view's header row: the day's title and date, then the two add-task icons, each a link to addTaskLink.
// From iOS 16 the texts keep their content on change and all four are accent-tinted.
Platform::UI::View weekHeaderRow(Platform::UI::View title, Platform::UI::View date, Platform::UI::View emptyIcon,
                                 Platform::UI::View plusIcon, const std::string& addTaskLink, bool accents);

// The deep link of a selected day: the prefix and the day text, or "quillet://" when that makes no valid URL.
std::string selectedDayLink(const std::string& prefix, const std::string& dayText);

// The layers under a solid-colour skin's background picture: from iOS 16 the solid colour background, below it
// the background colour with a 0.16 wash of the primary colour (of white for "white"). None for other skins.
std::vector<Platform::UI::View> solidColorLayers(const Platform::UI::EnvironmentValues& environment,
                                                 const std::shared_ptr<ZVWidgetStyleModel>& style);

// A background picture stretched to fill the size, moved down by offsetY.
Platform::UI::View filledBackgroundImage(const Platform::UI::Image& image, Platform::UI::Size size, double offsetY = 0);

// The background picture as the rendering-mode views draw it from iOS 18: desaturated at accentedOpacity and
// never accent-tinted while the widget service tints widgets, otherwise as filledBackgroundImage.
Platform::UI::View renderingModeBackgroundImage(const Platform::UI::EnvironmentValues& environment,
                                                const Platform::UI::Image& image, Platform::UI::Size size,
                                                double offsetY, double accentedOpacity);

// A named add-task icon drawn by its shape in the tint: side × side, moved right by offsetX.
Platform::UI::View addTaskIcon(const std::string& assetName, const Platform::UI::Color& tint, double side,
                               double offsetX);

// A strip day's button: a tap makes the day text the selected widget day and reloads every widget.
Platform::UI::View weekDayButton(const std::optional<std::string>& dayText, const Platform::UI::View& label);

}  // namespace quillet
