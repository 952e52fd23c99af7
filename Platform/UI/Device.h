#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Environment.h"
#include "Platform/UI/Geometry.h"

namespace quillet::Platform::UI {

// The size in points the widget service gives a widget of each family on a device (portrait home screen and
// lock screen); none where the device has no such family. WidgetKit::widgetSize reads it by family.
struct WidgetSizes {
    Size small, medium, large;
    std::optional<Size> extraLarge;
    Size circular, rectangular, inlineText;
};

// A device the hosts can pretend to be: its idiom, screen width in points and scale, its widget sizes, and
// whether it is a phone build running on a Mac.
struct DevicePreset {
    std::string name;
    DeviceIdiom idiom = DeviceIdiom::phone;
    double screenWidth = 0;
    double screenHeight = 0;  // portrait, in points
    double screenScale = 0;
    WidgetSizes widgetSizes;
    bool isiOSAppOnMac = false;
};

const std::vector<DevicePreset>& devicePresets();
std::optional<DevicePreset> devicePreset(const std::string& name);

// The environment's device: its preset by name; the first preset when the name is unknown.
const DevicePreset& currentDevicePreset();

// The portrait screen of the environment's device in points: the environment's screen width and its preset's
// height.
Size screenSize();

}  // namespace quillet::Platform::UI
