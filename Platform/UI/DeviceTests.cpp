#include "Platform/UI/Device.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::UI {
namespace {

// A phone build on a Mac reports a phone: the idiom and screen of the largest phones.
TEST(Device, TheMacIsAPhoneBuildWithTheLargestPhonesScreen) {
    auto mac = devicePreset("Mac");
    auto phone = devicePreset("iPhone 15 Pro Max");
    ASSERT_TRUE(mac && phone);
    EXPECT_TRUE(mac->isiOSAppOnMac);
    EXPECT_EQ(mac->idiom, DeviceIdiom::phone);
    EXPECT_EQ(mac->screenWidth, phone->screenWidth);
    for (const auto& preset : devicePresets()) EXPECT_EQ(preset.isiOSAppOnMac, preset.name == "Mac") << preset.name;
}

TEST(Device, TheCurrentPresetFollowsTheEnvironmentsDevice) {
    testing::TestEnvironment test;
    test.env().deviceName = "iPhone SE";
    EXPECT_EQ(currentDevicePreset().name, "iPhone SE");
    EXPECT_EQ(screenSize().height, 667);
    test.env().deviceName = "no such device";
    EXPECT_EQ(currentDevicePreset().name, devicePresets().front().name);
}

}  // namespace
}  // namespace quillet::Platform::UI
