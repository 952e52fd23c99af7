/*
 * Checks the widget size tables of the device presets and the lookup through the environment. The
 * first two tests pass a preset's sizes directly, while the last sets a device name and uses the
 * overload that finds the preset itself.
 */
#include "Platform/WidgetKit/WidgetSize.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::WidgetKit {
namespace {

TEST(WidgetSize, EveryDeviceHasTheHomeAndLockScreenFamilies) {
    for (const auto& preset : UI::devicePresets()) {
        for (auto family :
             {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge,
              WidgetFamily::accessoryCircular, WidgetFamily::accessoryRectangular, WidgetFamily::accessoryInline}) {
            auto size = widgetSize(preset.widgetSizes, family);
            // Stops the test here when a size is missing, since the next lines dereference it.
            ASSERT_TRUE(size) << preset.name;
            EXPECT_GT(size->width, 0) << preset.name;
            EXPECT_GT(size->height, 0) << preset.name;
        }
        // Compares two booleans, so it fails both for a pad without the extra large size and for
        // any other device that has one.
        EXPECT_EQ(widgetSize(preset.widgetSizes, WidgetFamily::systemExtraLarge).has_value(),
                  preset.idiom == DeviceIdiom::pad)
            << preset.name;
    }
}

// On a Mac the phone build shows the widget sizes of the largest phones.
TEST(WidgetSize, TheMacHasTheLargestPhonesWidgets) {
    auto mac = UI::devicePreset("Mac");
    auto phone = UI::devicePreset("iPhone 15 Pro Max");
    ASSERT_TRUE(mac && phone);
    for (auto family : {WidgetFamily::systemSmall, WidgetFamily::systemMedium, WidgetFamily::systemLarge}) {
        EXPECT_EQ(widgetSize(mac->widgetSizes, family), widgetSize(phone->widgetSizes, family));
    }
}

TEST(WidgetSize, FollowsTheEnvironmentsDevice) {
    testing::TestEnvironment test;
    // The name changes several times within this test, so a preset remembered from the first
    // lookup would fail the later checks.
    test.env().deviceName = "iPhone 13 mini";
    EXPECT_EQ(widgetSize(WidgetFamily::systemMedium), (UI::Size{329, 155}));
    EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (UI::Size{329, 345}));
    test.env().deviceName = "iPhone SE";
    EXPECT_EQ(widgetSize(WidgetFamily::systemSmall), (UI::Size{148, 148}));
    test.env().deviceName = "iPad Pro 12.9";
    EXPECT_EQ(widgetSize(WidgetFamily::systemExtraLarge), (UI::Size{795, 379}));
    // An unknown name still yields a size, here 338 by 354, rather than none.
    test.env().deviceName = "no such device";
    EXPECT_EQ(widgetSize(WidgetFamily::systemLarge), (UI::Size{338, 354}));
}

}  // namespace
}  // namespace quillet::Platform::WidgetKit
