/*
 * Gives the summary views their common frame. A canvas measures the offered space, derives one
 * scale for the layout and one for the text, and places the built content over the skin
 * background.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/V394ViewParts.h"

#include <algorithm>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Assets.h"
#include "QuilletWidgetExtension/DailySummaryWidgets/ZVWidgetV394Background.h"

namespace quillet {

namespace UI = Platform::UI;

UI::Image v394AssetImage(const std::string& name) {
    return UI::Assets::image(name).value_or(UI::Image());
}

UI::View fillingFrame(const UI::View& view, UI::Alignment alignment) {
    return view.flexibleFrame({.maxWidth = UI::infinity, .maxHeight = UI::infinity, .alignment = alignment});
}

UI::View v394ScaledCanvas(const std::shared_ptr<ZVWidgetStyleModel>& style, UI::Size designSize, double textScaleLimit,
                          const UI::EnvironmentValues& environment,
                          std::function<UI::View(double scale, double textScale)> content) {
    // Everything is captured by value because the closure runs when the geometry is known, after
    // this function has returned.
    auto canvas = UI::GeometryReader([designSize, textScaleLimit, environment,
                                      content = std::move(content)](const UI::GeometryProxy& geometry) {
        // The smaller ratio keeps the whole design visible: a 300 x 150 design in 330 x 150 gets
        // min(1.1, 1.0) = 1.0.
        const double scale = std::min(geometry.size.width / designSize.width, geometry.size.height / designSize.height);
        const double textScale = std::min(environment.dynamicTypeScale, textScaleLimit);
        return content(scale, textScale)
            .frame({.width = geometry.size.width, .height = geometry.size.height, .alignment = UI::Alignment::center});
    });
    return UI::Embed(ZVWidgetV394Background{style, canvas});
}

UI::View v394EntryContent(const UI::View& view) {
    // Earlier systems get the view unchanged.
    if (!Platform::Environment::current().systemVersion.isAtLeast(17)) return view;
    return view.containerBackground(UI::ColorView(UI::Color::clear()));
}

}  // namespace quillet
