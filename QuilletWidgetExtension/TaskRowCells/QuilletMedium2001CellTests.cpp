/*
 * Checks the medium list row by building view trees for chosen skins, versions and task states and
 * reading their properties back. The main table covers check boxes, titles and tap intents;
 * smaller tests cover the iPad size, habits and style bars, and the wording of a date-only due
 * day. The environment's screen width and idiom feed the check box size, so tests that check it
 * set them before building.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletMedium2001Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Size;

class MediumListRow : public ::testing::Test {
protected:
    QuilletMedium2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        // An iconWH of 99 matches no expected frame, so a row that began to use it would fail the
        // size checks. The initialisers follow the cell's field order, as C++ requires.
        return {.data = std::move(task),
                .scaleW = 3,
                .iconWH = 99,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .fontSize = 16};
    }
    // Declared before dueToday so that it is constructed before localTime runs.
    testing::TestEnvironment test;
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

// The tint and title columns are separate because a skin may colour them differently: finished
// "astronaut" on 25 has a check box in the ordinary text colour but a white title, both at 0.38.
TEST_F(MediumListRow, MarksTitlesAndColoursBySkinStateAndSystem) {
    test.env().screenWidth = 390;
    struct Case {
        std::optional<std::string> skin;
        int system;
        bool finished;
        std::string image;
        Color tint;
        double markX;
        Color title;
    };
    const Color text = UIColor(kText), primary = UIColor(kPrimary);
    const Case cases[] = {
        {std::nullopt, 17, false, "widgetundone", primary, 5, text.withAlpha(1)},
        {std::nullopt, 16, true, "widgetdone", text.withAlpha(0.38), 5, text.withAlpha(0.38)},
        {std::nullopt, 17, true, "widgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38)},
        {"goldengate", 18, false, "widgetundone", UIColor("#5C8DFF"), 5, text.withAlpha(1)},
        {"lansehuaduo", 17, false, "widgetundone", UIColor("#031B38"), 5, text.withAlpha(1)},
        {"lansehuaduo", 26, true, "widgetdone", UIColor("#031b38").withAlpha(0.2), 6,
         UIColor("#031B38").withAlpha(0.38)},
        {"astronaut", 16, false, "widgetundone", UIColor("#FFAE00"), 5, text.withAlpha(1)},
        {"astronaut", 25, true, "widgetdone", text.withAlpha(0.38), 6, UIColor("#FFFFFF").withAlpha(0.38)},
        {"caisehuaxian", 17, true, "widgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " on " + std::to_string(c.system) +
                     (c.finished ? " finished" : " open"));
        auto task = taskRow(c.finished, dueToday);
        task.tmptriggerTime = 5;  // a repeat occurrence still shows the ordinary check box
        auto tree = build(row(task, styleRow(c.skin)), system(c.system));
        auto mark = firstImage(tree);
        EXPECT_EQ(imageName(mark), c.image);
        EXPECT_EQ(foreground(mark), c.tint);
        // 390 × 16 / 375 is 16.64 points, the same for open and finished boxes.
        EXPECT_EQ(frameOf(mark), (Size{390 * 16 / 375.0, 390 * 16 / 375.0}));
        EXPECT_EQ(offsetOf(mark).x, c.markX);
        auto title = visibleTitle(tree);
        EXPECT_EQ(foreground(title), c.title);
        EXPECT_EQ(fontOf(title), rowtest::UI::Font::system(16, rowtest::UI::Weight::regular));
        // The title's leading padding is the negative of scaleW, here 3.
        EXPECT_EQ(leadingPadding(title), -3);
        EXPECT_EQ(offsetOf(title).x, 6);
        // Finished titles are struck and held to one line; open ones have neither a strike nor a
        // line limit.
        if (c.finished) {
            EXPECT_EQ(strike(title)->color, c.system >= 26 ? Color::black().opacity(0.3) : c.title);
            EXPECT_EQ(lineLimit(title), 1);
        } else {
            EXPECT_FALSE(strike(title));
            EXPECT_FALSE(lineLimit(title));
        }
        EXPECT_EQ(foreground(textView(tree, "18:30")), text.withAlpha(0.38));
        auto intent = tapIntent(tree);
        // The button exists only from 17. Its intent must carry the task's tmptriggerTime, so that
        // the tap names the right occurrence of a repeating task.
        EXPECT_EQ(intent.has_value(), c.system >= 17);
        if (intent) {
            EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")), 5);
        }
    }
}

// The pad idiom takes the fixed 16 and ignores the screen width.
TEST_F(MediumListRow, CheckBoxIsSixteenPointsOnAPad) {
    test.env().idiom = Platform::DeviceIdiom::pad;
    auto tree = build(row(taskRow(false, dueToday), styleRow(std::nullopt)), system(17));
    EXPECT_EQ(frameOf(firstImage(tree)), (Size{16, 16}));
}

// The first loop compares the same finished habit in an ordinary widget and in 32001 on both sides
// of version 17; the second swaps in a finished task that is not a habit.
TEST_F(MediumListRow, HabitsAndStyleBars) {
    auto habit = taskRow(true, dueToday);
    habit.taskType = 1;
    for (int version : {16, 17}) {
        SCOPED_TRACE(version);
        auto plain = build(row(habit, styleRow(std::nullopt)), system(version));
        auto icon = firstImage(plain);
        EXPECT_EQ(frameOf(icon), (Size{20, 20}));
        EXPECT_EQ(offsetOf(icon).x, 2);
        // The habit icon carries no foreground tint, unlike the check boxes.
        EXPECT_FALSE(foreground(icon));
        EXPECT_FALSE(tapIntent(plain));
        EXPECT_EQ(rowSpacing(plain), 5);

        auto barRow = build(row(habit, styleRow(std::nullopt, "32001")), system(version));
        EXPECT_EQ(rowSpacing(barRow), 10);
        // From 17 the habit icon replaces the bar, yet the spacing stays at 10 because it depends
        // on the widget id alone.
        EXPECT_EQ(styleBarOf(barRow).has_value(), version < 17) << "below 17 a habit shows the bar";
    }
    for (int version : {16, 17}) {
        auto finished = build(row(taskRow(true, dueToday), styleRow(std::nullopt, "32001")), system(version));
        auto bar = styleBarOf(finished);
        ASSERT_TRUE(bar);
        // A finished bar is faded to 0.3 below 17 and drawn in the full colour from 17, where it
        // also becomes the button.
        EXPECT_EQ(fillOf(*bar), version < 17 ? UIColor(kPrimary).withAlpha(0.3) : UIColor(kPrimary));
        EXPECT_EQ(frameOf(*bar), (Size{2, 12}));
        EXPECT_EQ(tapIntent(finished).has_value(), version >= 17);
    }
}

// A date-only task due on the current day shows the word instead of its midnight time.
TEST_F(MediumListRow, TimeTextOfADateOnlyTaskDueToday) {
    auto tree = build(row(taskRow(false, localTime("2026-03-15 00:00:00"), true), styleRow(std::nullopt)), system(17));
    EXPECT_TRUE(findFirst(tree, rowtest::UI::byText("Today")));
}

}  // namespace
}  // namespace quillet
