/*
 * Builds the medium and large decorated today rows as view trees and checks what a given task,
 * skin, widget id and system version produce. One fixture fills both row types with the same
 * values, so the colour and text test can hold both to the same expectations in one loop. The
 * layout tests then take each size alone, with tables of cases for the medium row, because offsets
 * and button extent differ between the two. Rows built for system 17 carry a tap intent, while
 * those built for 16 have none.
 */
#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletLargeTodayCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumTodayCaiSeHuaXian2001Cell.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Point;
using Platform::UI::Size;

class DecoratedTodayRows : public ::testing::Test {
protected:
    // Works for both cells because each has these members in this order, as designated
    // initialisers require. The numbers are chosen to tell sources apart: the icon is expected at
    // 14 by 14 although iconWH is 99, and the spacing at 8 although scaleW is 2, so neither value
    // may leak into those results.
    template <typename Row>
    Row row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 99,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .RoundedRectangleColor = kBand,
                .fontSize = 14};
    }
    QuilletMediumTodayCaiSeHuaXian2001Cell medium(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return row<QuilletMediumTodayCaiSeHuaXian2001Cell>(std::move(task), std::move(style));
    }
    QuilletLargeTodayCaiSeHuaXian2001Cell large(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return row<QuilletLargeTodayCaiSeHuaXian2001Cell>(std::move(task), std::move(style));
    }
    testing::TestEnvironment test;
    // Members are constructed in declaration order, so the test environment exists before
    // localTime runs.
    int64_t due = localTime("2026-03-16 18:30:00");
};

TEST_F(DecoratedTodayRows, ColoursImagesAndTimeTexts) {
    struct Case {
        std::optional<std::string> skin;
        bool finished;
        std::string image;
        Color title;
    };
    // Without a skin the image name is bare; with jianyuebiji or caisehuaxian the skin name is put
    // in front, as in "jianyuebiji" + "widgetdone". The yekongxingqiu row expects an image with an
    // empty name. Finished titles keep their hex at alpha 0.38.
    const Case cases[] = {
        {std::nullopt, false, "widgetundone", UIColor("#031B38")},
        {std::nullopt, true, "widgetdone", UIColor("#031B38").withAlpha(0.38)},
        {"yekongxingqiu", false, "", UIColor("#FFFFFF")},
        {"jianyuebiji", true, "jianyuebijiwidgetdone", UIColor("#121212").withAlpha(0.38)},
        {"caisehuaxian", false, "caisehuaxianwidgetundone", UIColor("#121212")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + (c.finished ? " finished" : " open"));
        auto mutedHex = c.title.withAlpha(0.38);
        for (const auto& tree : {build(medium(taskRow(c.finished, due), styleRow(c.skin)), system(17)),
                                 build(large(taskRow(c.finished, due), styleRow(c.skin)), system(17))}) {
            EXPECT_EQ(rowSpacing(tree), 8);
            auto icon = firstImage(tree);
            EXPECT_EQ(imageName(icon), c.image);
            EXPECT_EQ(frameOf(icon), (Size{14, 14}));
            // The icon carries no tint, unlike the check boxes of the lock rows.
            EXPECT_FALSE(foreground(icon));
            EXPECT_EQ(foreground(visibleTitle(tree)), c.title);
            // The time text is muted in open rows as well as finished ones.
            EXPECT_EQ(foreground(textView(tree, "18:30 03/16")), mutedHex);
        }
    }
    // The loop above saw the month first, "03/16"; with date format 1 the day leads, "16/03". The
    // settings are therefore changed only after the loop.
    setSetting("currentDateFormat", 1);
    setSetting("currentTimeFormat", 2);  // the 24-hour clock whatever the setting
    auto dateOnly = taskRow(false, due, true);
    EXPECT_TRUE(
        findFirst(build(medium(taskRow(false, due), styleRow(std::nullopt)), system(17)), UI::byText("18:30 16/03")));
    EXPECT_TRUE(findFirst(build(large(dateOnly, styleRow(std::nullopt)), system(17)), UI::byText("16/03")));
}

TEST_F(DecoratedTodayRows, MediumLayoutFrom17) {
    struct Case {
        bool finished, habit;
        double iconX;
        Point bandOffset, titleOffset;
    };
    // A habit moves the icon from 5 to 2 whether finished or not. Band and title move only when
    // the task is both finished and a habit, each 2 to the left: -3 becomes -5 and 3 becomes 1.
    for (const auto& c : {Case{true, true, 2, {-5, 4}, {1, 0}}, Case{false, true, 2, {-3, 4}, {3, 0}},
                          Case{true, false, 5, {-3, 4}, {3, 0}}, Case{false, false, 5, {-3, 4}, {3, 0}}}) {
        auto task = taskRow(c.finished, due);
        task.taskType = c.habit ? 1 : 0;
        // Differs from the due time, so the check for 77 below proves that the intent carries this
        // value when it is set.
        task.tmptriggerTime = 77;
        auto tree = build(medium(task, styleRow("caisehuaxian", "12001")), system(17));
        EXPECT_EQ(offsetOf(firstImage(tree)).x, c.iconX);
        EXPECT_EQ(offsetOf(band(tree)), c.bandOffset);
        EXPECT_EQ(offsetOf(visibleTitle(tree)), c.titleOffset);
        auto button = findFirst(tree, UI::byKind(UI::ViewKind::Button));
        ASSERT_TRUE(button);
        // The title lies inside the button, so tapping the text completes the task too.
        EXPECT_TRUE(findFirst(*button, UI::byText("Buy milk")));
        EXPECT_EQ(std::get<int64_t>(tapIntent(tree)->parameters.at("occurrenceTriggerTime")), 77);
        EXPECT_EQ(std::get<bool>(tapIntent(tree)->parameters.at("targetIsFinish")), !c.finished);
        // A finished row replaces the band colour it was given; an open row keeps kBand.
        EXPECT_EQ(fillOf(band(tree).modifier<UI::Modifiers::Background>()->content),
                  c.finished ? UIColor("#774EFC").withAlpha(0.3) : kBand);
    }
}

TEST_F(DecoratedTodayRows, MediumLayoutBelow17) {
    struct Case {
        std::string widgetid;
        bool finished, habit;
        double iconX;
        Point bandOffset, titleOffset;
        bool muted;
    };
    // Here the widget id decides as much as the task does. With 11001 even an open row is muted,
    // with 12002 a finished task is muted but a finished habit is not, and with 12001 neither case
    // is. A habit's icon sits 3 further left under 11001 (5 to 2) and 2 further left under 12002
    // (-5 to -7).
    const Case cases[] = {
        {"11001", false, false, 5, {-3, 4}, {3, 0}, true}, {"11001", true, true, 2, {-3, 4}, {3, 0}, true},
        {"12002", true, false, -5, {-3, 4}, {3, 0}, true}, {"12002", true, true, -7, {-6, 4}, {0, 0}, false},
        {"12001", true, true, -2, {-6, 4}, {0, 0}, false}, {"12001", false, false, 0, {-3, 4}, {3, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widgetid + (c.finished ? " finished" : " open") + (c.habit ? " habit" : ""));
        auto task = taskRow(c.finished, due);
        task.taskType = c.habit ? 1 : 0;
        auto tree = build(medium(task, styleRow("jianyuebiji", c.widgetid)), system(16));
        EXPECT_FALSE(tapIntent(tree));
        EXPECT_EQ(offsetOf(firstImage(tree)).x, c.iconX);
        EXPECT_EQ(offsetOf(band(tree)), c.bandOffset);
        auto title = visibleTitle(tree);
        EXPECT_EQ(offsetOf(title), c.titleOffset);
        EXPECT_EQ(foreground(title), UIColor("#121212").withAlpha(c.muted ? 0.38 : 1));
        // A strike needs both flags: the open 11001 row is muted yet not struck. A strikethrough
        // modifier that is present but inactive counts as no strike.
        EXPECT_EQ(strike(title).has_value() && strike(title)->active, c.muted && c.finished);
    }
}

TEST_F(DecoratedTodayRows, LargeRowIconAndTitle) {
    auto habit = taskRow(true, due);
    habit.taskType = 1;
    auto tree = build(large(habit, styleRow("caisehuaxian", "12001")), system(17));
    auto styled = completionButton(tree);
    ASSERT_TRUE(styled);
    // Only the icon is the button in the large row; the title stays outside it, unlike in the
    // medium row.
    EXPECT_FALSE(findFirst(*styled, UI::byKind(UI::ViewKind::Text)));
    EXPECT_EQ(offsetOf(firstImage(tree)).x, 3);
    EXPECT_EQ(offsetOf(band(tree)), (Point{0, 4}));
    auto title = visibleTitle(tree);
    EXPECT_EQ(offsetOf(title), (Point{6, 0}));
    EXPECT_EQ(foreground(title), UIColor("#121212").withAlpha(0.38));
    EXPECT_EQ(strike(title)->color, UIColor("#121212").withAlpha(0.38));

    // On system 26 the strike turns to black at 0.3 instead of following the title's colour.
    auto on26 = visibleTitle(build(large(habit, styleRow("caisehuaxian", "12001")), system(26)));
    EXPECT_EQ(strike(on26)->color, Color::black().opacity(0.3));
    EXPECT_EQ(fontOf(on26), UI::Font::system(14));

    // Below 17 an open 12001 row has no icon at all, so the lookup yields an empty view; the same
    // row under 11001 keeps its icon at 5.
    EXPECT_EQ(firstImage(build(large(taskRow(false, due), styleRow(std::nullopt, "12001")), system(16))).kind(),
              UI::ViewKind::Empty);
    auto with11001 = build(large(taskRow(false, due), styleRow(std::nullopt, "11001")), system(16));
    EXPECT_EQ(offsetOf(firstImage(with11001)).x, 5);
    EXPECT_FALSE(tapIntent(with11001));
    auto open = visibleTitle(with11001);
    EXPECT_EQ(offsetOf(open), (Point{6, 0}));
    EXPECT_FALSE(lineLimit(open));
}

}  // namespace
}  // namespace quillet
