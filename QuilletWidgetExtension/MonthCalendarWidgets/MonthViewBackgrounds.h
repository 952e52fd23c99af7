#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Platform/UI/Image.h"
#include "Platform/UI/View.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

// The background layers the large (33001) and medium (32001) month views share.
namespace quillet {

// Whether a month view draws its decorated layout (the skin is one of decoratedSkinIDs).
bool usesDecoratedMonthLayout(const ZVWidgetStyleModel& style);
// The solid colour layer under a plain layout of a solid-colour skin: from iOS 16 WidgetSolidColorBackground,
// before it the background colour under a wash of chPrimary (white for "white") at 0.16. None for other skins
// and for the decorated layout.
std::optional<Platform::UI::View> monthSolidLayer(const std::shared_ptr<ZVWidgetStyleModel>& style,
                                                  const Platform::UI::EnvironmentValues& environment);
// The skin picture stretched to fill the size, moved down by offsetY when given. Accented (iOS 18 while the
// widget service tints widgets): desaturated, out of the accent group and at 0.3.
Platform::UI::View monthBackgroundPicture(const Platform::UI::Image& image, Platform::UI::Size size,
                                          std::optional<double> offsetY, bool accented);

// The large view's picture as the rendering mode asks for it (iOS 18 and later).
struct WidgetRenderingModeView33001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView33001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// The medium view's picture as the rendering mode asks for it (iOS 18 and later); an absent offset is -85.
struct WidgetRenderingModeView32001 {
    static constexpr std::string_view viewName = "WidgetRenderingModeView32001";

    Platform::UI::Image bgImage;
    Platform::UI::Size geo;
    std::optional<double> bgImageOffSet;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
