#pragma once

#include <optional>

#include "Platform/UI/Device.h"
#include "Platform/UI/Geometry.h"
#include "Platform/WidgetKit/WidgetFamily.h"

namespace quillet::Platform::WidgetKit {

// The size of a family's widgets among a device's widget sizes; none where the device has no such family.
std::optional<UI::Size> widgetSize(const UI::WidgetSizes& sizes, WidgetFamily family);

// The widget size of a family on the environment's device (UI::currentDevicePreset).
std::optional<UI::Size> widgetSize(WidgetFamily family);

}  // namespace quillet::Platform::WidgetKit
