/*
 * Resolves the quick-add view at a fixed 76 x 76 and checks its link, its two pictures and the
 * absence of text.
 */
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockAddTaskWidget.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/LockScreenAndLiveActivity/LockScreenTestSupport.h"
#include "testing/TestEnvironment.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

using namespace locktest;

TEST(LockAddTask, ABlueBadgeWithTheAddSymbolThatOpensTaskEntry) {
    testing::TestEnvironment test;
    const double w = 76, h = 76;
    auto tree = resolved(UI::Embed(LockAddTaskEntryView{}), {w, h});
    EXPECT_EQ(widgetURL(tree), "quillet://lockaddtask");
    // The badge picture is a square of the full width, even though the stack around it is framed
    // 40 points smaller; the add symbol is a square of 0.4 x 76 = 30.4.
    EXPECT_EQ(UI::frameOf(testing::findView(tree, UI::byImageName("quan"))), (UI::Size{w, w}));
    auto add = testing::findView(tree, UI::byImageName("lockadd"));
    EXPECT_EQ(UI::frameOf(add), (UI::Size{0.4 * w, 0.4 * w}));
    EXPECT_EQ(foreground(add), UIColor("#FFFFFF"));
    EXPECT_TRUE(texts(tree).empty());
}

}  // namespace
}  // namespace quillet
