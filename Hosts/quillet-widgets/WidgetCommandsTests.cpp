/*
 * Checks the size of the printed widget list and the exact text of its first two items, one
 * without a kind and one complete.
 */
#include "Hosts/quillet-widgets/WidgetCommands.h"

#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

TEST(WidgetCommands, ListPrintsNullKindAndIntentForTheLiveActivity) {
    testing::TestEnvironment environment;
    auto list = widgetList();
    // The 21 items include the live activity, which comes first and prints "liveActivity" as its
    // family.
    ASSERT_EQ(list.size(), 21u);
    EXPECT_EQ(list[0].dump(), R"({"type":"testwidgetLiveActivity","kind":null,"family":"liveActivity","intent":null})");
    EXPECT_EQ(list[1].dump(),
              R"({"type":"LockTodayWidget","kind":"LockTodayWidget","family":"accessoryRectangular",)"
              R"("intent":"QuilletViewSmallIntent"})");
}

}  // namespace
}  // namespace quillet::hosts
