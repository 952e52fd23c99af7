#pragma once

#include <string_view>

#include "Platform/UI/Modifiers.h"
#include "Platform/WidgetKit/WidgetRenderingMode.h"

// The modifiers of a widget's views that carry the widget service's own values.
namespace quillet::Platform::UI::Modifiers {

// How an image is drawn when the widget is drawn in the accented mode.
struct WidgetAccentedRenderingMode {
    static constexpr std::string_view name = "widgetAccentedRenderingMode";
    WidgetKit::AccentedRenderingMode mode;
    void write(PropertyWriter& out) const { out.text("mode", WidgetKit::name(mode)); }
};

}  // namespace quillet::Platform::UI::Modifiers
