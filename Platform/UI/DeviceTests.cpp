#include "Platform/UI/Device.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::UI {
namespace {

using WidgetKit::WidgetFamily;

TEST(Device, EveryPresetHasTheHomeAndLockScreenFamilies) {
    for (const auto& preset : devicePresets()) {
        for (auto family :
             {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
              WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular, WidgetFamily::accessoryInline}) {
            auto size = preset.widgetSizes.of(family);
            ASSERT_TRUE(size) << preset.name;
            EXPECT_GT(size->width, 0) << preset.name;
            EXPECT_GT(size->height, 0) << preset.name;
        }
        EXPECT_EQ(preset.widgetSizes.of(WidgetFamily::systemExtraLarge).has_value(), preset.idiom == DeviceIdiom::pad)
            << preset.name;
    }
}

// A phone build on a Mac reports a phone: the idiom, screen and widget sizes of the largest phones.
TEST(Device, TheMacIsAPhoneBuildWithTheLargestPhonesScreen) {
    auto mac = devicePreset("Mac");
    auto phone = devicePreset("iPhone 15 Pro Max");
    ASSERT_TRUE(mac && phone);
    EXPECT_TRUE(mac->isiOSAppOnMac);
    EXPECT_EQ(mac->idiom, DeviceIdiom::phone);
    EXPECT_EQ(mac->screenWidth, phone->screenWidth);
    for (auto family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
        EXPECT_EQ(mac->widgetSizes.of(family), phone->widgetSizes.of(family));
    }
    for (const auto& preset : devicePresets()) EXPECT_EQ(preset.isiOSAppOnMac, preset.name == "Mac") << preset.name;
}

TEST(Device, WidgetSizeFollowsTheEnvironmentsDevice) {
    testing::TestEnvironment test;
    test.env().deviceName = "iPhone 13 mini";
    EXPECT_EQ(widgetSize(WidgetFamily::systemMedium), (Size{329, 155}));
    EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (Size{329, 345}));
    test.env().deviceName = "iPhone SE";
    EXPECT_EQ(widgetSize(WidgetFamily::systemSmall), (Size{148, 148}));
    test.env().deviceName = "iPad Pro 12.9";
    EXPECT_EQ(widgetSize(WidgetFamily::systemExtraLarge), (Size{795, 379}));
    test.env().deviceName = "no such device";
    EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (Size{338, 354}));
}

}  // namespace
}  // namespace quillet::Platform::UI
