#include "Hosts/common/HostOptions.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/Calendar.h"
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

TEST(HostOptions, NoContainerDropsTheSharedContainer) {
    testing::TestEnvironment environment;
    applyHostOptions({.noContainer = true}, true);
    EXPECT_FALSE(environment.env().sharedContainer);
}

}  // namespace
}  // namespace quillet::hosts
