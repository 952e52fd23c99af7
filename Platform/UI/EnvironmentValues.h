#pragma once

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Color.h"
#include "Platform/WidgetKit/WidgetFamily.h"
#include "Platform/WidgetKit/WidgetRenderingMode.h"

namespace quillet::Platform::UI {

// What a view reads from its environment while its body is built.
struct EnvironmentValues {
    ColorScheme colorScheme = ColorScheme::light;
    WidgetKit::WidgetFamily widgetFamily = WidgetKit::WidgetFamily::systemSmall;
    WidgetKit::WidgetRenderingMode widgetRenderingMode = WidgetKit::WidgetRenderingMode::fullColor;
    SystemVersion systemVersion;
    double displayScale = 3;
    // The user's text size relative to the default (1.0); scaled metrics multiply by it.
    double dynamicTypeScale = 1;
    bool showsWidgetContainerBackground = true;

    // The values of the process's device environment (system version, screen scale) with the defaults above.
    static EnvironmentValues fromEnvironment();
};

}  // namespace quillet::Platform::UI
