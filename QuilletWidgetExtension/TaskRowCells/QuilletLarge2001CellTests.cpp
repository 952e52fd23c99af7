/*
 * Checks the large list row by building it into a view tree and reading back the images, colours,
 * offsets and tap intent. The first test walks a table of skin, system version and finished state;
 * the second covers habits and the 32001 style bar, which the table leaves out. Both make their
 * cells through the fixture's row().
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletLarge2001Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Size;

class LargeListRow : public ::testing::Test {
protected:
    // The designated initialisers must keep the order in which the cell declares its fields, or
    // this stops compiling.
    QuilletLarge2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return {.data = std::move(task),
                .scaleW = 3,
                .iconWH = 16,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .fontSize = 18};
    }
    testing::TestEnvironment test;
    // Members initialise in declaration order, so the test environment exists before localTime is
    // called.
    int64_t dueTomorrow = localTime("2026-03-16 08:00:00");
};

TEST_F(LargeListRow, MarksTitlesAndColoursBySkinStateAndSystem) {
    struct Case {
        std::optional<std::string> skin;
        int system;
        bool finished;
        std::string image;
        Color tint, title, time;
    };
    const Color text = UIColor(kText), primary = UIColor(kPrimary);
    const Color navy = UIColor("#031B38");
    const Case cases[] = {
        {std::nullopt, 17, false, "widgetundone", primary, text.withAlpha(1), text.withAlpha(0.38)},
        {std::nullopt, 16, true, "widgetdone", text.withAlpha(0.38), text.withAlpha(0.38), text.withAlpha(0.38)},
        {"goldengate", 17, false, "widgetundone", navy, text.withAlpha(1), text.withAlpha(0.38)},
        {"lansehuaduo", 17, false, "widgetundone", navy, navy.withAlpha(1), navy.withAlpha(0.38)},
        {"lansehuaduo", 26, true, "widgetdone", UIColor("#031b38").withAlpha(0.2), navy.withAlpha(0.38),
         navy.withAlpha(0.38)},
        {"astronaut", 18, true, "widgetdone", text.withAlpha(0.38), text.withAlpha(0.38), text.withAlpha(0.38)},
        {"astronaut", 18, false, "widgetundone", UIColor("#FFAE00"), text.withAlpha(1), text.withAlpha(0.38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " on " + std::to_string(c.system) +
                     (c.finished ? " finished" : " open"));
        // Widget 13001 keeps the style bar out of this table, so firstImage finds the check box.
        auto tree = build(row(taskRow(c.finished, dueTomorrow), styleRow(c.skin, "13001")), system(c.system));
        auto mark = firstImage(tree);
        EXPECT_EQ(imageName(mark), c.image);
        EXPECT_EQ(foreground(mark), c.tint);
        // The frame follows the iconWH of 16 that row() passes in.
        EXPECT_EQ(frameOf(mark), (Size{16, 16}));
        // The mark stays at 5 for finished rows from 17 as well, where the medium list row moves
        // to 6.
        EXPECT_EQ(offsetOf(mark).x, 5);
        auto title = visibleTitle(tree);
        EXPECT_EQ(foreground(title), c.title);
        EXPECT_EQ(lineLimit(title), 1);
        EXPECT_EQ(offsetOf(title).x, 7);
        if (c.finished) {
            // From 26 the strike is black at 0.3 and no longer follows the skin: finished
            // "lansehuaduo" on 26 has a navy title at 0.38 under a black line.
            EXPECT_EQ(strike(title)->color, c.system >= 26 ? Color::black().opacity(0.3) : c.title);
        }
        EXPECT_EQ(foreground(textView(tree, "08:00 03/16")), c.time);
        EXPECT_EQ(tapIntent(tree).has_value(), c.system >= 17);
    }
}

// The finished habit's icon moves from 4 on 16 to 3 on 17; an open habit is already at 3 on 16.
TEST_F(LargeListRow, HabitOffsetsAndStyleBars) {
    auto habit = taskRow(true, dueTomorrow);
    habit.taskType = 1;
    EXPECT_EQ(offsetOf(firstImage(build(row(habit, styleRow(std::nullopt)), system(16)))).x, 4);
    EXPECT_EQ(offsetOf(firstImage(build(row(habit, styleRow(std::nullopt)), system(17)))).x, 3);
    habit.isFinish = false;
    EXPECT_EQ(offsetOf(firstImage(build(row(habit, styleRow(std::nullopt)), system(16)))).x, 3);
    EXPECT_FALSE(tapIntent(build(row(habit, styleRow(std::nullopt)), system(17))));

    // The habit is open by now, so the bar is filled at full alpha.
    auto barRow = build(row(habit, styleRow(std::nullopt, "32001")), system(16));
    EXPECT_EQ(rowSpacing(barRow), 10);
    EXPECT_EQ(fillOf(*styleBarOf(barRow)), UIColor(kPrimary).withAlpha(1));
}

}  // namespace
}  // namespace quillet
