/*
 * Checks the decorated medium row's layout and colours by building view trees and reading offsets,
 * frames and strikes from them. Layout has one table for version 17 and one for 16, because the
 * button, the icon offsets and the muting of open titles differ between them. The last test takes
 * its expectations from the special style table itself, so it follows changes to that data.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletMediumCaiSeHuaXian2001Cell.h"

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

class MediumDecoratedRow : public ::testing::Test {
protected:
    QuilletMediumCaiSeHuaXian2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        // scaleW, iconWH and the band colour are fixed here, and the expected offsets, frames and
        // open band colour below depend on them. The initialisers keep the cell's field order.
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 15,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .RoundedRectangleColor = kBand,
                .cellIndex = 0,
                .fontSize = 14};
    }
    // Constructed before dueToday, which calls localTime.
    testing::TestEnvironment test;
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

// The title sits 6 to the right of its band in every case, so the two must move together: a
// finished habit shifts both by 2, from -3 and 3 to -5 and 1.
TEST_F(MediumDecoratedRow, LayoutFrom17) {
    struct Case {
        std::optional<std::string> skin;
        std::string widgetid;
        bool finished, habit;
        double iconX;
        Point bandOffset, titleOffset;
    };
    const Case cases[] = {
        {"caisehuaxian", "12001", false, false, 5, {-3, 4}, {3, 0}},
        {"caisehuaxian", "12001", true, false, 5, {-3, 4}, {3, 0}},
        {"caisehuaxian", "12002", true, false, 0, {-3, 4}, {3, 0}},
        {"caisehuaxian", "12001", true, true, 2, {-5, 4}, {1, 0}},
        {"caisehuaxian", "12001", false, true, 2, {-3, 4}, {3, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widgetid + (c.finished ? " finished" : " open") + (c.habit ? " habit" : ""));
        auto task = taskRow(c.finished, dueToday);
        task.taskType = c.habit ? 1 : 0;
        auto tree = build(row(task, styleRow(c.skin, c.widgetid)), system(17));
        EXPECT_EQ(rowSpacing(tree), 8);
        auto icon = firstImage(tree);
        // A check box is at 5 in the list and at 0 in 12002, while a habit icon is at 2.
        EXPECT_EQ(offsetOf(icon).x, c.iconX);
        EXPECT_EQ(frameOf(icon), (c.habit ? Size{20, 20} : Size{15, 15}));
        EXPECT_FALSE(foreground(icon));
        EXPECT_EQ(offsetOf(band(tree)), c.bandOffset);
        EXPECT_EQ(offsetOf(visibleTitle(tree)), c.titleOffset);
        // The icon and the title are one button.
        auto button = findFirst(tree, UI::byKind(UI::ViewKind::Button));
        // The title is a ZStack over its band, so finding one inside the button shows that a tap
        // on the title completes the task too.
        ASSERT_TRUE(button);
        EXPECT_TRUE(findFirst(*button, UI::byKind(UI::ViewKind::ZStack)));
    }
}

// Below 17 muting depends on the widget as well as the state: an open task in 11001 is muted,
// while a finished habit in 12001 keeps full colour and shifts by 3, to -6 and 0.
TEST_F(MediumDecoratedRow, LayoutBelow17) {
    struct Case {
        std::string widgetid;
        bool finished, habit;
        double iconX;
        Point bandOffset, titleOffset;
        bool muted;
    };
    const Case cases[] = {
        {"11001", false, false, 5, {-3, 4}, {3, 0}, true}, {"11001", true, true, 2, {-3, 4}, {3, 0}, true},
        {"12002", true, false, -5, {-3, 4}, {3, 0}, true}, {"12001", false, false, 0, {-3, 4}, {3, 0}, false},
        {"12001", true, true, 2, {-6, 4}, {0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widgetid + (c.finished ? " finished" : " open") + (c.habit ? " habit" : ""));
        auto task = taskRow(c.finished, dueToday);
        task.taskType = c.habit ? 1 : 0;
        auto tree = build(row(task, styleRow("jianyuebiji", c.widgetid)), system(16));
        EXPECT_FALSE(tapIntent(tree));
        EXPECT_EQ(offsetOf(firstImage(tree)).x, c.iconX);
        EXPECT_EQ(offsetOf(band(tree)), c.bandOffset);
        auto title = visibleTitle(tree);
        EXPECT_EQ(offsetOf(title), c.titleOffset);
        EXPECT_EQ(foreground(title), UIColor("#121212").withAlpha(c.muted ? 0.38 : 1));
        if (c.muted) {
            // A muted open title still has a strike, but an inactive one, so the strike can be
            // read for every muted case.
            EXPECT_EQ(strike(title)->active, c.finished);
            EXPECT_EQ(lineLimit(title), 1);
        } else {
            EXPECT_FALSE(lineLimit(title));
        }
    }
}

TEST_F(MediumDecoratedRow, ColoursBandsAndStrikeLines) {
    auto finished = build(row(taskRow(true, dueToday), styleRow("caisehuaxian")), system(17));
    // The finished band comes from the skin, not from kBand: "caisehuaxian" gives a violet at 0.3,
    // and "jianyuebiji" below gives a clear one.
    EXPECT_EQ(bandColor(finished), UIColor("#774EFC").withAlpha(0.3));
    EXPECT_EQ(strike(visibleTitle(finished))->color, UIColor("#121212").withAlpha(0.38));
    EXPECT_EQ(imageName(firstImage(finished)), "caisehuaxianwidgetdone");
    auto on26 = build(row(taskRow(true, dueToday), styleRow("jianyuebiji")), system(26));
    EXPECT_EQ(bandColor(on26), Color::clear());
    // From 26 the strike is black at 0.3, whereas on 17 it matches the muted text.
    EXPECT_EQ(strike(visibleTitle(on26))->color, Color::black().opacity(0.3));
    auto open = build(row(taskRow(false, dueToday), styleRow("caisehuaxian")), system(17));
    // An open task uses the band colour the caller passed in.
    EXPECT_EQ(bandColor(open), kBand);
    EXPECT_EQ(foreground(visibleTitle(open)), UIColor("#121212"));
    EXPECT_EQ(foreground(textView(open, "18:30")), UIColor("#121212").withAlpha(0.38));
    // Only the time label is shifted for this skin.
    EXPECT_EQ(offsetOf(textView(build(row(taskRow(false, dueToday), styleRow("lansehuaduo")), system(17)), "18:30")).x,
              10);
}

TEST_F(MediumDecoratedRow, SpecialStyleSpacingAndShift) {
    // Find a special style that sets the spacing and one that sets the icon size, whatever the table holds.
    for (const auto& [skin, special] : specialStyleTable()) {
        SCOPED_TRACE(skin);
        auto tree = build(row(taskRow(false, dueToday), styleRow(skin)), system(17));
        EXPECT_EQ(rowSpacing(tree), special.checkboxTextSpacing.value_or(8));
        // The choice mirrors the one in body. A style that sets only the icon size gives s = -10,
        // so the band is expected at -13 and the title at -7.
        double s = special.checkboxTextOffsetX ? *special.checkboxTextOffsetX : special.checkboxIconSize ? -10 : 0;
        EXPECT_EQ(offsetOf(band(tree)), (Point{-3 + s, 4}));
        EXPECT_EQ(offsetOf(visibleTitle(tree)), (Point{3 + s, 0}));
        // Setting an icon size moves the check box from 5 to 0, whatever the size is.
        EXPECT_EQ(offsetOf(firstImage(tree)).x, special.checkboxIconSize ? 0 : 5);
        // On 16 the band stays at -3 for the same style, since the title shift applies from 17
        // only.
        auto below = build(row(taskRow(false, dueToday), styleRow(skin)), system(16));
        EXPECT_EQ(offsetOf(band(below)), (Point{-3, 4}));
    }
}

}  // namespace
}  // namespace quillet
