/*
 * Builds the medium today row for chosen tasks, skins, widget ids and system versions, then reads
 * its mark, title, time and button back from the resolved view tree. A test passes a task and a
 * style row through the fixture's row and has build resolve the result under system(n). The
 * support header's readers then find views by kind or text and return an empty view or no value
 * when nothing matches, so an absent view fails the comparison.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletTodayMedium2001Cell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;

class TodayMediumRow : public ::testing::Test {
protected:
    QuilletTodayMedium2001Cell row(ZVWidgetModel task, ZVWidgetStyleModel style) const {
        return {.data = std::move(task),
                .scaleW = 2,
                .iconWH = 16,
                .temSize = {300, 30},
                .widgetStyleModel = std::move(style),
                .fontSize = 14};
    }
    // The environment is declared before dueToday because members initialise in declaration order,
    // and localTime reads the current environment's time zone.
    testing::TestEnvironment test;
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

TEST_F(TodayMediumRow, MarksTitlesAndColoursBySkinStateAndSystem) {
    struct Case {
        std::optional<std::string> skin;
        int system;
        bool finished;
        // Zero keeps the check box. The positive values 5 and 9 expect the repeat picture instead,
        // in a finished and in an open task.
        int64_t occurrence;
        std::string image;
        Color tint;
        // A check box stands at 5 below system 17 and at 6 from 17 on. The repeat picture stands
        // at 6 even on 16.
        double markX;
        Color title;
    };
    const Color text = UIColor(kText), primary = UIColor(kPrimary);
    const Case cases[] = {
        {std::nullopt, 17, false, 0, "widgetundone", primary, 6, text.withAlpha(1)},
        {std::nullopt, 16, false, 0, "widgetundone", primary, 5, text.withAlpha(1)},
        {std::nullopt, 17, true, 0, "widgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38)},
        {std::nullopt, 16, true, 5, "ic_repeatcalender", text.withAlpha(0.38), 6, text.withAlpha(0.38)},
        {"lansehuaduo", 18, false, 0, "widgetundone", UIColor("#0894FF"), 6, text.withAlpha(1)},
        {"lansehuaduo", 18, true, 0, "widgetdone", UIColor("#031b38").withAlpha(0.2), 6,
         UIColor("#031B38").withAlpha(0.38)},
        {"Galaxy", 26, true, 0, "Galaxywidgetdone", text.withAlpha(1), 6, text.withAlpha(0.38)},
        {"Galaxy", 25, false, 9, "ic_repeatcalender", UIColor("#FFF0A4"), 6, text.withAlpha(1)},
        {"astronaut", 17, true, 0, "widgetdone", text.withAlpha(0.38), 6, UIColor("#FFFFFF").withAlpha(0.38)},
        {"caisehuaxian", 16, true, 0, "caisehuaxianwidgetdone", text.withAlpha(0.38), 5, text.withAlpha(0.38)},
        {"yekongxingqiu", 17, true, 0, "widgetdone", text.withAlpha(0.38), 6, text.withAlpha(0.38)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skin.value_or("(none)") + " on " + std::to_string(c.system) +
                     (c.finished ? " finished" : " open"));
        auto task = taskRow(c.finished, dueToday);
        task.tmptriggerTime = c.occurrence;
        auto tree = build(row(task, styleRow(c.skin, "22001")), system(c.system));
        auto mark = firstImage(tree);
        EXPECT_EQ(imageName(mark), c.image);
        EXPECT_EQ(foreground(mark), c.tint);
        EXPECT_EQ(frameOf(mark), (Platform::UI::Size{16, 16}));
        EXPECT_EQ(offsetOf(mark).x, c.markX);
        auto title = visibleTitle(tree);
        EXPECT_EQ(foreground(title), c.title);
        EXPECT_EQ(fontOf(title), rowtest::UI::Font::system(14, rowtest::UI::Weight::regular));
        EXPECT_EQ(leadingPadding(title), -2);
        EXPECT_EQ(offsetOf(title).x, 6);
        if (c.finished) {
            ASSERT_TRUE(strike(title));
            // From system 26 the line is black at 0.3, whatever the title's colour. Galaxy on 26
            // is the case that reaches this branch; the other finished cases expect the title's
            // own colour.
            EXPECT_EQ(strike(title)->color, c.system >= 26 ? Color::black().opacity(0.3) : c.title);
            EXPECT_EQ(lineLimit(title), 1);
        } else {
            EXPECT_FALSE(strike(title));
            EXPECT_FALSE(lineLimit(title));
        }
        // The view is found by its exact text, so this also checks that the time stands without a
        // day for id 22001.
        EXPECT_EQ(foreground(textView(tree, "18:30")), text.withAlpha(0.38));
        EXPECT_EQ(button(tree).has_value(), c.system >= 17);
    }
}

TEST_F(TodayMediumRow, TheNightSkinsFinishedBoxIsTheGenericShapeInWhite) {
    auto image = QuilletTodayMedium2001Cell::doneCheckBoxImage(styleRow("yekongxingqiu"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->name(), "widgetdone");
    const auto& bitmap = *image->bitmap();
    // The picture's name is the generic one, so the whiteness has to be read from the pixels. The
    // middle row is scanned, and one fully opaque white pixel, 0xFFFFFFFF as ARGB, is enough.
    bool opaqueWhite = false;
    for (int x = 0; x < bitmap.width() && !opaqueWhite; ++x) {
        opaqueWhite = bitmap.argbAt(x, bitmap.height() / 2) == 0xFFFFFFFFu;
    }
    EXPECT_TRUE(opaqueWhite);
}

TEST_F(TodayMediumRow, StyleBarsHabitsAndSpacing) {
    struct Case {
        std::string widgetid;
        double spacing;
    };
    // The _App suffix changes the spacing but not the bar: 32001 gives a bar and 3, 32001_App a
    // bar and 5, 22001 no bar and 5.
    for (const auto& [widgetid, spacing] : {Case{"32001", 3}, Case{"32001_App", 5}, Case{"22001", 5}}) {
        SCOPED_TRACE(widgetid);
        auto habit = taskRow(true, dueToday);
        habit.taskType = 1;
        habit.tplIdentify = "water";
        // A positive occurrence would give an ordinary task the repeat picture. The habit must not
        // show it.
        habit.tmptriggerTime = 7;
        auto tree = build(row(habit, styleRow("Galaxy", widgetid)), system(17));
        EXPECT_EQ(rowSpacing(tree), spacing);
        auto bar = styleBarOf(tree);
        if (widgetid.starts_with("32001")) {
            ASSERT_TRUE(bar);
            EXPECT_EQ(fillOf(*bar), UIColor("#FFFFFF").withAlpha(0.38));
            EXPECT_EQ(frameOf(*bar), (Platform::UI::Size{2, 12}));
            // The bar takes the mark's place, so no image is found and the reader returns its
            // empty view.
            EXPECT_EQ(firstImage(tree).kind(), UI::ViewKind::Empty);
        } else {
            EXPECT_FALSE(bar);
            auto icon = firstImage(tree);
            EXPECT_EQ(imageName(icon), "");  // "water_small" is not one of the program's images
            EXPECT_FALSE(foreground(icon));
            EXPECT_EQ(frameOf(icon), (Platform::UI::Size{20, 20}));
            EXPECT_EQ(offsetOf(icon).x, 4);
        }
    }
}

TEST_F(TodayMediumRow, TheMarkIsTheCompletionButtonFrom17) {
    auto task = taskRow(false, dueToday);
    task.tmptriggerTime = 5;
    auto intent = tapIntent(build(row(task, styleRow(std::nullopt)), system(17)));
    ASSERT_TRUE(intent);
    EXPECT_EQ(intent->typeName, "ZVWidgetTaskCompletionIntent");
    EXPECT_EQ(std::get<int64_t>(intent->parameters.at("taskCreateTime")), task.createTime);
    EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")), 5);
    EXPECT_EQ(std::get<bool>(intent->parameters.at("targetIsFinish")), true);

    auto finished = taskRow(true, dueToday);
    // A negative occurrence is not passed on. The intent carries the task's trigger time instead,
    // whereas 5 above went through unchanged.
    finished.tmptriggerTime = -3;
    auto tree = build(row(finished, styleRow(std::nullopt)), system(18));
    intent = tapIntent(tree);
    ASSERT_TRUE(intent);
    EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")), dueToday);
    EXPECT_EQ(std::get<bool>(intent->parameters.at("targetIsFinish")), false);
    auto styled = completionButton(tree);
    ASSERT_TRUE(styled);
    // The names are compared as an ordered list, so adding, dropping or reordering a modifier on
    // the button fails here.
    EXPECT_EQ(modifierNames(*styled),
              (std::vector<std::string>{"buttonStyle", "minimumScaleFactor", "contentTransition"}));
    EXPECT_EQ(styled->modifier<rowtest::UI::Modifiers::ButtonStyleModifier>()->style, rowtest::UI::ButtonStyle::plain);

    EXPECT_FALSE(tapIntent(build(row(task, styleRow(std::nullopt)), system(16))));
}

TEST_F(TodayMediumRow, DateOnlyTaskShowsTodayAndAbsentTextsDefault) {
    auto task = taskRow(false, localTime("2026-03-15 00:00:00"), true);
    // The title and the text colour are both absent, so the row must still draw a title text, in
    // the opaque white UIColor gives for an absent colour.
    task.title.reset();
    auto style = styleRow(std::nullopt, "22001");
    style.chText.reset();
    auto tree = build(row(task, style), system(17));
    EXPECT_TRUE(findFirst(tree, rowtest::UI::byText("Today")));
    EXPECT_EQ(foreground(visibleTitle(tree, "")), Color::white());
}

}  // namespace
}  // namespace quillet
