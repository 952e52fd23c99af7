#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/Environment.h"

namespace quillet::Platform::UI {

// A device the hosts can pretend to be: its idiom, screen width in points and scale.
struct DevicePreset {
    std::string name;
    DeviceIdiom idiom = DeviceIdiom::phone;
    double screenWidth = 0;
    double screenScale = 0;
};

const std::vector<DevicePreset>& devicePresets();
std::optional<DevicePreset> devicePreset(const std::string& name);

}  // namespace quillet::Platform::UI
