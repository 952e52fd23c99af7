/*
 * Checks the quick-capture widget from its colours up to its provider. The view tests build a
 * style row by hand and look at the colour methods or at the tree laid out at a given size. The
 * widget tests go through the entry view's style lookup and the provider's three operations, each
 * in its own test environment.
 */
#include "QuilletWidgetExtension/CompactListWidgets/ZuvoQuickCapture41001Widget.h"

#include <gtest/gtest.h>

#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/WidgetParts/ListWidgetTestSupport.h"
#include "testing/ViewLookup.h"

namespace quillet {
namespace {

namespace UI = Platform::UI;

// Sets just the three fields the colours depend on and leaves the rest of the row at its defaults.
// The view is not a placeholder and clips its corners, which the layout test relies on.
ZuvoQuickCapture41001View viewWith(const std::optional<std::string>& skin, const std::optional<std::string>& primary,
                                   bool isLight) {
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->skinId = skin;
    style->chPrimary = primary;
    style->isLight = isLight;
    return {style, false, true};
}

TEST(ZuvoQuickCapture41001View, Colours) {
    testing::TestEnvironment test;
    // A light flag and a red primary are set on purpose: the "black" skin has to override both.
    auto black = viewWith("black", "#FF0000", true);
    EXPECT_EQ(black.accentColor(), UI::Color::white());
    EXPECT_EQ(black.buttonCircleColor(), UI::Color::white().opacity(0.18));
    // The capital letter keeps this from matching the dark skin, so the primary colour is used, at
    // the 0.18 of a non-light row.
    auto dark = viewWith("Dark", "#FF0000", false);
    EXPECT_EQ(dark.accentColor(), UI::Color(UIColor("#FF0000")));
    EXPECT_EQ(dark.buttonCircleColor(), UI::Color(UIColor("#FF0000")).withAlpha(0.18));
    auto light = viewWith("pinkScene1", "#FF0000", true);
    EXPECT_EQ(light.buttonCircleColor(), UI::Color(UIColor("#FF0000")).withAlpha(0.1));
    EXPECT_EQ(viewWith(std::nullopt, std::nullopt, true).accentColor(), UI::Color(UIColor("#0091FF")));
}

TEST(ZuvoQuickCapture41001View, LayoutScalesWithTheSmallerSide) {
    testing::TestEnvironment test;
    // 158/156 is smaller than 170/156, so the width sets the factor, and the expected sizes below
    // are multiples of it.
    auto tree = testing::resolveAt(UI::Embed(viewWith("dark", std::nullopt, false)), {158, 170});
    const double s = 158.0 / 156;
    auto title = testing::findView(tree, UI::byText("Capture a task"));
    EXPECT_EQ(title.modifier<UI::Modifiers::FontModifier>()->font.size, 16 * s);
    EXPECT_EQ(title.modifier<UI::Modifiers::LineLimit>()->lines, 3);
    EXPECT_EQ(UI::frameOf(title)->width, 124 * s);

    auto add = testing::findView(tree, UI::byLink("quillet://homeaddtask/41001"));
    auto circle = testing::findView(add, UI::byKind(UI::ViewKind::Circle));
    EXPECT_EQ(UI::frameOf(circle), (UI::Size{54 * s, 54 * s}));
    EXPECT_TRUE(UI::findFirst(add, UI::byImageName("xinwidgetaddtask")));
    auto smart = testing::findView(tree, UI::byLink("quillet://smartcreate/41001"));
    EXPECT_TRUE(UI::findFirst(smart, UI::byImageName("xinwidgetsmarttask")));

    // The clip modifier sits on the outermost stack, so the view found here also carries the frame
    // of the full widget, which is not scaled.
    auto framed =
        testing::findView(tree, [](const UI::View& v) { return v.modifier<UI::Modifiers::ClipShape>().has_value(); });
    EXPECT_EQ(framed.modifier<UI::Modifiers::ClipShape>()->shape.cornerRadius, 22 * s);
    EXPECT_EQ(UI::frameOf(framed), (UI::Size{158, 170}));
}

TEST(ZuvoQuickCapture41001Widget, DefaultStyleWithoutStoredRow) {
    testing::TestEnvironment test;
    ZuvoQuickCapture41001EntryView entryView{};
    auto style = entryView.makeWidgetStyleModel();
    EXPECT_EQ(style->skinId, "dark");
    EXPECT_EQ(style->widgetBgColor, "#000000");
    EXPECT_FALSE(style->isLight);
    EXPECT_EQ(style->widgetCategoryId, 4);

    // The row is written after the first lookup in the same environment, so this also shows that
    // the default style is not kept between calls.
    ZVWidgetStyleModel stored;
    stored.widgetid = "41001";
    stored.skinId = "blue";
    stored.widgeSizeType = 3;
    testing::writeStyleRows(test, {stored});
    style = entryView.makeWidgetStyleModel();
    EXPECT_EQ(style->skinId, "blue");
    EXPECT_EQ(style->widgeSizeType, 1) << "set on a stored row as well";
}

TEST(ZuvoQuickCapture41001Widget, PlaceholderAndSnapshotArePlaceholders) {
    testing::TestEnvironment test;
    ZuvoQuickCapture41001Provider provider;
    EXPECT_TRUE(provider.placeholder({}).isPlaceholder);
    // Both flags start at the opposite of the expected value, so a completion that is not called
    // before the method returns fails the test.
    bool snapshot = false, live = true;
    provider.getSnapshot({}, {}, [&](auto entry) { snapshot = entry.isPlaceholder; });
    provider.getTimeline({}, {}, [&](auto timeline) { live = timeline.entries[0].isPlaceholder; });
    EXPECT_TRUE(snapshot);
    EXPECT_FALSE(live);
}

}  // namespace
}  // namespace quillet
