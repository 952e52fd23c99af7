/*
 * Builds widget backgrounds as stacks of filled rectangles, with an optional image on top. Both
 * bodies ask drawsAccentedBackground; in the accented variant the base colour joins the accent
 * group and fades to 0.3 instead of staying opaque. The image background embeds the solid-colour
 * view for solid-colour skins, so that view chooses its own layers from the same style row.
 */
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetBackgrounds.h"

#include "Platform/WidgetKit/WidgetEnvironment.h"
#include "Platform/WidgetKit/WidgetModifiers.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/WidgetManagerSkins.h"

namespace quillet {

namespace UI = Platform::UI;
using Platform::WidgetKit::WidgetRenderingMode;

bool drawsAccentedBackground(const UI::EnvironmentValues& environment) {
    return environment.systemVersion.isAtLeast(18) &&
           environment.get<Platform::WidgetKit::WidgetRenderingModeKey>() == WidgetRenderingMode::accented;
}

namespace {

UI::View layer(const UI::Color& fill, bool accentable, double opacity) {
    return UI::Rectangle().fill(fill).widgetAccentable(accentable).opacity(opacity);
}

}  // namespace

UI::View WidgetSolidColorBackground::body(const UI::EnvironmentValues& environment) const {
    // A null model falls back to one shared default row, so the body can read fields without
    // further checks.
    static const ZVWidgetStyleModel defaultRow;
    const auto& row = widgetStyleModel ? *widgetStyleModel : defaultRow;
    bool accented = drawsAccentedBackground(environment);
    UI::Color background = UIColor(row.widgetBgColor);
    const std::string skin = row.skinId.value_or("");
    UI::View wash;
    if (row.skinId && skin == "white") {
        wash = layer(UI::Color::white(), false, 0.6);
    } else if (row.skinId && skin == "dark") {
        // Opaque black hides the background colour; at opacity 0 it lets the faded colour show
        // while the stack keeps two layers.
        wash = layer(UI::Color::black(), false, accented ? 0 : 1);
    } else {
        // The two factors multiply: 0.16 times 0.3 leaves the wash about 4.8% opaque.
        wash = layer(UIColor(row.chPrimary).withAlpha(0.16), accented, 0.3);
    }
    if (!accented) return UI::ZStack({layer(background, false, 1), wash});
    return UI::ZStack({layer(background, true, 0.3), wash}).erased();
}

UI::View ZVNewWidgetTintedBackground::body(const UI::EnvironmentValues& environment) const {
    static const ZVWidgetStyleModel defaultRow;
    const auto& row = widgetStyleModel ? *widgetStyleModel : defaultRow;
    bool accented = drawsAccentedBackground(environment);

    UI::View base;
    if (WidgetManager::isSolidColorSkin(row.skinId.value_or(""))) {
        base = UI::Embed(WidgetSolidColorBackground{widgetStyleModel});
    } else {
        // UIColor turns an absent colour into white, so the missing case must be settled here
        // first, or a dark style would get a white base.
        UI::Color fill = row.widgetBgColor ? UIColor(row.widgetBgColor) : UIColor(row.isLight ? "#FFFFFF" : "#000000");
        base = accented ? UI::Rectangle().fill(fill).widgetAccentable(true).opacity(0.3).erased()
                        : UI::Rectangle().fill(fill).widgetAccentable(false).opacity(1);
    }

    std::vector<UI::View> layers = {base};
    // An image without width or height counts as no image.
    if (backgroundImage && backgroundImage->size().width > 0 && backgroundImage->size().height > 0) {
        auto image = UI::ImageView(*backgroundImage).resizable({}, UI::ResizingMode::stretch);
        if (accented)
            image = image.modified(
                UI::Modifiers::WidgetAccentedRenderingMode{Platform::WidgetKit::AccentedRenderingMode::desaturated});
        // Filling can overshoot the frame, and imageAlignment picks the part that stays: a 3:1
        // image in 338 by 158 becomes 474 wide, so the final clip removes 136.
        image = image.aspectRatio(std::nullopt, UI::ContentMode::fill)
                    .frame({.width = size.width, .height = size.height, .alignment = imageAlignment})
                    .widgetAccentable(false);
        layers.push_back(accented ? image.opacity(0.3).erased() : image);
    }
    return UI::ZStack(UI::Alignment::center, std::move(layers))
        .frame({.width = size.width, .height = size.height, .alignment = UI::Alignment::center})
        .clipped();
}

}  // namespace quillet
