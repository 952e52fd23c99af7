/*
 * Builds the medium date row for chosen skins, system versions and task states and inspects the
 * resulting view tree. The cases cover the mark's image and tint, the title's colour, font and
 * offset, the time text and whether a tap intent is present. No test sets the clock, so "today"
 * rests on the default time of the test environment.
 */
#include "QuilletWidgetExtension/TaskRowCells/ZuvoDateMedium2002Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Size;

class DateMediumRow : public ::testing::Test {
protected:
    ZuvoDateMedium2002Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        // The icon side of 16 differs from the habit icon's fixed 20, so a test can tell from the
        // frame which mark was drawn.
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 16,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .fontSize = 14};
    }
    testing::TestEnvironment test;
    // Declared after the environment because members are initialised in order, and the local time
    // is worked out while that environment exists.
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

TEST_F(DateMediumRow, MarksTitlesAndColoursBySkinStateAndSystem) {
    struct Case {
        std::optional<std::string> skin;
        int system;
        bool finished;
        std::string image;
        Color tint, title;
    };
    const Color text = UIColor(kText), primary = UIColor(kPrimary), navy = UIColor("#031b38");
    // The mark and the title take their colours from different sources: on "lansehuaduo" a
    // finished mark has alpha 0.2 and its title 0.38, and "caihongxiangrikui" changes the open
    // mark but leaves the title in the text colour.
    const Case cases[] = {
        {std::nullopt, 17, false, "widgetundone", primary, text.withAlpha(1)},
        {std::nullopt, 16, true, "widgetdone", text.withAlpha(0.38), text.withAlpha(0.38)},
        {"lansehuaduo", 17, false, "widgetundone", UIColor("#0091FF"), navy.withAlpha(1)},
        {"lansehuaduo", 26, true, "widgetdone", navy.withAlpha(0.2), navy.withAlpha(0.38)},
        {"Galaxy", 17, false, "widgetundone", primary, text.withAlpha(1)},
        {"caihongxiangrikui", 16, false, "widgetundone", UIColor("#031B38").withAlpha(0.48), text.withAlpha(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " on " + std::to_string(c.system) +
                     (c.finished ? " finished" : " open"));
        auto tree = build(row(taskRow(c.finished, dueToday), styleRow(c.skin, "12002")), system(c.system));
        EXPECT_EQ(rowSpacing(tree), 5);
        auto mark = firstImage(tree);
        EXPECT_EQ(imageName(mark), c.image);
        EXPECT_EQ(foreground(mark), c.tint);
        EXPECT_EQ(frameOf(mark), (Size{16, 16}));
        EXPECT_EQ(offsetOf(mark).x, 0);
        auto title = visibleTitle(tree);
        EXPECT_EQ(foreground(title), c.title);
        EXPECT_EQ(offsetOf(title).x, 2);
        // From 17 the font is requested without a weight, below 17 with an explicit regular
        // weight.
        EXPECT_EQ(fontOf(title), c.system >= 17 ? rowtest::UI::Font::system(14)
                                                : rowtest::UI::Font::system(14, rowtest::UI::Weight::regular));
        if (c.finished) {
            EXPECT_EQ(strike(title)->color, c.title);  // no black strike line on 26
            EXPECT_EQ(lineLimit(title), 1);
        } else {
            EXPECT_FALSE(lineLimit(title));
        }
        // withAlpha sets the alpha and does not multiply it, so one expectation serves an open
        // title at 1 and a finished one already at 0.38.
        EXPECT_EQ(foreground(textView(tree, "18:30")), c.title.withAlpha(0.38));
        // The button depends on the version alone here: finished rows have it too, since a tap
        // reopens the task.
        EXPECT_EQ(tapIntent(tree).has_value(), c.system >= 17);
    }
}

TEST_F(DateMediumRow, HabitIconAndTitleOffsets) {
    auto habit = taskRow(false, dueToday);
    // Type 1 makes the task a habit, which replaces the check box with the habit's icon.
    habit.taskType = 1;
    struct Case {
        std::string widgetid;
        int system;
        double titleX;
    };
    // Only a habit below 17 outside widget 11001 is moved left; changing either the widget or the
    // version brings the offset back to 2.
    for (const auto& c : {Case{"12002", 16, -2}, Case{"11001", 16, 2}, Case{"12002", 17, 2}}) {
        SCOPED_TRACE(c.widgetid + " on " + std::to_string(c.system));
        auto tree = build(row(habit, styleRow(std::nullopt, c.widgetid)), system(c.system));
        EXPECT_EQ(offsetOf(visibleTitle(tree)).x, c.titleX);
        // The habit icon ignores the row's iconWH of 16.
        EXPECT_EQ(frameOf(firstImage(tree)), (Size{20, 20}));
        // Holds on 17 as well, where a check box would be a button.
        EXPECT_FALSE(tapIntent(tree));
    }
}

TEST_F(DateMediumRow, DateOnlyTimeTexts) {
    auto style = styleRow(std::nullopt, "12002");
    // Date-only tasks: one due today shows the word, one due the next day shows its date, month
    // first because no date format is set.
    EXPECT_TRUE(findFirst(build(row(taskRow(false, localTime("2026-03-15 00:00:00"), true), style), system(17)),
                          rowtest::UI::byText("Today")));
    EXPECT_TRUE(findFirst(build(row(taskRow(false, localTime("2026-03-16 00:00:00"), true), style), system(17)),
                          rowtest::UI::byText("03/16")));
}

}  // namespace
}  // namespace quillet
