#include "Platform/UI/Device.h"

namespace quillet::Platform::UI {

const std::vector<DevicePreset>& devicePresets() {
    static const std::vector<DevicePreset> presets = {
        {"iPhone 15 Pro", DeviceIdiom::phone, 393, 3}, {"iPhone 15 Pro Max", DeviceIdiom::phone, 430, 3},
        {"iPhone SE", DeviceIdiom::phone, 375, 2},     {"iPhone 13 mini", DeviceIdiom::phone, 375, 3},
        {"iPhone 11", DeviceIdiom::phone, 414, 2},     {"iPad Pro 11", DeviceIdiom::pad, 834, 2},
        {"iPad Pro 12.9", DeviceIdiom::pad, 1024, 2},  {"Mac", DeviceIdiom::mac, 1440, 2},
    };
    return presets;
}

std::optional<DevicePreset> devicePreset(const std::string& name) {
    for (const auto& preset : devicePresets()) {
        if (preset.name == name) return preset;
    }
    return std::nullopt;
}

}  // namespace quillet::Platform::UI
