#include "Platform/UI/Device.h"

namespace quillet::Platform::UI {

const std::vector<DevicePreset>& devicePresets() {
    // The platform's published widget sizes for each screen. The lock-screen sizes of the tablets follow the
    // 11-inch class. On a Mac the phone build reports what it reports on a phone: the phone idiom and the screen
    // of the largest phones, whose widget sizes the Mac shows; so device-relative lengths stay a phone's.
    static const std::vector<DevicePreset> presets = {
        {"iPhone 15 Pro",
         DeviceIdiom::phone,
         393,
         852,
         3,
         {{158, 158}, {338, 158}, {338, 354}, std::nullopt, {72, 72}, {160, 72}, {234, 26}}},
        {"iPhone 15 Pro Max",
         DeviceIdiom::phone,
         430,
         932,
         3,
         {{170, 170}, {364, 170}, {364, 382}, std::nullopt, {76, 76}, {172, 76}, {257, 26}}},
        {"iPhone SE",
         DeviceIdiom::phone,
         375,
         667,
         2,
         {{148, 148}, {321, 148}, {321, 324}, std::nullopt, {68, 68}, {153, 68}, {225, 26}}},
        {"iPhone 13 mini",
         DeviceIdiom::phone,
         375,
         812,
         3,
         {{155, 155}, {329, 155}, {329, 345}, std::nullopt, {72, 72}, {157, 72}, {225, 26}}},
        {"iPhone 11",
         DeviceIdiom::phone,
         414,
         896,
         2,
         {{169, 169}, {360, 169}, {360, 379}, std::nullopt, {76, 76}, {172, 76}, {248, 26}}},
        {"iPad Pro 11",
         DeviceIdiom::pad,
         834,
         1194,
         2,
         {{155, 155}, {342, 155}, {342, 342}, Size{715, 342}, {72, 72}, {160, 72}, {234, 26}}},
        {"iPad Pro 12.9",
         DeviceIdiom::pad,
         1024,
         1366,
         2,
         {{170, 170}, {379, 170}, {379, 379}, Size{795, 379}, {72, 72}, {160, 72}, {234, 26}}},
        {"Mac",
         DeviceIdiom::phone,
         430,
         932,
         2,
         {{170, 170}, {364, 170}, {364, 382}, std::nullopt, {76, 76}, {172, 76}, {257, 26}},
         /*isiOSAppOnMac*/ true},
    };
    return presets;
}

std::optional<DevicePreset> devicePreset(const std::string& name) {
    for (const auto& preset : devicePresets()) {
        if (preset.name == name) return preset;
    }
    return std::nullopt;
}

const DevicePreset& currentDevicePreset() {
    const auto& name = Environment::current().deviceName;
    for (const auto& preset : devicePresets()) {
        if (preset.name == name) return preset;
    }
    return devicePresets().front();
}

Size screenSize() {
    return {Environment::current().screenWidth, currentDevicePreset().screenHeight};
}

}  // namespace quillet::Platform::UI
