#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ViewFwd.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"

namespace quillet {

// Whether a background is drawn in its accented variant: from iOS 18 on, while the widget service tints
// widgets with the accent colour.
bool drawsAccentedBackground(const Platform::UI::EnvironmentValues& environment);

// The colour field of the solid-colour skins: the style's background colour under a second layer (white for
// "white", black for "dark", a faint wash of the primary colour for the others).
struct WidgetSolidColorBackground {
    static constexpr std::string_view viewName = "WidgetSolidColorBackground";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

// A widget's background: the solid colour field for the solid-colour skins, a plain tinted field for the
// others, and the background image filled over it, framed to `size` and clipped.
struct ZVNewWidgetTintedBackground {
    static constexpr std::string_view viewName = "ZVNewWidgetTintedBackground";

    std::shared_ptr<ZVWidgetStyleModel> widgetStyleModel;
    std::optional<Platform::UI::Image> backgroundImage;
    Platform::UI::Size size;
    Platform::UI::Alignment imageAlignment = Platform::UI::Alignment::center;

    Platform::UI::View body(const Platform::UI::EnvironmentValues& environment) const;
};

}  // namespace quillet
