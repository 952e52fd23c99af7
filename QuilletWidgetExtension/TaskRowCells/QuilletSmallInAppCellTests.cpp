/*
 * Checks the plain small list row by building its view tree and reading the mark, the title and
 * the tap intent back from it. The tests cover which widgets show a check box, when that box is a
 * button, how a finished title is struck through, how habits differ, and which colours the skins
 * give. The row helper fixes the sizes, so each test varies the task, the skin, the widget id or
 * the system version.
 */
#include "QuilletWidgetExtension/TaskRowCells/QuilletSmallInAppCell.h"

#include <gtest/gtest.h>

#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/Colors.h"
#include "QuilletWidgetExtension/TaskRowCells/RowTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet {
namespace {

using namespace rowtest;
using Platform::UI::Color;
using Platform::UI::Point;
using Platform::UI::Size;

class SmallInAppRow : public ::testing::Test {
protected:
    static QuilletSmallInAppCell row(ZVWidgetModel task, ZVWidgetStyleModel style) {
        // iconWH is 20 here while the check box is expected at 16 by 16, which shows that the
        // field does not size it. scaleW of 1.2 returns below as a leading padding of -1.2.
        return {.data = std::move(task),
                .scaleW = 1.2,
                .iconWH = 20,
                .temSize = {155, 155},
                .widgetStyleModel = std::move(style),
                .fontSize = 16};
    }
    // Declared before dueToday because members are initialised in this order: the environment
    // exists by the time localTime runs.
    testing::TestEnvironment test;
    int64_t dueToday = localTime("2026-03-15 18:30:00");
};

TEST_F(SmallInAppRow, OnlyTheSmallListWidgetShowsACheckBox) {
    for (const std::optional<std::string>& id :
         {std::optional<std::string>("11002"), std::optional<std::string>("11003"),
          std::optional<std::string>("11003_App"), std::optional<std::string>()}) {
        // Both states are built at version 17, where a check box would be a button, so the absence
        // of image and button is due to the widget id alone.
        for (bool finished : {false, true}) {
            auto tree = build(row(taskRow(finished, dueToday), styleRow("blue", id)), system(17));
            EXPECT_FALSE(UI::findFirst(tree, UI::byKind(UI::ViewKind::Image))) << id.value_or("none");
            EXPECT_FALSE(button(tree)) << id.value_or("none");
            EXPECT_TRUE(UI::findFirst(tree, UI::byText("Buy milk")));
        }
    }
    for (const char* id : {"11001", "11001_App"}) {
        auto tree = build(row(taskRow(false, dueToday), styleRow("blue", id)), system(17));
        EXPECT_EQ(imageName(firstImage(tree)), "widgetundone") << id;
    }
}

TEST_F(SmallInAppRow, CheckBoxFrom17IsTheCompletionButton) {
    auto task = taskRow(false, dueToday);
    // With tmptriggerTime at 0, the intent's occurrenceTriggerTime is expected to be the due time
    // given to taskRow.
    task.tmptriggerTime = 0;
    auto tree = build(row(task, styleRow("blue", "11001")), system(17));
    auto intent = tapIntent(tree);
    ASSERT_TRUE(intent);
    EXPECT_EQ(std::get<int64_t>(intent->parameters.at("taskCreateTime")), task.createTime);
    EXPECT_EQ(std::get<int64_t>(intent->parameters.at("occurrenceTriggerTime")), dueToday);
    // The task is open, so the tap asks for the finished state.
    EXPECT_TRUE(std::get<bool>(intent->parameters.at("targetIsFinish")));
    auto styled = completionButton(tree);
    ASSERT_TRUE(styled);
    EXPECT_EQ(UI::frameOf(*styled), (Size{18, 19}));

    auto box = firstImage(tree);
    // The image keeps its own 16 by 16 size and its shift of 5 inside the 18 by 19 button.
    EXPECT_EQ(UI::frameOf(box), (Size{16, 16}));
    EXPECT_EQ(UI::offsetOf(box), (Point{5, 0}));
    EXPECT_EQ(box.modifier<UI::Modifiers::RenderingMode>()->mode, UI::TemplateRenderingMode::template_);
    EXPECT_EQ(foreground(box), UIColor(kPrimary)) << "a skin outside the table: chPrimary";
}

TEST_F(SmallInAppRow, FinishedBelow17IsAStaticStruckThroughRow) {
    auto tree = build(row(taskRow(true, dueToday), styleRow("blue", "11001")), system(16));
    EXPECT_FALSE(button(tree));
    auto box = firstImage(tree);
    EXPECT_EQ(imageName(box), "widgetdone");
    // The box and the title reach the same colour by different routes: the box through
    // rowSecondaryTextColor, the title by fading smallRowTitleColor to 0.38. A change to one of
    // them can make the two drift apart.
    EXPECT_EQ(foreground(box), UIColor(kText).withAlpha(0.38));
    auto title = visibleTitle(tree);
    EXPECT_EQ(foreground(title), UIColor(kText).withAlpha(0.38));
    EXPECT_EQ(strike(title)->color, UIColor(kText).withAlpha(0.38));
    EXPECT_EQ(lineLimit(title), 1);
    EXPECT_EQ(leadingPadding(title), -1.2);
    EXPECT_EQ(UI::offsetOf(title), (Point{6, 0}));
}

TEST_F(SmallInAppRow, TitleStates) {
    struct Case {
        int version;
        bool finished, habit;
        std::optional<Color> strikeColor;
        std::optional<int> lines;
    };
    const Color faded = UIColor(kText).withAlpha(0.38);
    // The cases follow the strike branches: an open title has neither line nor limit, a finished
    // one at 17 takes the faded colour, 26 switches to black at 0.3, a habit at 16 gets grey, and
    // the same habit at 17 is back to the faded colour.
    for (const auto& c : std::vector<Case>{{17, false, false, std::nullopt, std::nullopt},
                                           {17, true, false, faded, 1},
                                           {26, true, false, Color::black().opacity(0.3), 1},
                                           {16, true, true, Color::systemGray(), 1},
                                           {17, true, true, faded, 1}}) {
        auto task = taskRow(c.finished, dueToday);
        task.taskType = c.habit ? 1 : 0;
        auto title = visibleTitle(build(row(task, styleRow("blue", "11001")), system(c.version)));
        auto struck = strike(title);
        // An open title has no strike modifier, so that case compares nullopt with nullopt.
        EXPECT_EQ(struck ? struck->color : std::nullopt, c.strikeColor) << c.version << c.finished << c.habit;
        EXPECT_EQ(lineLimit(title), c.lines) << c.version << c.finished << c.habit;
        EXPECT_EQ(fontOf(title), UI::Font::system(16, UI::Weight::regular, UI::FontDesign::standard));
    }
}

TEST_F(SmallInAppRow, HabitsShowTheirIconAndNoButton) {
    auto task = taskRow(false, dueToday);
    task.taskType = 1;
    task.tplIdentify = "read";
    // At 16 no row has a button; at 17 a check box would have one, so that pass shows the habit
    // icon being left out of it.
    for (int version : {16, 17}) {
        auto tree = build(row(task, styleRow("blue", "11001")), system(version));
        EXPECT_FALSE(button(tree)) << version;
        auto icon = firstImage(tree);
        EXPECT_EQ(UI::frameOf(icon), (Size{20, 20}));
        EXPECT_EQ(UI::offsetOf(icon), (Point{3, 0}));
        // The check box carries the template mode, so its absence here tells the habit icon from a
        // tinted box.
        EXPECT_FALSE(icon.modifier<UI::Modifiers::RenderingMode>()) << "drawn in its own colours";
    }
}

TEST_F(SmallInAppRow, SkinColours) {
    struct Case {
        std::optional<std::string> skin, id;
        Color title, openBox;
    };
    const Color text = UIColor(kText);
    // "dark" appears with three ids because its title changes in 11003 and 11003_App but stays
    // chText in 11002, while its open box is white throughout. "blue" and a missing skin both fall
    // back to the style's primary colour for the box.
    for (const auto& c : std::vector<Case>{
             {"lansehuaduo", "11001", UIColor("#031b38"), UIColor("#0894FF")},
             {"dark", "11003", UIColor("#031b38"), UIColor("#FFFFFF")},
             {"dark", "11003_App", UIColor("#031b38"), UIColor("#FFFFFF")},
             {"dark", "11002", text, UIColor("#FFFFFF")},
             {"blue", "11001", text, UIColor(kPrimary)},
             {"Blossom", "11001", text, UIColor("#D57B7E").withAlpha(0.6)},
             {std::nullopt, "11001", text, UIColor(kPrimary)},
         }) {
        const auto label = c.skin.value_or("none") + "/" + c.id.value_or("none");
        auto tree = build(row(taskRow(false, dueToday), styleRow(c.skin, c.id)), system(17));
        EXPECT_EQ(foreground(visibleTitle(tree)), c.title) << label;
        // The title is read from the case's own widget, but the box from a second row in 11001,
        // because the ids 11002 and 11003 show no check box to read.
        auto withBox = build(row(taskRow(false, dueToday), styleRow(c.skin, "11001")), system(17));
        EXPECT_EQ(foreground(firstImage(withBox)), c.openBox) << label;
    }
    // The finished box of this skin is expected at 0.2, against 0.38 for "blue" above, so the
    // secondary colour depends on the skin as well.
    auto finished = build(row(taskRow(true, dueToday), styleRow("lansehuaduo", "11001")), system(17));
    EXPECT_EQ(foreground(firstImage(finished)), UIColor("#031b38").withAlpha(0.2));
}

}  // namespace
}  // namespace quillet
