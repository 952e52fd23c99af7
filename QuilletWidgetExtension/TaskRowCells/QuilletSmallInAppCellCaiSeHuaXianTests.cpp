/*
 * Checks the small decorated row by building its view tree for chosen tasks, skins, widget ids and
 * system versions and reading images, frames, offsets, colours and tap intents back from it. The
 * fixture's row helper fixes the sizes and the band colour, so a test supplies just the task and
 * the style. Versions 16 and 17 lie on either side of the button's introduction, 25 and 26 on
 * either side of the change in strike colour.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCellCaiSeHuaXian.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModelSpecialStyle.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Point;
using Platform::UI::Size;

class SmallDecoratedRow : public ::testing::Test {
protected:
    QuilletSmallInAppCellCaiSeHuaXian row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 16,
                .temSize = {150, 30},
                .widgetStyleModel = std::move(style),
                .RoundedRectangleColor = kBand,
                .cellIndex = 1,
                .fontSize = 13};
    }
    // Members are initialised in the order of declaration, so the environment is already in place
    // when localTime computes due.
    testing::TestEnvironment test;
    int64_t due = localTime("2026-03-15 18:30:00");
};

TEST_F(SmallDecoratedRow, CheckBoxOnlyInWidget11001) {
    // "11001_Ap" shows that the id is compared as a whole and not by its beginning; nullopt is a
    // style with no id, which equals neither accepted string.
    for (std::optional<std::string> widgetid : std::initializer_list<std::optional<std::string>>{
             "11002", "11003", std::nullopt, "11001_Ap", "11001", "11001_App"}) {
        SCOPED_TRACE(widgetid.value_or("(none)"));
        bool hasBox = widgetid == "11001" || widgetid == "11001_App";
        auto tree = build(row(taskRow(false, due), styleRow("caisehuaxian", widgetid)), system(17));
        EXPECT_EQ(firstImage(tree).kind() == UI::ViewKind::Image, hasBox);
        EXPECT_EQ(tapIntent(tree).has_value(), hasBox);
        // Concerns the widgets without a check box: where hasBox is false, a tree that holds the
        // title must hold no button either.
        EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Text)) && !hasBox &&
                     UI::findFirst(tree, UI::byKind(UI::ViewKind::Button)));
    }
}

TEST_F(SmallDecoratedRow, TheButtonHoldsOnlyTheCheckBox) {
    auto tree = build(row(taskRow(true, due), styleRow("caisehuaxian", "11001")), system(17));
    auto styled = completionButton(tree);
    ASSERT_TRUE(styled);
    EXPECT_EQ(frameOf(*styled), (Size{18, 19}));
    EXPECT_FALSE(findFirst(*styled, UI::byKind(UI::ViewKind::Text)));
    auto box = firstImage(*styled);
    EXPECT_EQ(imageName(box), "caisehuaxianwidgetdone");
    EXPECT_EQ(frameOf(box), (Size{16, 16}));
    // A tap asks for the opposite state: this task is finished, so the intent carries false.
    EXPECT_EQ(std::get<bool>(tapIntent(tree)->parameters.at("targetIsFinish")), false);

    // One version lower the check box is still drawn at iconWH, 16 by 16, but nothing wraps it.
    auto below = build(row(taskRow(true, due), styleRow("caisehuaxian", "11001")), system(16));
    EXPECT_FALSE(completionButton(below));
    EXPECT_EQ(frameOf(firstImage(below)), (Size{16, 16}));
}

TEST_F(SmallDecoratedRow, HabitIconIsNeverAButton) {
    auto habit = taskRow(false, due);
    // Type 1 makes the task a habit. Its icon is expected at 20 by 20 although the fixture sets
    // iconWH to 16, so that field does not size it.
    habit.taskType = 1;
    for (int version : {16, 17}) {
        auto tree = build(row(habit, styleRow("caisehuaxian", "11001")), system(version));
        auto icon = firstImage(tree);
        EXPECT_EQ(frameOf(icon), (Size{20, 20}));
        EXPECT_EQ(offsetOf(icon), (Point{-2, 0}));
        EXPECT_FALSE(tapIntent(tree));
    }
}

TEST_F(SmallDecoratedRow, TitleStacks) {
    auto open = build(row(taskRow(false, due), styleRow("caisehuaxian", "11002")), system(17));
    auto layers = UI::findAll(open, UI::byText("Buy milk"));
    // The title is drawn twice: layer 0 carries the band and sits 4 points lower, layer 1 carries
    // the text colour and stays at the origin.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(offsetOf(layers[0]), (Point{0, 4}));
    EXPECT_EQ(fillOf(layers[0].modifier<UI::Modifiers::Background>()->content), kBand);
    EXPECT_EQ(offsetOf(layers[1]), (Point{0, 0}));
    EXPECT_EQ(foreground(layers[1]), UIColor("#121212"));
    EXPECT_FALSE(lineLimit(layers[1]));

    for (int version : {25, 26}) {
        auto finished = build(row(taskRow(true, due), styleRow("caisehuaxian", "11002")), system(version));
        auto finishedLayers = UI::findAll(finished, UI::byText("Buy milk"));
        // A finished row does not use the kBand colour passed in; its band comes from
        // finishedBandColor.
        EXPECT_EQ(fillOf(finishedLayers[0].modifier<UI::Modifiers::Background>()->content),
                  UIColor("#774EFC").withAlpha(0.3));
        auto title = finishedLayers[1];
        EXPECT_EQ(foreground(title), UIColor("#121212").withAlpha(0.38));
        EXPECT_EQ(strike(title)->color,
                  version >= 26 ? Color::black().opacity(0.3) : UIColor("#121212").withAlpha(0.38));
        EXPECT_EQ(lineLimit(title), 1);
    }
    // For this skin the finished band layer still exists, but its fill is clear.
    auto plain = build(row(taskRow(true, due), styleRow("jianyuebiji", "11002")), system(17));
    EXPECT_EQ(fillOf(UI::findAll(plain, UI::byText("Buy milk"))[0].modifier<UI::Modifiers::Background>()->content),
              Color::clear());
}

TEST_F(SmallDecoratedRow, SpacingFollowsTheSpecialStyle) {
    EXPECT_EQ(rowSpacing(build(row(taskRow(false, due), styleRow("caisehuaxian", "11001")), system(17))), 5);
    // Walking the table covers a skin as soon as it is added there; an entry that sets no spacing
    // must give the default of 5.
    for (const auto& [skin, special] : specialStyleTable()) {
        EXPECT_EQ(rowSpacing(build(row(taskRow(false, due), styleRow(skin, "11001")), system(17))),
                  special.checkboxTextSpacing.value_or(5))
            << skin;
    }
}

}  // namespace
}  // namespace quillet
