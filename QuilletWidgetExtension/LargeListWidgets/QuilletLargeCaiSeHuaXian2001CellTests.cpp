/*
 * Builds one decorated large-list row at a time, resolves it for a chosen system version and reads
 * the resulting view tree. Each case goes through row(), which fixes the sizes and the marker
 * colour, so that only the task, the skin, the widget id and the row index vary. The expected
 * numbers fall into two groups, system 17 and later and system 16, because the row's tap handling
 * and offsets differ between them. A few checks call the cell's image and colour methods directly,
 * without building a tree.
 */
#include "QuilletWidgetExtension/LargeListWidgets/QuilletLargeCaiSeHuaXian2001Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "QuilletWidgetExtension/TaskRowCells/RowViews.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Point;
using Platform::UI::Size;

// Members are initialised in declaration order, so the test environment already exists when
// dueToday is computed. Keep that order when adding fields.
class LargeDecoratedRow : public ::testing::Test {
protected:
    // Several expectations depend on these numbers: iconWH 15 gives the 15 by 15 check box, scaleW
    // 1.5 gives the title's leading padding of -1.5, and kBand is the band colour expected behind
    // an open title.
    static QuilletLargeCaiSeHuaXian2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style, int64_t index = 0) {
        return {.data = std::move(task),
                .scaleW = 1.5,
                .iconWH = 15,
                .temSize = {329, 345},
                .widgetStyleModel = std::move(style),
                .RoundedRectangleColor = kBand,
                .cellIndex = index,
                .fontSize = 14};
    }
    testing::TestEnvironment test;
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

// Covers the three ways an image is found: under the skin's own name, under a generic name, or
// under the caihongxiangrikui name, which serves both unlisted skins and a missing skin.
TEST_F(LargeDecoratedRow, CheckBoxImagesBySkin) {
    struct Case {
        std::optional<std::string> skin;
        bool finished;
        std::string image;
    };
    // The open and finished boxes of one skin need not share a source: Galaxy takes the generic
    // box while open but its own image once finished.
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", false, "caisehuaxianwidgetundone"},
             {"caisehuaxian", true, "caisehuaxianwidgetdone"},
             {"NeonBorder", true, "NeonBorderwidgetdone"},
             {"Galaxy", false, "widgetundone"},  // the generic box recoloured
             {"Galaxy", true, "Galaxywidgetdone"},
             {"yekongxingqiu", true, "widgetdone"},
             {"xiaokonglong", false, "caihongxiangrikuiwidgetundone"},
             {"plainnotes", true, "caihongxiangrikuiwidgetdone"},
             {std::nullopt, false, "caihongxiangrikuiwidgetundone"},
             {"Blush", false, "Blushwidgetundone"},
             {"Blush", true, "Blushwidgetdone"},
         }) {
        auto image = firstImage(build(row(taskRow(c.finished, dueToday), styleRow(c.skin)), system(17)));
        EXPECT_EQ(imageName(image), c.image) << c.skin.value_or("none") << c.finished;
        // A matching name is not enough, since the image behind it must also have loaded.
        EXPECT_FALSE(image.as<UI::Image>()->isEmpty()) << c.skin.value_or("none") << c.finished;
    }
    // BlackButtons cycles through three images by row position: indexes 0, 1 and 2 give suffixes
    // 1, 2 and 3, and index 3 wraps round to 1.
    for (int64_t index : {0, 1, 2, 3}) {
        auto image = firstImage(build(row(taskRow(false, dueToday), styleRow("BlackButtons"), index), system(17)));
        EXPECT_EQ(imageName(image), "BlackButtonswidgetundone_" + std::to_string(index % 3 + 1));
    }
    // The name check above cannot see a tint, so the image values themselves are compared here.
    auto galaxy = row(taskRow(false, dueToday), styleRow("Galaxy"));
    auto generic = rowImage("widgetundone");
    EXPECT_NE(*galaxy.undoneCheckboxImage(), *generic) << "Galaxy tints the generic box";
}

// Offsets are points relative to the place the layout gives each view, so negative values move
// towards the leading edge.
TEST_F(LargeDecoratedRow, LayoutFrom17) {
    struct Case {
        std::optional<std::string> skin;
        bool habit;
        double iconX, spacing;
        Point bandOffset, titleOffset;
    };
    // For plain tasks the title stands 6 points to the right of the band's offset: band 0 gives
    // title 6, and Blush's band at -10 gives -10 + 6 = -4. A habit uses 4 instead and starts its
    // icon at 3 rather than 4.
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", false, 4, 8, {0, 4}, {6, 0}},
             {"caisehuaxian", true, 3, 8, {0, 4}, {4, 0}},
             {"Blush", false, 0, 8, {-10, 4}, {-4, 0}},    // sets checkboxIconSize only
             {"RainyGlow", false, 0, 12, {0, 4}, {6, 0}},  // sets checkboxTextOffsetX 0 and spacing 12
             {"DestressCube", false, 4, 8, {0, 4}, {6, 0}},
         }) {
        auto task = taskRow(false, dueToday);
        // taskType 1 turns the row into a habit. tplIdentify is set in each case, yet plain tasks
        // still expect the 15 point check box, so the type decides and not the identifier.
        task.taskType = c.habit ? 1 : 0;
        task.tplIdentify = "read";
        auto tree = build(row(task, styleRow(c.skin)), system(17));
        const auto label = c.skin.value_or("none") + (c.habit ? " habit" : "");
        EXPECT_EQ(rowSpacing(tree), c.spacing) << label;
        auto icon = firstImage(tree);
        EXPECT_EQ(UI::offsetOf(icon).x, c.iconX) << label;
        // The habit icon is 20 by 20 although iconWH is 15, so the passed size applies only to the
        // check box.
        EXPECT_EQ(UI::frameOf(icon), (c.habit ? Size{20, 20} : Size{15, 15})) << label;
        EXPECT_EQ(UI::offsetOf(band(tree)), c.bandOffset) << label;
        EXPECT_EQ(UI::offsetOf(visibleTitle(tree)), c.titleOffset) << label;
        EXPECT_EQ(leadingPadding(visibleTitle(tree)), -1.5) << label;
        auto tap = button(tree);
        ASSERT_TRUE(tap) << label;
        EXPECT_FALSE(UI::findFirst(*tap, UI::byText("Buy milk"))) << "only the check box is the button";
    }
}

// The completion intent must say which occurrence of a repeating task is meant. A positive
// tmptriggerTime is used as it is, while 0 and -4 fall back to the task's own trigger time,
// dueToday.
TEST_F(LargeDecoratedRow, CompletionButtonNamesTheOccurrence) {
    auto task = taskRow(false, dueToday);
    // The explicit int64_t braces keep the list elements at one type, which a braced range in a
    // for loop requires.
    for (int64_t occurrence : {int64_t{0}, int64_t{-4}, dueToday + 86400}) {
        task.tmptriggerTime = occurrence;
        auto intent = tapIntent(build(row(task, styleRow("caisehuaxian")), system(17)));
        ASSERT_TRUE(intent);
        EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")),
                  occurrence > 0 ? occurrence : dueToday);
        // The task is open, so the tap asks for the finished state.
        EXPECT_TRUE(std::get<bool>(intent->parameters.at("targetIsFinish")));
    }
}

// A finished row replaces the passed band colour with one from its skin, or with clear for Galaxy.
// The strike line is black at 0.3 on system 17 but the skin's secondary colour on 16 and 26, so
// version 17 is a case of its own and not a lower bound.
TEST_F(LargeDecoratedRow, FinishedTitles) {
    struct Case {
        std::string skin;
        int version;
        Color band, strikeColor;
    };
    const Color caiseSecondary = UIColor("#121212").withAlpha(0.38);
    for (const auto& c : std::vector<Case>{
             {"caisehuaxian", 17, UIColor("#774EFC").withAlpha(0.3), Color::black().opacity(0.3)},
             {"caisehuaxian", 26, UIColor("#774EFC").withAlpha(0.3), caiseSecondary},
             {"caisehuaxian", 16, UIColor("#774EFC").withAlpha(0.3), caiseSecondary},
             {"Galaxy", 17, Color::clear(), Color::black().opacity(0.3)},
         }) {
        auto tree = build(row(taskRow(true, dueToday), styleRow(c.skin)), system(c.version));
        EXPECT_EQ(bandColor(tree), c.band) << c.skin << c.version;
        auto title = visibleTitle(tree);
        EXPECT_EQ(strike(title)->color, c.strikeColor) << c.skin << c.version;
        EXPECT_EQ(lineLimit(title), 1);
    }
    // Counterpart with an open task: the band keeps the colour handed in by the caller and no
    // strike line is drawn.
    auto open = build(row(taskRow(false, dueToday), styleRow("caisehuaxian")), system(17));
    EXPECT_EQ(bandColor(open), kBand);
    EXPECT_FALSE(strike(visibleTitle(open)));
}

// Checks the colour methods and then the built tree, so that a correct colour which never reaches
// the text is also caught. The time uses the secondary colour even while the task is open.
TEST_F(LargeDecoratedRow, Colours) {
    auto bakery = row(taskRow(false, dueToday), styleRow("BakeryShop"));
    EXPECT_EQ(bakery.titleColor(), UIColor("#8B3505"));
    EXPECT_EQ(bakery.secondaryColor(), UIColor("#FFFFFF").withAlpha(0.38));
    auto tree = build(bakery, system(17));
    EXPECT_EQ(foreground(visibleTitle(tree)), UIColor("#8B3505"));
    EXPECT_EQ(foreground(textView(tree, "18:30")), UIColor("#FFFFFF").withAlpha(0.38));

    EXPECT_EQ(row(taskRow(false, dueToday), styleRow(std::nullopt)).titleColor(), UIColor("#031B38"));
    auto blush = row(taskRow(false, dueToday), styleRow("Blush"));
    EXPECT_EQ(blush.titleColor(), UIColor("#20130C"));
    EXPECT_EQ(blush.secondaryColor(), UIColor("#121212").withAlpha(0.38)) << "its large completed colour";
}

// An all-day task shows a day instead of a clock time: "Today" when it falls on the test
// environment's current day, otherwise month and day.
TEST_F(LargeDecoratedRow, TimeTexts) {
    auto allDay = taskRow(false, localTime("2026-03-15 00:00:00"), true);
    EXPECT_TRUE(UI::findFirst(build(row(allDay, styleRow("caisehuaxian")), system(17)), UI::byText("Today")));
    auto otherDay = taskRow(false, localTime("2026-03-17 00:00:00"), true);
    EXPECT_TRUE(UI::findFirst(build(row(otherDay, styleRow("caisehuaxian")), system(17)), UI::byText("03/17")));
}

// On system 16 the row has no completion button, and the widget id changes the layout.
TEST_F(LargeDecoratedRow, LayoutBelow17) {
    auto small = build(row(taskRow(false, dueToday), styleRow("caisehuaxian", "11001")), system(16));
    EXPECT_FALSE(button(small));
    // The title text belongs to two layers, the band and the visible title, so the count must be
    // zero and not merely one lower.
    EXPECT_EQ(UI::findAll(small, UI::byText("Buy milk")).size(), 0u) << "11001: check box, gap and time only";
    EXPECT_EQ(UI::offsetOf(firstImage(small)).x, 4);

    auto date = build(row(taskRow(false, dueToday), styleRow("caisehuaxian", "12002")), system(16));
    // The expected -5 is the final offset, not 5 subtracted from the usual 4. Band and title move
    // to -3 and 3, which keeps them 6 points apart.
    EXPECT_EQ(UI::offsetOf(firstImage(date)).x, -5);
    EXPECT_EQ(UI::offsetOf(band(date)), (Point{-3, 4}));
    EXPECT_EQ(UI::offsetOf(visibleTitle(date)), (Point{3, 0}));

    // The habit is finished on purpose, because an open one would have no strike line anyway and
    // the last check would prove nothing.
    auto habit = taskRow(true, dueToday);
    habit.taskType = 1;
    auto habitTree = build(row(habit, styleRow("caisehuaxian", "12002")), system(16));
    EXPECT_EQ(UI::offsetOf(firstImage(habitTree)).x, -7);
    EXPECT_EQ(UI::offsetOf(band(habitTree)), (Point{-6, 4}));
    EXPECT_FALSE(strike(visibleTitle(habitTree))) << "a habit's title is never struck through before 17";

    // The same skin has its box at 0 from system 17, so this offset belongs to the older layout.
    auto special = build(row(taskRow(false, dueToday), styleRow("Blush", "13001")), system(16));
    EXPECT_EQ(UI::offsetOf(firstImage(special)).x, -5) << "a special check box size moves it 5 to the left";
}

}  // namespace
}  // namespace quillet
