/*
 * Checks the lock-screen today row on systems 16, 17 and 26: colours and metrics that stay the
 * same on each, day text that depends on width but not on the format settings, and a single button
 * around check box and title from 17. Each test builds a resolved tree from the fixture's row and
 * looks views up in it.
 */
#include "QuilletWidgetExtension/TaskRowCells/LockNewTodayCell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Size;

class LockRow : public ::testing::Test {
protected:
    LockNewTodayCell row(ZVWidgetModel task, double width) const {
        // A scale of 1.5 makes scaled lengths stand out: the spacing becomes 12, while the
        // 14-point icon and the font sizes stay unscaled.
        return {.data = std::move(task), .scaleW = 1.5, .iconWH = 14, .temSize = {width, 30}};
    }
    testing::TestEnvironment test;
    int64_t due = localTime("2026-03-16 18:30:00");
};

TEST_F(LockRow, FixedColoursWhateverTheSystem) {
    // 16 has no button, 17 is the first version with one, and 26 is where other rows change their
    // strike to black.
    for (int version : {16, 17, 26}) {
        for (bool finished : {false, true}) {
            SCOPED_TRACE(std::to_string(version) + (finished ? " finished" : " open"));
            auto tree = build(row(taskRow(finished, due), 250), system(version));
            EXPECT_EQ(rowSpacing(tree), 8 * 1.5);
            auto box = firstImage(tree);
            EXPECT_EQ(imageName(box), finished ? "widgetdone" : "widgetundone");
            EXPECT_EQ(foreground(box), finished ? Color::black().withAlpha(0.38) : UIColor("#0091FF"));
            EXPECT_EQ(frameOf(box), (Size{14, 14}));
            EXPECT_EQ(offsetOf(box).x, 0);
            auto title = visibleTitle(tree);
            EXPECT_EQ(fontOf(title), rowtest::UI::Font::system(14, rowtest::UI::Weight::medium));
            // -5 times the scale of 1.5.
            EXPECT_EQ(leadingPadding(title), -7.5);
            auto white = UIColor("#FFFFFF");
            EXPECT_EQ(foreground(title), finished ? white.withAlpha(0.38) : white);
            if (finished) {
                EXPECT_EQ(strike(title)->color, white.withAlpha(0.38));
                EXPECT_EQ(lineLimit(title), 1);
            } else {
                EXPECT_FALSE(strike(title));
            }
            auto day = textView(tree, "18:30 16/03");
            EXPECT_EQ(foreground(day), UIColor("#000000").withAlpha(0.38));
            EXPECT_EQ(fontOf(day), rowtest::UI::Font::system(11, rowtest::UI::Weight::regular));
        }
    }
}

TEST_F(LockRow, DayTextOnlyOnWideRowsInFixedPatterns) {
    // Written so that the texts below prove the row ignores both settings.
    setSetting("currentDateFormat", 0);
    setSetting("currentTimeFormat", 2);
    // The limit is exclusive: a row of exactly 200 shows no day, one of 201 does.
    EXPECT_FALSE(findFirst(build(row(taskRow(false, due), 200), system(17)), rowtest::UI::byText("18:30 16/03")));
    EXPECT_TRUE(findFirst(build(row(taskRow(false, due), 201), system(17)), rowtest::UI::byText("18:30 16/03")));
    EXPECT_TRUE(findFirst(build(row(taskRow(false, due, true), 201), system(17)), rowtest::UI::byText("16/03")));
    // A trigger time of 0 still yields a second text view, but an empty one.
    auto unset = build(row(taskRow(false, 0, true), 201), system(17));
    EXPECT_EQ(UI::findAll(unset, rowtest::UI::byKind(rowtest::UI::ViewKind::Text)).size(), 2u);
    EXPECT_TRUE(findFirst(unset, rowtest::UI::byText("")));
}

TEST_F(LockRow, BoxAndTitleAreOneButtonFrom17) {
    auto task = taskRow(false, due);
    // The intent must report this value and not the due time.
    task.tmptriggerTime = 42;
    auto tree = build(row(task, 250), system(17));
    auto button = findFirst(tree, rowtest::UI::byKind(rowtest::UI::ViewKind::Button));
    ASSERT_TRUE(button);
    EXPECT_TRUE(findFirst(*button, rowtest::UI::byText("Buy milk")));
    EXPECT_TRUE(findFirst(*button, rowtest::UI::byKind(rowtest::UI::ViewKind::Image)));
    EXPECT_EQ(std::get<int64_t>(tapIntent(tree)->parameters.at("occurrenceTriggerTime")), 42);
    // The same row on system 16 has the same content but nothing to tap.
    EXPECT_FALSE(tapIntent(build(row(task, 250), system(16))));
}

}  // namespace
}  // namespace quillet
