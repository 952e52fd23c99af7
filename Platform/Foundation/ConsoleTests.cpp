#include "Platform/Foundation/Console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillet::Platform {
namespace {

using ::testing::ElementsAre;

TEST(Console, NestedCapturesEachKeepTheirLines) {
    Console::Capture outer;
    Console::log("first");
    {
        Console::Capture inner;
        Console::log("second");
        EXPECT_THAT(inner.lines(), ElementsAre("second"));
    }
    Console::log("third");
    EXPECT_THAT(outer.lines(), ElementsAre("first", "third"));
}

// Long texts are cut by characters, never inside one, and say how long they were.
TEST(Console, LongTextsAreAbbreviated) {
    EXPECT_EQ(Console::abbreviated("short"), "short");
    EXPECT_EQ(Console::abbreviated(std::string(200, 'a')), std::string(200, 'a'));
    EXPECT_EQ(Console::abbreviated(std::string(201, 'a')), std::string(200, 'a') + "… (201 bytes)");
    std::string wide;
    for (int i = 0; i < 150; ++i) wide += "任";  // 150 characters in 450 bytes
    EXPECT_EQ(Console::abbreviated(wide), wide);
    std::string longer = wide + wide;
    EXPECT_EQ(Console::abbreviated(longer), longer.substr(0, 600) + "… (900 bytes)");
}

}  // namespace
}  // namespace quillet::Platform
