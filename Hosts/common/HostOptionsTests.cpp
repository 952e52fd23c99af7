#include "Hosts/common/HostOptions.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/Device.h"
#include "Platform/WidgetKit/WidgetSize.h"
#include "QuilletWidgetExtension/WidgetParts/ListViewHelpers.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

TEST(HostOptions, FillTheEnvironment) {
    testing::TestEnvironment environment;
    HostOptions options{.container = "some/dir",
                        .now = "2026-03-15T09:30:00",
                        .timeZone = "Europe/Berlin",
                        .locale = "zh_CN",
                        .systemVersion = "16.1",
                        .device = "iPad Pro 11",
                        .mac = true};
    applyHostOptions(options, true);
    const auto& env = environment.env();
    EXPECT_EQ(env.sharedContainer, std::filesystem::absolute("some/dir"));
    EXPECT_EQ(env.timeZone, "Europe/Berlin");
    EXPECT_EQ(env.locale, "zh_CN");
    EXPECT_TRUE(env.systemVersion.isAtLeast(16, 1));
    EXPECT_FALSE(env.systemVersion.isAtLeast(16, 2));
    EXPECT_EQ(env.idiom, Platform::DeviceIdiom::pad);
    EXPECT_TRUE(env.isiOSAppOnMac);
    // 09:30 in Berlin (UTC+1 in March before the change) is 08:30 UTC.
    EXPECT_EQ(Platform::DateFormat::format(*env.fixedNow, "yyyy-MM-dd HH:mm", "en_US_POSIX", "UTC"),
              "2026-03-15 08:30");
}

TEST(HostOptions, NowAcceptsOffsetsAndPlainDays) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    applyHostOptions({.container = container, .now = "2026-03-15T09:30:00Z"}, true);
    EXPECT_EQ(environment.env().fixedNow->seconds(), 1773567000);
    applyHostOptions({.container = container, .now = "2026-03-15T10:30:00+01:00"}, true);
    EXPECT_EQ(environment.env().fixedNow->seconds(), 1773567000);
    applyHostOptions({.container = container, .now = "2026-03-15"}, true);
    EXPECT_EQ(environment.env().fixedNow->seconds(), 1773532800);
}

TEST(HostOptions, BadValuesAreClearErrors) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    const HostOptions bad[] = {
        {.container = container, .timeZone = "Mars/Olympus"},
        {.container = container, .systemVersion = "seventeen"},
        {.container = container, .device = "Toaster"},
        {.container = container, .now = "yesterday"},
        {.container = ""},
    };
    for (const auto& options : bad) EXPECT_THROW(applyHostOptions(options, true), std::invalid_argument);
}

// A phone build on a Mac reports a phone: device-relative lengths are those of the phone whose widget sizes the
// Mac shows, not a desktop screen's width over 375.
TEST(HostOptions, TheMacPresetIsAPhoneBuildOnAMac) {
    testing::TestEnvironment environment;
    const std::string container = environment.container();
    // --mac alone keeps the device and only says where it runs.
    applyHostOptions({.container = container, .mac = true}, true);
    EXPECT_TRUE(environment.env().isiOSAppOnMac);
    EXPECT_EQ(environment.env().deviceName, "iPhone 15 Pro");

    applyHostOptions({.container = container, .device = "iPhone 15 Pro Max"}, true);
    EXPECT_FALSE(environment.env().isiOSAppOnMac);
    std::vector<double> phoneLengths;
    for (double length : {10.0, 12.0, 16.0, 18.0}) phoneLengths.push_back(deviceRelativeLength(length));
    const auto phoneMedium = Platform::WidgetKit::widgetSize(Platform::WidgetKit::WidgetFamily::systemMedium);

    for (bool macFlag : {false, true}) {
        applyHostOptions({.container = container, .device = "Mac", .mac = macFlag}, true);
        const auto& env = environment.env();
        EXPECT_TRUE(env.isiOSAppOnMac);
        EXPECT_EQ(env.idiom, Platform::DeviceIdiom::phone);
        std::vector<double> macLengths;
        for (double length : {10.0, 12.0, 16.0, 18.0}) macLengths.push_back(deviceRelativeLength(length));
        EXPECT_EQ(macLengths, phoneLengths);
        EXPECT_LT(deviceRelativeLength(16), 20) << "a check box stays a check box";
        EXPECT_EQ(Platform::WidgetKit::widgetSize(Platform::WidgetKit::WidgetFamily::systemMedium), phoneMedium);
    }
}

TEST(HostOptions, NoContainerDropsTheSharedContainer) {
    testing::TestEnvironment environment;
    applyHostOptions({.noContainer = true}, true);
    EXPECT_FALSE(environment.env().sharedContainer);
}

}  // namespace
}  // namespace quillet::hosts
