/*
 * Defines the environment keys for a widget's family and rendering mode, each pairing a value type
 * with a default.
 */
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/WidgetKit/WidgetFamily.h"
#include "Platform/WidgetKit/WidgetRenderingMode.h"

// The widget's values in a view's environment: `environment.get<WidgetKit::WidgetRenderingModeKey>()`.
namespace quillet::Platform::WidgetKit {

struct WidgetFamilyKey {
    using Value = WidgetFamily;
    // The same family a TimelineProviderContext starts with, so the two defaults agree.
    static constexpr Value defaultValue = WidgetFamily::systemSmall;
};

struct WidgetRenderingModeKey {
    using Value = WidgetRenderingMode;
    static constexpr Value defaultValue = WidgetRenderingMode::fullColor;
};

}  // namespace quillet::Platform::WidgetKit
