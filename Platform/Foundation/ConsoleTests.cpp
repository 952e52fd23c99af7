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

}  // namespace
}  // namespace quillet::Platform
