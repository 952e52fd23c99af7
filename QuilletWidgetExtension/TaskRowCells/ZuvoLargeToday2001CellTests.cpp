/*
 * Builds rows with a fixed size and font, resolves them for a chosen system version and reads the
 * mark, texts and tap intent back from the tree. One table covers plain tasks by skin, state and
 * system; two further tests cover habits with style bars, and tasks without a time of day.
 */
#include "QuilletWidgetExtension/TaskRowCells/ZuvoLargeToday2001Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Size;

class LargeTodayRow : public ::testing::Test {
protected:
    // iconWH is 15 here, which lets the tests tell a check box (15 by 15) from a habit icon (20 by
    // 20).
    ZuvoLargeToday2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 15,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .fontSize = 15};
    }
    testing::TestEnvironment test;
    // Initialised after test, in declaration order, so the test environment exists when localTime
    // runs.
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

TEST_F(LargeTodayRow, MarksTitlesAndColoursBySkinStateAndSystem) {
    struct Case {
        std::optional<std::string> skin;
        int system;
        bool finished;
        int64_t occurrence;
        std::string image;
        Color tint;
        double markX;
        Color title, strikeBelow26;
    };
    const Color text = UIColor(kText), primary = UIColor(kPrimary), navy = UIColor("#031B38");
    // The first two rows differ only in the system: 16 puts the open check box at x 5, 17 at x 6.
    // strikeBelow26 stays empty for open tasks and for the row on 26, because the loop does not
    // read it there.
    const Case cases[] = {
        {std::nullopt, 16, false, 0, "widgetundone", primary, 5, text.withAlpha(1), {}},
        {std::nullopt, 17, false, 0, "widgetundone", primary, 6, text.withAlpha(1), {}},
        {std::nullopt, 17, false, 5, "ic_repeatcalender", primary, 6, text.withAlpha(1), {}},
        {std::nullopt, 16, true, 0, "widgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38), text.withAlpha(1)},
        {std::nullopt, 26, true, 5, "ic_repeatcalender", text.withAlpha(0.38), 6, text.withAlpha(0.38), {}},
        {"lansehuaduo", 17, true, 0, "widgetdone", UIColor("#031b38").withAlpha(0.2), 6, navy.withAlpha(0.38),
         navy.withAlpha(1)},
        {"lansehuaduo", 17, false, 0, "widgetundone", UIColor("#0894FF"), 6, navy.withAlpha(1), {}},
        {"Galaxy", 18, true, 0, "Galaxywidgetdone", text.withAlpha(1), 6, text.withAlpha(0.38), text.withAlpha(1)},
        {"jianyuebiji", 25, true, 0, "jianyuebijiwidgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38),
         text.withAlpha(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " on " + std::to_string(c.system) +
                     (c.finished ? " finished" : " open"));
        auto task = taskRow(c.finished, dueToday);
        task.tmptriggerTime = c.occurrence;
        auto tree = build(row(task, styleRow(c.skin, "33001")), system(c.system));
        EXPECT_EQ(rowSpacing(tree), 5);
        auto mark = firstImage(tree);
        EXPECT_EQ(imageName(mark), c.image);
        EXPECT_EQ(foreground(mark), c.tint);
        EXPECT_EQ(frameOf(mark), (Size{15, 15}));
        EXPECT_EQ(offsetOf(mark).x, c.markX);
        auto title = visibleTitle(tree);
        EXPECT_EQ(foreground(title), c.title);
        EXPECT_EQ(offsetOf(title).x, 7);
        if (c.finished) {
            // From 26 the strike is black at 0.3 whatever colour the cell passes, and the font
            // names no weight; below 26 the cell's own strike colour shows and the weight is
            // regular.
            EXPECT_EQ(strike(title)->color, c.system >= 26 ? Color::black().opacity(0.3) : c.strikeBelow26);
            EXPECT_EQ(fontOf(title), c.system >= 26 ? rowtest::UI::Font::system(15)
                                                    : rowtest::UI::Font::system(15, rowtest::UI::Weight::regular));
            EXPECT_EQ(lineLimit(title), 1);
        } else {
            EXPECT_FALSE(lineLimit(title));
        }
        auto time = textView(tree, "18:30");
        EXPECT_EQ(foreground(time), (c.skin == "lansehuaduo" ? navy : text).withAlpha(0.38));
        auto intent = tapIntent(tree);
        ASSERT_EQ(intent.has_value(), c.system >= 17);
        if (intent) {
            // The intent carries the occurrence when there is one, so 5 stays 5, and falls back to
            // the task's due time when it is 0.
            EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")),
                      c.occurrence > 0 ? c.occurrence : dueToday);
        }
    }
}

TEST_F(LargeTodayRow, HabitsAndStyleBarsAreButtonsFrom17) {
    auto habit = taskRow(false, dueToday);
    habit.taskType = 1;
    auto tree = build(row(habit, styleRow(std::nullopt, "23001")), system(17));
    auto icon = firstImage(tree);
    EXPECT_EQ(frameOf(icon), (Size{20, 20}));
    EXPECT_EQ(offsetOf(icon).x, 3);
    EXPECT_TRUE(tapIntent(tree));
    habit.isFinish = true;
    EXPECT_EQ(offsetOf(firstImage(build(row(habit, styleRow(std::nullopt, "23001")), system(16)))).x, 4);

    // The habit is finished by now, yet widget id 32001 is checked first, so the row shows a style
    // bar with the wider spacing. On 17 the bar keeps the full primary colour; on 16 the same
    // finished task dims it to 0.3.
    auto barRow = build(row(habit, styleRow(std::nullopt, "32001")), system(17));
    EXPECT_EQ(rowSpacing(barRow), 10);
    EXPECT_EQ(fillOf(*styleBarOf(barRow)), UIColor(kPrimary));
    EXPECT_TRUE(tapIntent(barRow));
    EXPECT_EQ(fillOf(*styleBarOf(build(row(habit, styleRow(std::nullopt, "32001")), system(16)))),
              UIColor(kPrimary).withAlpha(0.3));
}

// A date-only task at midnight shows a day word where a timed task shows 18:30.
TEST_F(LargeTodayRow, DateOnlyTaskShowsToday) {
    auto tree =
        build(row(taskRow(false, localTime("2026-03-15 00:00:00"), true), styleRow(std::nullopt, "33001")), system(17));
    EXPECT_TRUE(findFirst(tree, rowtest::UI::byText("Today")));
}

}  // namespace
}  // namespace quillet
