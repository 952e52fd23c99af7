/*
 * Draws a widget's content over its skin background. The body measures the offered space, looks
 * for the first cover image available for the skin, and builds a layer of colour and image beneath
 * the content. From iOS 16 the tinted background view draws that layer; earlier systems get it
 * assembled here.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/ZVWidgetV394Background.h"

#include <algorithm>

#include "Platform/Foundation/Text.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/SkinSets.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVThemeDownloaderWidget.h"

namespace quillet {

namespace UI = Platform::UI;

std::optional<UI::Image> ZVWidgetV394Background::backgroundImage() const {
    // Without a skin id there is no image, even when the style names one of its own.
    if (!style->skinId || style->skinId->empty()) return std::nullopt;
    const std::string& skinId = *style->skinId;
    std::vector<std::string> candidates;
    // The names derived from the skin come first, so the style's own image is tried only after
    // them. Solid colour skins contribute no names.
    if (style->widgeSizeType == 2 && !WidgetManager::isSolidColorSkin(skinId)) {
        candidates = skinImageNameCandidates(skinId, std::nullopt, std::nullopt, std::nullopt);
    }
    if (style->widgetThemeBgImage) {
        std::string own(Platform::Text::trimmingWhitespaceAndNewlines(*style->widgetThemeBgImage));
        // A blank name is ignored, and one already in the list is not added, so no name is tried
        // twice.
        if (!own.empty() && std::find(candidates.begin(), candidates.end(), own) == candidates.end()) {
            candidates.push_back(std::move(own));
        }
    }
    for (const auto& name : candidates) {
        if (auto image = ZVThemeDownloaderWidget::ensureCoverImage(name, skinId)) return image;
    }
    return std::nullopt;
}

UI::View ZVWidgetV394Background::body(const UI::EnvironmentValues& environment) const {
    // The closure runs later, during layout, so it holds this shared view and not the this
    // pointer.
    auto view = UI::shared(*this);
    return UI::GeometryReader([view, environment](const UI::GeometryProxy& geometry) {
        const UI::Size size = geometry.size;
        auto image = view->backgroundImage();
        UI::View layer;
        if (environment.systemVersion.isAtLeast(16)) {
            layer = UI::Embed(ZVNewWidgetTintedBackground{view->style, image, size, UI::Alignment::bottom});
        } else {
            const auto& row = *view->style;
            // A style without a background colour falls back to white when light and to a
            // near-black when dark.
            UI::Color fill =
                row.widgetBgColor ? UIColor(row.widgetBgColor) : UIColor(row.isLight ? "#FFFFFF" : "#111318");
            // Later layers lie on top, so the colour shows wherever the image is missing or
            // transparent.
            std::vector<UI::View> layers = {UI::ColorView(fill)};
            if (image) {
                layers.push_back(UI::ImageView(*image).resizable().frame(
                    {.width = size.width, .height = size.height, .alignment = UI::Alignment::bottom}));
            }
            layer = UI::ZStack(UI::Alignment::bottom, std::move(layers));
        }
        // Framed to the measured size, so content of another size is centred and does not change
        // the size of the whole.
        return UI::ZStack(UI::Alignment::center, {layer, view->content})
            .frame({.width = size.width, .height = size.height, .alignment = UI::Alignment::center});
    });
}

}  // namespace quillet
